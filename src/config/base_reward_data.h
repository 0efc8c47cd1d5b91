#pragma once
// A row of the chest gold reward table: a gold amount and how many of the nine chests
// carry it, for chest visits with a skin on offer (Skin) or without (Gold).
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct BaseRewardData {
  enum class GroupType : int { Skin = 0, Gold = 1 };

  std::string id;  // row name
  GroupType group_type = GroupType::Skin;
  int gold_amount = 0;    // gold of one chest
  int reward_amount = 0;  // chests carrying this amount

  std::string ToString() const { return "ID:" + id + " Gold_Amount:" + std::to_string(gold_amount); }
};

template <>
struct EnumNames<BaseRewardData::GroupType> {
  static constexpr std::array<std::pair<std::string_view, BaseRewardData::GroupType>, 2> values = {
      {{"Skin", BaseRewardData::GroupType::Skin}, {"Gold", BaseRewardData::GroupType::Gold}}};
};

template <>
struct TableRecord<BaseRewardData> {
  static constexpr std::string_view name = "BaseRewardData";
  static constexpr auto columns =
      std::make_tuple(Column("id", &BaseRewardData::id), Column("group_type", &BaseRewardData::group_type),
                      Column("gold_amount", &BaseRewardData::gold_amount), Column("reward_amount", &BaseRewardData::reward_amount));
};

}  // namespace ricochet
