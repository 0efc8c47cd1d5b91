#pragma once
// A row of the tip table. Loaded and searchable; no screen shows tips yet.
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct TipData {
  int ID = 0;
  std::string Title;
  std::string Tips;
};

template <>
struct TableRecord<TipData> {
  static constexpr std::string_view name = "TipData";
  static constexpr auto columns =
      std::make_tuple(Column("ID", &TipData::ID), Column("Title", &TipData::Title), Column("Tips", &TipData::Tips));
};

}  // namespace ricochet
