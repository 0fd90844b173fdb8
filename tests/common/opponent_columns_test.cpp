// The opponent columns of a round as the cross table and the player sheets read them: by
// number value, so that a damaged record still gives a number the three columns can show.
#include <gtest/gtest.h>

#include "common/files/tournament.h"
#include "common/print/player_sheet.h"
#include "common/screens/board_routines.h"

namespace {

TEST(OpponentColumns, NumberValueHeldWithinThreeColumns) {
  struct Case {
    const char* what;
    const char* columns;
    int value;
  };
  const Case cases[] = {
      {"leading zeros", "006", 6},
      {"leading blank", " 12", 12},
      {"letters end the number", "4AB", 4},
      {"no digit", "abc", 0},
      {"a minus sign", "-12", -12},
      {"an exponent form within three digits", "9E2", 900},
      {"the first beyond them", "1E3", 999},
      {"far beyond", "9E9", 999},
      {"below it", "-9E", -9},
      {"a negative exponent form", "-E9", 0},
  };
  for (const Case& c : cases) {
    const std::string record = common::RecordHead("ROSSI MARIO", "TO", "1N") + c.columns + "B2";
    EXPECT_EQ(common::OpponentValue(record, 1), c.value) << c.what;
  }
}

TEST(OpponentColumns, ExponentFormShownAsTheBound) {
  const std::string record = common::RecordHead("ROSSI MARIO", "TO", "1N") + "9E9B2";
  EXPECT_EQ(common::CrossTableCells(record, 1), "999B+ ");

  common::Section s;
  s.count = 2;
  s.current_round = 1;
  s.records[1] = record;
  s.records[2] = common::RecordHead("BIANCHI LUCA", "MI", "2N") + "001N0";
  std::array<int, common::kMaxRecords + 1> scores{};
  int total = 0;
  const std::string line = common::SheetRoundLine(s, scores, 1, 1, {}, &total);
  EXPECT_NE(line.find(" 999 "), std::string::npos) << line;
  EXPECT_EQ(line.find('%'), std::string::npos) << line;
  EXPECT_EQ(total, 2);
}

}  // namespace
