#pragma once
// What the gun skin display form is opened with after a win.
#include "config/gun_data.h"

namespace ricochet {

struct GunSkinDisplayParam {
  int currentProgress = 0;  // percent before this win
  int targetProgress = 0;   // percent after it
  GunData currentGunData;   // the gun being earned
  bool unlockGun = false;   // the gun is won now
};

}  // namespace ricochet
