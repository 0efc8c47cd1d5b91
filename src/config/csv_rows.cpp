/*
 * Splits CSV text into rows through libcsv, whose callbacks gather cells into a row and finished
 * rows into the result.
 */
#include "config/csv_rows.h"

#include <csv.h>

#include <memory>

namespace ricochet {
namespace {

struct Collector {
  std::vector<CsvRow> rows;
  CsvRow row;
};

void OnCell(void* data, size_t length, void* context) {
  auto* collector = static_cast<Collector*>(context);
  if (data == nullptr) {
    // A null cell still takes its place as empty text, so later cells keep their column index.
    collector->row.emplace_back();
  } else {
    collector->row.emplace_back(static_cast<const char*>(data), length);
  }
}

void OnRowEnd(int, void* context) {
  auto* collector = static_cast<Collector*>(context);
  collector->rows.push_back(std::move(collector->row));
  collector->row.clear();
}

}  // namespace

std::vector<CsvRow> ReadCsvRows(std::string_view text) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) return {};
  std::unique_ptr<csv_parser, void (*)(csv_parser*)> guard(&parser, csv_free);
  Collector collector;
  csv_parse(&parser, text.data(), text.size(), OnCell, OnRowEnd, &collector);
  // Delivers a last row that has no line break after it.
  csv_fini(&parser, OnCell, OnRowEnd, &collector);
  return std::move(collector.rows);
}

}  // namespace ricochet
