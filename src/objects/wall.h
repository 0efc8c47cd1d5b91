#pragma once
// Static scenery that bullets bounce off. Never outlined.
#include "objects/obj_root.h"

namespace ricochet {

class Wall : public ObjRoot {
 public:
  void Init() override;
};

}  // namespace ricochet
