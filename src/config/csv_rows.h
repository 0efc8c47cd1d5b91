#pragma once
// Comma-separated text (RFC 4180: quoted cells may hold commas, line breaks and doubled
// quotes) as rows of cells. Empty lines yield no row.
#include <string>
#include <string_view>
#include <vector>

namespace ricochet {

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> ReadCsvRows(std::string_view text);

}  // namespace ricochet
