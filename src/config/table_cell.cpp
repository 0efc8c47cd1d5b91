/*
 * Turns the text of one table cell into an int, a float or a string, accepting a number only when
 * the whole cell parses.
 */
#include "config/table_cell.h"

#include <cmath>

namespace ricochet {
namespace {

// A leading '+' is accepted, as spreadsheets write it.
std::string_view DropPlus(std::string_view cell) {
  // from_chars takes no leading plus, so "+5" becomes "5"; "+-5", "++5" and a lone "+" keep theirs
  // and fail.
  if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-' && cell[1] != '+') cell.remove_prefix(1);
  return cell;
}

}  // namespace

bool ConvertCell(std::string_view cell, int& out) {
  cell = DropPlus(cell);
  if (cell.empty()) return false;
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
  // Text left over fails the cell: "12.5" is no int, though out then already holds 12.
  return ec == std::errc() && end == cell.data() + cell.size();
}

bool ConvertCell(std::string_view cell, float& out) {
  cell = DropPlus(cell);
  if (cell.empty()) return false;
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; isfinite turns them away.
  return ec == std::errc() && end == cell.data() + cell.size() && std::isfinite(out);
}

bool ConvertCell(std::string_view cell, std::string& out) {
  out.assign(cell);
  return true;
}

}  // namespace ricochet
