#pragma once
// A row of the gun table: one gun skin.
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct GunData {
  std::string id;            // gun skin id; its model is "SkinGun/" + id
  std::string icon_name;     // icon sprite in the menu atlas, shown when owned
  std::string icon_bg_name;  // silhouette sprite, shown while locked

  std::string ToString() const { return id + " - " + icon_name + " - " + icon_bg_name; }
};

template <>
struct TableRecord<GunData> {
  static constexpr std::string_view name = "GunData";
  static constexpr auto columns = std::make_tuple(Column("id", &GunData::id), Column("icon_name", &GunData::icon_name),
                                                  Column("icon_bg_name", &GunData::icon_bg_name));
};

}  // namespace ricochet
