#pragma once
// Conversion of one table cell to a field: decimal integers, decimals with '.', text,
// and enumerations by enumerator name or number. False when the cell does not convert.
#include <charconv>
#include <string>
#include <string_view>

#include "config/table_record.h"

namespace ricochet {

bool ConvertCell(std::string_view cell, int& out);
bool ConvertCell(std::string_view cell, float& out);
bool ConvertCell(std::string_view cell, std::string& out);

template <TableEnum Enum>
bool ConvertCell(std::string_view cell, Enum& out) {
  for (const auto& [name, value] : EnumNames<Enum>::values) {
    if (cell == name) {
      out = value;
      return true;
    }
  }
  int number = 0;
  if (!ConvertCell(cell, number)) return false;
  for (const auto& [name, value] : EnumNames<Enum>::values) {
    if (static_cast<int>(value) == number) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace ricochet
