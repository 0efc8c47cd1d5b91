#pragma once
// A row of the analytics table: what an event id sends to the analytics service.
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct FlurryData {
  int ID = -1;
  std::string KEY;    // event name
  std::string PARAM;  // name of the event's parameter
  std::string VALUE;  // parameter value; "{0}" stands for the caller's value
};

template <>
struct TableRecord<FlurryData> {
  static constexpr std::string_view name = "FlurryData";
  static constexpr auto columns = std::make_tuple(Column("ID", &FlurryData::ID), Column("KEY", &FlurryData::KEY),
                                                  Column("PARAM", &FlurryData::PARAM), Column("VALUE", &FlurryData::VALUE));
};

}  // namespace ricochet
