/*
 * Builds JSON from table records by walking the columns each type declares in TableRecord, one
 * object per record and one array per table, so a newly declared column is written with no change
 * here.
 */
#pragma once
// Table records as JSON objects with their column names; enumerations as numbers.
#include <nlohmann/json.hpp>

#include <map>
#include <type_traits>
#include <vector>

#include "config/json_glm.h"
#include "config/table_record.h"

namespace ricochet {

template <TableRecordType T>
nlohmann::ordered_json TableRowToJson(const T& record) {
  nlohmann::ordered_json row = nlohmann::ordered_json::object();
  ForEachColumn<T>([&](const auto& column) {
    const auto& value = record.*(column.member);
    // The branch is picked per column type at compile time, so the cast to int is compiled for
    // enumerations alone.
    if constexpr (std::is_enum_v<std::decay_t<decltype(value)>>) {
      row[std::string(column.name)] = static_cast<int>(value);
    } else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
      row[std::string(column.name)] = JsonFloat(value);
    } else {
      row[std::string(column.name)] = value;
    }
  });
  return row;
}

template <TableRecordType T>
nlohmann::ordered_json TableToJson(const std::vector<T>& records) {
  // Starting from array() makes an empty table [] instead of null.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const T& record : records) rows.push_back(TableRowToJson(record));
  return rows;
}

template <typename TKey, TableRecordType T>
nlohmann::ordered_json TableToJson(const std::map<TKey, T>& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // The map key is not written; it only sets the order of the rows.
  for (const auto& [key, record] : table) rows.push_back(TableRowToJson(record));
  return rows;
}

// The seven tables as DataManager holds them, keyed by table name.
nlohmann::ordered_json LoadedTablesToJson();

}  // namespace ricochet
