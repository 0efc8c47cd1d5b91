#pragma once
// A row of the chest skin reward table: a character skin the key chest can offer.
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct SkinRewardData {
  std::string id;   // row name
  int skin_id = 0;  // character skin index

  std::string ToString() const { return "ID:" + id + " Skin_ID:" + std::to_string(skin_id); }
};

template <>
struct TableRecord<SkinRewardData> {
  static constexpr std::string_view name = "SkinRewardData";
  static constexpr auto columns = std::make_tuple(Column("id", &SkinRewardData::id), Column("skin_id", &SkinRewardData::skin_id));
};

}  // namespace ricochet
