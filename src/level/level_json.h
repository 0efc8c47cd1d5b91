#pragma once
// Level records as JSON, for the level inspection command: every record with its field
// names, vectors as arrays of three numbers, enumerations as numbers, absent records as
// null, and the level table as an object keyed by the level key in decimal.
#include <nlohmann/json.hpp>

#include "level/level_data.h"
#include "level/level_data_reader.h"

namespace ricochet {

nlohmann::ordered_json LevelItemToJson(const LevelItemInfo& info);
nlohmann::ordered_json LevelToJson(const LevelData& level);
nlohmann::ordered_json LevelTableToJson(const LevelTable& levels);

}  // namespace ricochet
