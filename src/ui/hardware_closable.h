#pragma once
// A form that answers the device's back key (Escape on a desktop) while it is on top.

namespace ricochet {

class IHardwareClosable {
 public:
  virtual ~IHardwareClosable() = default;
  virtual void OnClickBackBtn() = 0;
};

}  // namespace ricochet
