/*
 * Fetches table text from a replaceable source, or from the game's resources when none is set.
 */
#include "config/data_reader.h"

#include "engine/resources/resources.h"

namespace ricochet {
namespace {

DataReader::TableSource& Source() {
  static DataReader::TableSource source;
  return source;
}

}  // namespace

void DataReader::SetTableSource(TableSource source) { Source() = std::move(source); }

void DataReader::UseResourceTables() { Source() = nullptr; }

std::optional<std::string> DataReader::LoadTableText(std::string_view fileName) {
  // A set source has the final word: its empty result does not fall back to resources.
  if (Source()) return Source()(fileName);
  return engine::Resources::LoadText("Data/" + std::string(fileName));
}

}  // namespace ricochet
