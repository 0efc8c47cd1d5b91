#pragma once
// Reads configuration tables into records. A table is comma-separated text whose first
// row with a "*" in its first cell is the header (the field name of each column); every
// later row whose first cell holds a "*" is one record. Cells fill the record's fields by
// header name; empty cells and missing cells keep the record's defaults.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/csv_rows.h"
#include "config/table_cell.h"
#include "config/table_record.h"
#include "engine/core/log.h"

namespace ricochet {

class DataReader {
 public:
  // Where table texts come from: by default the resource "Data/" + fileName.
  using TableSource = std::function<std::optional<std::string>(std::string_view fileName)>;
  static void SetTableSource(TableSource source);
  static void UseResourceTables();
  static std::optional<std::string> LoadTableText(std::string_view fileName);

  template <TableRecordType T>
  static std::vector<T> LoadImportData(std::string_view fileName);

  // Records from table text; `fileName` names the table in log lines.
  template <TableRecordType T>
  static std::vector<T> ParseImportData(std::string_view text, std::string_view fileName);

  template <typename TKey, TableRecordType T>
  static std::map<TKey, T> LoadTable(std::string_view fileName, std::string_view keyName) {
    return LoadTable<TKey, T>(LoadImportData<T>(fileName), keyName);
  }

  // Indexes records by the field named keyName; the first record of a key stays. Empty
  // when T has no field of that name and type.
  template <typename TKey, TableRecordType T>
  static std::map<TKey, T> LoadTable(const std::vector<T>& records, std::string_view keyName);

  // The row of `key`, or nothing (logged).
  template <typename TKey, TableRecordType T>
  static const T* GetTableRow(const std::map<TKey, T>& table, const TKey& key) {
    auto it = table.find(key);
    if (it == table.end()) {
      engine::Log::Error("No Data :: {} :: {}", TableRecord<T>::name, key);
      return nullptr;
    }
    return &it->second;
  }
};

namespace table_detail {

// Calls fn(column) for the column at `index` of Record's declaration.
template <typename Record, typename Fn>
void WithColumn(std::size_t index, Fn&& fn) {
  std::size_t at = 0;
  ForEachColumn<Record>([&](const auto& column) {
    if (at++ == index) fn(column);
  });
}

template <typename Record>
std::optional<std::size_t> FindColumn(std::string_view name) {
  std::optional<std::size_t> found;
  std::size_t at = 0;
  ForEachColumn<Record>([&](const auto& column) {
    if (!found && column.name == name) found = at;
    ++at;
  });
  return found;
}

}  // namespace table_detail

template <TableRecordType T>
std::vector<T> DataReader::LoadImportData(std::string_view fileName) {
  std::optional<std::string> text = LoadTableText(fileName);
  if (!text) {
    engine::Log::Error("Data/{}: table not found; it has no records", fileName);
    return {};
  }
  return ParseImportData<T>(*text, fileName);
}

template <TableRecordType T>
std::vector<T> DataReader::ParseImportData(std::string_view text, std::string_view fileName) {
  std::vector<CsvRow> rows = ReadCsvRows(text);
  auto isMarked = [](const CsvRow& row) { return !row.empty() && row[0].find('*') != std::string::npos; };
  std::size_t headerRow = 0;
  while (headerRow < rows.size() && !isMarked(rows[headerRow])) ++headerRow;
  if (headerRow == rows.size()) {
    engine::Log::Error("Data/{}: no header row (a row whose first cell holds \"*\"); it has no records", fileName);
    return {};
  }
  // Column i of a row (after the marker) fills the field named by header cell i.
  const CsvRow& header = rows[headerRow];
  std::vector<std::optional<std::size_t>> fieldOfColumn;
  for (std::size_t i = 1; i < header.size(); ++i) fieldOfColumn.push_back(table_detail::FindColumn<T>(header[i]));

  std::vector<T> records;
  for (std::size_t r = headerRow + 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (!isMarked(row)) continue;
    T record{};
    for (std::size_t c = 0; c < fieldOfColumn.size(); ++c) {
      if (!fieldOfColumn[c]) continue;
      std::string_view cell = c + 1 < row.size() ? std::string_view(row[c + 1]) : std::string_view();
      if (cell.empty()) continue;
      table_detail::WithColumn<T>(*fieldOfColumn[c], [&](const auto& column) {
        using Member = typename std::decay_t<decltype(column)>::MemberType;
        auto& field = record.*(column.member);
        if (ConvertCell(cell, field)) return;
        field = Member{};
        if constexpr (std::is_enum_v<Member>) {
          engine::Log::Error("error datafile={} fieldinfo={} fieldinfoValue={}", fileName, column.name, cell);
        } else {
          std::string_view id = row.size() > 1 ? std::string_view(row[1]) : std::string_view();
          engine::Log::Error("error datafile={} fieldinfo={} fieldinfoValue={}  ID {}", fileName, column.name, cell, id);
        }
      });
    }
    records.push_back(std::move(record));
  }
  return records;
}

template <typename TKey, TableRecordType T>
std::map<TKey, T> DataReader::LoadTable(const std::vector<T>& records, std::string_view keyName) {
  std::map<TKey, T> table;
  bool indexed = false;
  ForEachColumn<T>([&](const auto& column) {
    using Member = typename std::decay_t<decltype(column)>::MemberType;
    if constexpr (std::is_same_v<Member, TKey>) {
      if (indexed || column.name != keyName) return;
      indexed = true;
      for (std::size_t i = 0; i < records.size(); ++i) {
        const TKey& key = records[i].*(column.member);
        if (table.emplace(key, records[i]).second) continue;
        engine::Log::Info("{} {}", column.name, keyName);
        engine::Log::Info("{}", TableRecord<T>::name);
        engine::Log::Info("{}", i);
        engine::Log::Error("{}", key);
      }
    }
  });
  return table;
}

}  // namespace ricochet
