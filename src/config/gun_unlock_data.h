#pragma once
// A row of the gun-unlock table: one step of gun progress and the gun it unlocks.
#include <string>

#include "config/table_record.h"

namespace ricochet {

// Gun id of a step that unlocks a gun not yet owned, drawn at random.
inline constexpr std::string_view kRandomGunId = "-1";

struct GunUnlockData {
  int id = 0;                // step order
  int unlock_condition = 0;  // progress points the step costs
  std::string gun_id;        // gun skin unlocked, or kRandomGunId
};

template <>
struct TableRecord<GunUnlockData> {
  static constexpr std::string_view name = "GunUnlockData";
  static constexpr auto columns = std::make_tuple(Column("id", &GunUnlockData::id), Column("unlock_condition", &GunUnlockData::unlock_condition),
                                                  Column("gun_id", &GunUnlockData::gun_id));
};

}  // namespace ricochet
