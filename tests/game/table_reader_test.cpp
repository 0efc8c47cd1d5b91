/*
 * Pins down how table text becomes typed records and how records become keyed tables.
 * ParseImportData finds the header, matches cells to fields by column name and converts them;
 * LoadTable then indexes the rows by a named field, and GetTableRow looks one up. Bad input is
 * reported through the log rather than by failing, so most tests compare both the rows and the
 * captured messages, whose exact text is part of the contract.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/base_reward_data.h"
#include "config/data_reader.h"
#include "config/flurry_data.h"
#include "config/sound_data.h"
#include "engine/core/log.h"

namespace ricochet {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The first row marked with * is the header, and only later rows with that mark become records.
// Other rows are skipped silently, so the type row at the end raises no conversion error.
TEST(TableReader, OnlyMarkedRowsAfterTheHeaderAreRecords) {
  LogCapture log;
  auto rows = DataReader::ParseImportData<SoundData>(
      "sound table,,\n"
      "*,ID,Name\n"
      "*,5,shot\n"
      "note,6,x\n"
      ",7,y\n"
      "int,int,string\n",
      "SoundData");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 5);
  EXPECT_EQ(rows[0].Name, "shot");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Row 1 leaves Volume empty and row 2 ends after Comment, so those fields keep the record's own
// defaults. Priority is the last column: its 5 converts only if the carriage return is stripped
// from the line end.
TEST(TableReader, EmptyAndMissingCellsKeepDefaultsAndUnknownColumnsAreIgnored) {
  auto rows = DataReader::ParseImportData<SoundData>(
      "*,ID,Comment,Volume,Spread,Priority\r\n"
      "*,1,loud,,90,5\r\n"
      "*,2,short row\r\n",
      "SoundData");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FLOAT_EQ(rows[0].Volume, 1.0f);
  EXPECT_FLOAT_EQ(rows[0].Spread, 90.0f);
  EXPECT_EQ(rows[0].Priority, 5);
  EXPECT_FLOAT_EQ(rows[0].MinDistance, 20.0f);
  EXPECT_EQ(rows[1].ID, 2);
  EXPECT_FLOAT_EQ(rows[1].Spread, 180.0f);
  EXPECT_EQ(rows[1].Priority, 128);
  EXPECT_FLOAT_EQ(rows[1].FadeInTime, 0.5f);
  EXPECT_EQ(rows[1].CurMaxPlayingCount, 1);
}

// Inside quotes a line break does not end the row, and a doubled quote stands for one, so three
// lines of data give two records.
TEST(TableReader, QuotedCellsHoldCommasLineBreaksAndQuotes) {
  auto rows = DataReader::ParseImportData<FlurryData>(
      "*,ID,KEY,PARAM,VALUE\n"
      "*,1,\"a, b\",\"two\nlines\",\"say \"\"hi\"\"\"\n"
      "*,2,plain,p,level_{0}\n",
      "FlurryData");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].KEY, "a, b");
  EXPECT_EQ(rows[0].PARAM, "two\nlines");
  EXPECT_EQ(rows[0].VALUE, "say \"hi\"");
  EXPECT_EQ(rows[1].VALUE, "level_{0}");
}

// The whole cell has to convert: 1.5.2 is refused despite its valid start, 2.5 is no integer, and
// 99999999999 is out of the field's range. The message ends with the raw text of the ID cell,
// hence "ID x5" where the ID itself is bad.
TEST(TableReader, NumbersConvertAndBadCellsAreLoggedWithTheExactText) {
  struct Case {
    const char* row;
    const char* error;  // nullptr: no error
  };
  const Case cases[] = {
      {"*,5,1.25,-3", nullptr},
      {"*,5,+2,+7", nullptr},
      {"*,5,1e1,0", nullptr},
      {"*,5,0.5,high", "error datafile=SoundData fieldinfo=Priority fieldinfoValue=high  ID 5"},
      {"*,5,loud,1", "error datafile=SoundData fieldinfo=Volume fieldinfoValue=loud  ID 5"},
      {"*,5,1.5.2,1", "error datafile=SoundData fieldinfo=Volume fieldinfoValue=1.5.2  ID 5"},
      {"*,5,1,2.5", "error datafile=SoundData fieldinfo=Priority fieldinfoValue=2.5  ID 5"},
      {"*,5,nan,1", "error datafile=SoundData fieldinfo=Volume fieldinfoValue=nan  ID 5"},
      {"*,5,1,99999999999", "error datafile=SoundData fieldinfo=Priority fieldinfoValue=99999999999  ID 5"},
      {"*,x5,1,1", "error datafile=SoundData fieldinfo=ID fieldinfoValue=x5  ID x5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LogCapture log;
    auto rows = DataReader::ParseImportData<SoundData>(std::string("*,ID,Volume,Priority\n") + c.row + "\n", "SoundData");
    ASSERT_EQ(rows.size(), 1u);  // a bad cell never loses its row
    if (!c.error) {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      continue;
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Lines()[0].text, c.error);
  }
}

// A bad cell is not treated like an empty one: Volume becomes 0 here, where an empty cell would
// leave its default of 1, and Priority 0 instead of 128.
TEST(TableReader, BadCellSetsTheTypeDefault) {
  LogCapture log;
  auto rows = DataReader::ParseImportData<SoundData>("*,ID,Volume,Priority\n*,x,loud,high\n", "SoundData");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 0);
  EXPECT_FLOAT_EQ(rows[0].Volume, 0.0f);
  EXPECT_EQ(rows[0].Priority, 0);
}

// Names match with exact case, and a number must belong to a declared value, so Silver, 7 and gold
// are refused. The refused field becomes Skin, the value numbered 0, and the rest of the row is
// still read.
TEST(TableReader, EnumerationsTakeNameOrNumber) {
  LogCapture log;
  auto rows = DataReader::ParseImportData<BaseRewardData>(
      "*,id,group_type,gold_amount,reward_amount\n"
      "*,a,Gold,10,1\n"
      "*,b,0,20,2\n"
      "*,c,1,30,3\n"
      "*,d,Silver,40,4\n"
      "*,e,7,50,5\n"
      "*,f,gold,60,6\n",
      "BaseRewardData");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].group_type, BaseRewardData::GroupType::Gold);
  EXPECT_EQ(rows[1].group_type, BaseRewardData::GroupType::Skin);
  EXPECT_EQ(rows[2].group_type, BaseRewardData::GroupType::Gold);
  EXPECT_EQ(rows[3].group_type, BaseRewardData::GroupType::Skin);
  EXPECT_EQ(rows[3].gold_amount, 40);
  ASSERT_EQ(log.Count(LogLevel::Error), 3);
  // Enumeration errors carry no row id.
  EXPECT_EQ(log.Lines()[0].text, "error datafile=BaseRewardData fieldinfo=group_type fieldinfoValue=Silver");
  EXPECT_EQ(log.Lines()[1].text, "error datafile=BaseRewardData fieldinfo=group_type fieldinfoValue=7");
  EXPECT_EQ(log.Lines()[2].text, "error datafile=BaseRewardData fieldinfo=group_type fieldinfoValue=gold");
}

// None of these texts has a row marked with *, so each gives one error; a header without rows is
// legal and gives none.
TEST(TableReader, FileWithoutHeaderHasNoRecords) {
  for (const char* text : {"", "ID,Name\n5,shot\n", "\n\n"}) {
    LogCapture log;
    EXPECT_TRUE(DataReader::ParseImportData<SoundData>(text, "SoundData").empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Data/SoundData: no header row"));
  }
}

TEST(TableReader, HeaderOnlyFileHasNoRecordsAndNoError) {
  LogCapture log;
  EXPECT_TRUE(DataReader::ParseImportData<SoundData>("*,ID,Name\n", "SoundData").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(TableReader, DuplicateKeyKeepsTheFirstRow) {
  LogCapture log;
  auto rows = DataReader::ParseImportData<SoundData>("*,ID,Name\n*,7,first\n*,8,other\n*,7,second\n", "SoundData");
  // Drops whatever parsing logged, so the lines counted below come from LoadTable alone.
  log.Clear();
  auto table = DataReader::LoadTable<int, SoundData>(rows, "ID");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(7).Name, "first");
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text, "ID ID");
  EXPECT_EQ(log.Lines()[1].text, "SoundData");
  EXPECT_EQ(log.Lines()[2].text, "2");
  // The key of the dropped row, the only line of the four checked for error level.
  EXPECT_EQ(log.Lines()[3].text, "7");
  EXPECT_EQ(log.Lines()[3].level, LogLevel::Error);
}

// The key field must exist and have the key's type. The input holds two rows, so an empty result
// comes from the refused field and not from a lack of data.
TEST(TableReader, IndexingByAFieldTheRecordLacksGivesAnEmptyTable) {
  std::vector<SoundData> rows(2);
  // The extra parentheses keep the comma in the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((DataReader::LoadTable<int, SoundData>(rows, "Key").empty()));
  EXPECT_TRUE((DataReader::LoadTable<int, SoundData>(rows, "Name").empty()));  // not an int field
}

TEST(TableReader, MissingRowIsLoggedAndNothingReturned) {
  std::map<int, FlurryData> table{{1, FlurryData{}}};
  LogCapture log;
  EXPECT_EQ(DataReader::GetTableRow(table, 99), nullptr);
  EXPECT_TRUE(log.Contains("No Data :: FlurryData :: 99"));
  EXPECT_NE(DataReader::GetTableRow(table, 1), nullptr);
}

}  // namespace
}  // namespace ricochet
