// The searches of the rating lists: the surname test of the candidate lists and the record
// search in record order, over a national list written in its record layout.
#include "common/files/rating_list.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/program_run.h"

namespace {

using harness::ProgramRun;

// One record of "DUDAVARA.TXT": the name in columns 1-25, the rest blank, CR LF.
std::string National(const std::string& name) {
  std::string record = name;
  record.resize(71, ' ');
  return record + "\r\n";
}

TEST(RatingListSearch, SurnameAndSecondPiece) {
  struct Case {
    const char* typed;
    int first_word_length;
    const char* name;
    bool matches;
    const char* what;
  };
  const Case cases[] = {
      {"ROSSI", 5, "ROSSI MARIO", true, "the first word begins the name"},
      {"ROSSI", 5, "Rossi, Mario", false, "the case of the letters counts"},
      {"ROSSI", 5, "ROSS", false, "a name shorter than the first word"},
      {"BR ASK", 2, "BRASK OLAF", true, "the second piece right after the first word"},
      {"BR ASK", 2, "BRUNI TASSO", true, "the second piece in the given names"},
      {"BR ASK", 2, "BRUNI LUCA", false, "the second piece missing"},
      {"AS AS", 2, "ASTOR LUCA", false, "the first word is not the second piece"},
      {"ROSSI ", 5, "ROSSINI LUCA", true, "a text ending in a blank has no second piece"},
  };
  for (const Case& c : cases) {
    const common::SurnameSearch search = common::SurnameSearchOf(c.typed, c.first_word_length);
    EXPECT_EQ(search.Matches(c.name), c.matches) << c.what;
  }
}

TEST(RatingListSearch, FirstRecordInRecordOrder) {
  ProgramRun run;
  run.WriteFile("DUDAVARA.TXT", National("ROSSI LUCA") + National("BIANCHI ANNA") +
                                    National("ROSSI LUCA") + National("VERDI PIA"));
  run.Run([] {
    sup::InstallHandler(true);
    EXPECT_TRUE(common::OpenRatingList(common::RatingList::kNational, "DUDAVARA.TXT", 4));
    auto named = [](const char* name) {
      return [name] {
        return common::ListRecordName(common::RatingList::kNational, 4) ==
               common::CleanListText(National(name).substr(0, 25));
      };
    };
    EXPECT_EQ(common::FindListRecord(4, 1, 4, named("ROSSI LUCA")), 1);
    EXPECT_EQ(common::FindListRecord(4, 2, 4, named("ROSSI LUCA")), 3);
    EXPECT_EQ(common::FindListRecord(4, 1, 3, named("VERDI PIA")), 0);
    // Past the end the buffer holds zero bytes: a name test finds nothing there.
    EXPECT_EQ(common::FindListRecord(4, 5, 6, named("ROSSI LUCA")), 0);
    return 0;
  });
}

}  // namespace
