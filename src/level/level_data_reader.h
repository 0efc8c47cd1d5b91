#pragma once
// Reads the level file: one line per level, "key_extra@record@record...". Each record is
// ';'-separated fields whose first field is the object's name; its first letter is the
// kind. Numbers are integers; floats are stored in hundredths (a loose box's mass in
// thousandths).
//
// A damaged line never stops the reading: each problem is logged as one error line
// naming the source, the line number, the record and what is wrong, the bad record
// (or, for a bad header or a repeated key, the whole line) is skipped and everything
// else loads.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "level/level_data.h"

namespace ricochet {

using LevelTable = std::map<int, LevelData>;

class LevelDataReader {
 public:
  static constexpr std::string_view kResourcePath = "Data/LevelDataA";

  // The packaged level file.
  static LevelTable LoadLevelData();
  // A level file given by its path (a designer's file).
  static LevelTable LoadLevelDataFile(const std::filesystem::path& file);
  // `sourceName` names the text in error lines.
  static LevelTable ParseLevelData(std::string_view text, std::string_view sourceName);
};

}  // namespace ricochet
