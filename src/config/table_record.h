#pragma once
// How a table record type is filled from a table file: each record type declares its
// columns once (header name and member; the member's type and default come from the
// record's own declaration) by specialising TableRecord. Enumerations used in tables
// list their enumerators in EnumNames so a cell may hold the name or the number.
#include <array>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ricochet {

template <typename Record, typename Member>
struct TableColumn {
  using MemberType = Member;
  std::string_view name;
  Member Record::*member;
};

template <typename Record, typename Member>
constexpr TableColumn<Record, Member> Column(std::string_view name, Member Record::*member) {
  return {name, member};
}

// Specialised per record type with:
//   static constexpr std::string_view name;   // record type name, used in logs
//   static constexpr auto columns = std::make_tuple(Column("ID", &T::ID), ...);
template <typename Record>
struct TableRecord;

// Specialised per enumeration with:
//   static constexpr std::array<std::pair<std::string_view, E>, N> values;
template <typename Enum>
struct EnumNames;

template <typename T>
concept TableEnum = std::is_enum_v<T> && requires { EnumNames<T>::values; };

template <typename Record>
concept TableRecordType = requires {
  TableRecord<Record>::name;
  TableRecord<Record>::columns;
};

// Calls visit(column) for every declared column of Record, in declaration order.
template <TableRecordType Record, typename Visitor>
constexpr void ForEachColumn(Visitor&& visit) {
  std::apply([&](const auto&... column) { (visit(column), ...); }, TableRecord<Record>::columns);
}

}  // namespace ricochet
