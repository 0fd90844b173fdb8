// The rating report CODE.elo: header lines, player lines of 96 characters and their round
// codes, the tranche lines on the screen, and the refusals that leave no report behind.
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "finals/finals_fixture.h"
#include "harness/program_run.h"
#include "intrate/intrate.h"
#include "report_fixture.h"

namespace {

using harness::ProgramRun;
using intrate_test::Crlf;
using intrate_test::kRecords;
using intrate_test::RunIntrate;
using intrate_test::Tournament;
using sup::KeyScript;

// Worked out from the layout: places 2, 3, 1, 4 (3 passes 1 in "Cfr."); 1's tranche is 2310
// and 2105 with a loss and a win (average 2207, performance 2207), 3's the double zero
// against 2105 (the forfeit is no game): 2105 - 800.
const std::string kGolden = Crlf({
    "OPEN TORINO",
    "TORINO",
    "1 MAGGIO",
    "BIANCHI",
    " 9 ",
    " 4 ",
    "1234567,-       ,ROSSI MARIO              ,1N ,ITA,-       ,1850,30,    ,  7-, 2,2207,"
    " 1.0,   3,1002b21004n11003b3",
    "7654321,4567890 ,VERDI LUCA               ,M  ,FRA,1975    ,2310,0 ,2310,  0+, 0,   0,"
    " 0.0,   1,1001n11003-20000-1",
    "0000042,12345678,BIANCHI ANNA             ,NC ,ITA,19850317,1600,30,0   , 12+, 1,2105,"
    " 0.0,   2,1004b21002-11001n3",
    "0000000,-       ,NERI PAOLO               ,CM ,ITA,-       ,2105,0 ,2105,  0+, 0,   0,"
    " 0.0,   4,1003n21001b20000-2",
});

TEST(IntrateReport, FileMatchesTheLayoutAndTranchesAreShown) {
  ProgramRun run;
  Tournament(run);
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  EXPECT_EQ(run.ReadFile("T1.elo"), kGolden);
  EXPECT_EQ(run.RowTrimmed(2),
            std::string(14, ' ') + "GENERA FILE .ELO PER OMOLOGA e SEGNALA TRANCHES");
  EXPECT_EQ(run.RowTrimmed(3),
            "ROSSI MARIO               tranche di 2  partite con performance =  2207");
  EXPECT_EQ(run.RowTrimmed(4),
            "BIANCHI ANNA              tranche di 1  partite con performance =  1305");
  EXPECT_EQ(run.RowTrimmed(5), "batti un tasto");

  // A second run asks before replacing the file, then the key after the tranches ends in the
  // menu.
  RunIntrate(run, KeyScript().Key('a').Key('1').Key('s').Key(' '));
  EXPECT_EQ(run.Text(10, 18, 53), "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES");
}

TEST(IntrateReport, LineStartsOfTheWorkedExamples) {
  intrate::ReportValues unrated{
      "1234567", "-", "ROSSI MARIO", "1N ", "ITA", "-", "1850", "30", "", 12, 0, 0, 0, 5};
  EXPECT_EQ(intrate::ReportLineStart(unrated),
            "1234567,-       ,ROSSI MARIO              ,1N ,ITA,-       ,1850,30,    , 12+, 0,"
            "   0, 0.0,   5,");
  intrate::ReportValues rated{"7654321", "4567890", "VERDI LUCA", "M  ", "FRA", "1975",
                              "2310",    "0 ",      "2310",       0,     3,     2100,
                              4,         1};
  EXPECT_EQ(intrate::ReportLineStart(rated),
            "7654321,4567890 ,VERDI LUCA               ,M  ,FRA,1975    ,2310,0 ,2310,  0+, 3,"
            "2100, 2.0,   1,");
  EXPECT_EQ(intrate::ReportLineStart(rated).size(), 96u);
  // Too long texts are cut to their fields; minus 7 puts its sign after the digits.
  intrate::ReportValues longer = rated;
  longer.international_code = "1234567890";
  longer.national_change = -7;
  EXPECT_EQ(intrate::ReportLineStart(longer).substr(8, 9), "12345678,");
  EXPECT_EQ(intrate::ReportLineStart(longer).substr(73, 5), "  7-,");
}

TEST(IntrateReport, RoundCodes) {
  struct Case {
    const char* what;
    std::string group;
    std::string code;
    bool with_dummy = false;
  };
  const Case cases[] = {
      {"a win as White", "007B2", "1007b1"},
      {"a draw as Black", "012N1", "1012n3"},
      {"a loss", "012N0", "1012n2"},
      {"a forfeit win", "007F2", "1007-1"},
      {"a point without a game", "000A2", "0000-1"},
      {"a double zero is a loss for both", "007BZ", "1007b2"},
      {"a bye typed as a win as White", "007B2", "1007-1", true},
      {"a bye typed as a win as Black", "007N2", "1007-1", true},
      {"a bye typed as a forfeit", "007G2", "1007-1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(intrate::RoundCode(common::RecordHead("X", "TO", "NC") + c.group, 1, c.with_dummy),
              c.code)
        << c.what;
}

TEST(IntrateReport, RefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::string remove;              // a file taken away
    int player;                      // whose record is changed (0: none)
    std::string groups;              // that player's new round groups
    std::vector<std::string> lines;  // rows 4 on
    std::string changes = "";        // the rating-change file written instead, when not empty
    std::string cut = "";            // a file whose last line loses its last 3 bytes
  };
  const Case cases[] = {
      {"a missing result",
       "",
       4,
       "003NZ001B0000R",
       {"File .ELO non generato:", "risultato mancante o partita sospesa:",
        "  4  NERI PAOLO                turno 3"}},
      {"adjourned games",
       "",
       1,
       "002BS004NS003B1",
       {"File .ELO non generato:", "risultato mancante o partita sospesa:",
        "  1  ROSSI MARIO               turno 1 2"}},
      {"no rating-change file",
       "T1.AIV",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AIV"}},
      {"no national rating file",
       "T1.AEL",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AEL"}},
      {"a change in an exponent form",
       "",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AIV"},
       Crlf({"1   -  7", "4   1E99", "3   + 12"})},
      {"the first change beyond three digits",
       "",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AIV"},
       Crlf({"1   -  7", "4   + 30", "3   1E3"})},
      {"a member-code file cut short in its last line",
       "",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AID"},
       "",
       "T1.AID"},
      {"a rating-change file cut short in its last line: a change of 12 cut to 1",
       "",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AIV"},
       "",
       "T1.AIV"},
      {"a national rating file cut short in its last line",
       "",
       0,
       "",
       {"File .ELO non generato:", "manca o e' incompleto il file T1.AEL"},
       "",
       "T1.AEL"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    std::vector<std::string> records = kRecords;
    if (c.player != 0) records[c.player - 1] = records[c.player - 1].substr(0, 30) + c.groups;
    Tournament(run, records);
    if (!c.remove.empty()) std::remove((run.dir() + "/" + c.remove).c_str());
    if (!c.changes.empty()) run.WriteFile("T1.AIV", c.changes);
    if (!c.cut.empty()) {
      const std::string whole = run.ReadFile(c.cut);
      run.WriteFile(c.cut, whole.substr(0, whole.size() - 3));
    }
    RunIntrate(run, KeyScript().Key('a').Key('1'));
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(run.RowTrimmed(4 + static_cast<int>(i)), c.lines[i]) << c.what;
    EXPECT_EQ(run.RowTrimmed(5 + static_cast<int>(c.lines.size())), "batti un tasto") << c.what;
    EXPECT_FALSE(run.HasFile("T1.elo")) << c.what;
  }
}

// The national changes are those of players without an international rating: a section
// whose players all have one is reported without the rating-change file.
TEST(IntrateReport, EveryPlayerRatedInternationallyNeedsNoRatingChangeFile) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.AFI", Crlf({"\"2000\"", "\"2310\"", "\"1900\"", "\"2105\"", "\"\""}));
  std::remove((run.dir() + "/T1.AIV").c_str());
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  EXPECT_NE(run.RowTrimmed(4), "File .ELO non generato:");
  ASSERT_TRUE(run.HasFile("T1.elo"));
  EXPECT_NE(run.ReadFile("T1.elo").find("ROSSI MARIO              ,1N ,ITA,-       ,1850,0 ,2000"),
            std::string::npos);
}

TEST(IntrateReport, MissingMemberCodesGiveBlankCodesAfterTheMessage) {
  ProgramRun run;
  Tournament(run);
  std::remove((run.dir() + "/T1.AID").c_str());
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  EXPECT_EQ(run.RowTrimmed(4), "MANCA FILE CODICI FSI");
  EXPECT_EQ(run.Text(5, 1, 11), "ROSSI MARIO");
  std::string expected = kGolden;
  for (const char* code : {"1234567", "7654321", "0000042", "0000000"})
    expected.replace(expected.find(std::string(code) + ","), 7, "       ");
  EXPECT_EQ(run.ReadFile("T1.elo"), expected);
}

TEST(IntrateReport, AnExistingReportIsReplacedOnlyOnYes) {
  struct Case {
    const char* what;
    char answer;
    bool replaced;
  };
  const Case cases[] = {{"no", 'n', false}, {"escape", 27, false}, {"yes", 's', true}};
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("T1.elo", "SECTION B REPORT\r\n");
    RunIntrate(run, KeyScript().Key('a').Key('1'));
    EXPECT_EQ(run.RowTrimmed(4), "Il file T1.elo esiste gia': sostituirlo ? (S/N)") << c.what;
    RunIntrate(run, KeyScript().Key('a').Key('1').Key('x').Key(c.answer));
    EXPECT_EQ(run.ReadFile("T1.elo"), c.replaced ? kGolden : "SECTION B REPORT\r\n") << c.what;
  }
}

// A report that would be refused is refused before the question: the report of the other
// section stays, and no answer is asked for it.
TEST(IntrateReport, ARefusalComesBeforeTheQuestionOfReplacing) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.elo", "SECTION B REPORT\r\n");
  std::remove((run.dir() + "/T1.AIV").c_str());
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  EXPECT_EQ(run.RowTrimmed(4), "File .ELO non generato:");
  EXPECT_EQ(run.RowTrimmed(5), "manca o e' incompleto il file T1.AIV");
  EXPECT_EQ(run.ReadFile("T1.elo"), "SECTION B REPORT\r\n");
}

// A section of `count` unrated players P1, P2, ... with no round played, no international
// ratings or codes, and `changes` as its rating-change file.
void UnratedSection(ProgramRun& run, int count, const std::string& changes) {
  Tournament(run);
  std::vector<std::string> section = {"\"OPEN TORINO\",7,0," + std::to_string(count)}, ratings, ids;
  for (int p = 1; p <= count; ++p) {
    section.push_back("\"" + common::RecordHead("P" + std::to_string(p), "TO", "NC") + "\"");
    ratings.push_back("0,0");
    ids.push_back("\"0000000\"");
  }
  run.WriteFile("T1.A", Crlf(section))
      .WriteFile("T1.AEL", Crlf(ratings))
      .WriteFile("T1.AID", Crlf(ids))
      .WriteFile("T1.AIV", changes);
  std::remove((run.dir() + "/T1.AFI").c_str());
  std::remove((run.dir() + "/T1.ACO").c_str());
}

TEST(IntrateReport, TrancheLinesPauseAfterEveryTwentieth) {
  ProgramRun run;
  UnratedSection(run, 21, "");
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  const std::string no_games = " tranche di 0  partite con performance =  0";
  EXPECT_EQ(run.RowTrimmed(3), "P1" + std::string(23, ' ') + no_games);
  EXPECT_EQ(run.RowTrimmed(22), "P20" + std::string(22, ' ') + no_games);
  EXPECT_EQ(run.RowTrimmed(23), "batti un tasto");
  EXPECT_EQ(run.RowTrimmed(24), "");
  RunIntrate(run, KeyScript().Key('a').Key('1').Key('s').Key(' '));
  EXPECT_EQ(run.RowTrimmed(24), "P21" + std::string(22, ' ') + no_games);
  EXPECT_EQ(run.RowTrimmed(25), "batti un tasto");
}

// The national change of the last record of a full section is reported like any other.
TEST(IntrateReport, NationalChangesUpToTheLastRecordOfAFullSection) {
  ProgramRun run;
  UnratedSection(run, 254, Crlf({"253 -  3", "254 + 12"}));
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  // Each player line: the name at column 18, the national change at column 74.
  std::map<std::string, std::string> changes;
  const std::string report = run.ReadFile("T1.elo");
  for (size_t at = 0; at < report.size(); at = report.find("\r\n", at) + 2) {
    const std::string line = report.substr(at, report.find("\r\n", at) - at);
    if (line.size() >= 96) changes[line.substr(17, 4)] = line.substr(73, 4);
  }
  ASSERT_EQ(changes.size(), 254u);
  EXPECT_EQ(changes["P1  "], "  0+");
  EXPECT_EQ(changes["P253"], "  3-");
  EXPECT_EQ(changes["P254"], " 12+");
}

// FINALS' six players, the dummy and ORO LINO, who meets the dummy in every round with the
// results given (a forfeit "F" won by ORO LINO, "f" by the dummy): the dummy record 7 and
// ORO LINO 8, or, with `filler_last`, ORO LINO 7 and the dummy last, where ROUNDS puts its
// filler. The report's places by name: the name at column 18, the place in the last field of
// its 96 columns.
std::map<std::string, std::string> PlacesWithADummy(ProgramRun& run,
                                                    const std::string& against_the_dummy,
                                                    bool filler_last = false) {
  UnratedSection(run, 8, "");
  std::vector<std::string> heads = finals_test::kSixHeads;
  const std::string oro = common::RecordHead("ORO LINO", "TO", "");
  heads.push_back(filler_last ? oro : common::kFillerDummy);
  heads.push_back(filler_last ? common::kFillerDummy : oro);
  const int player = filler_last ? 7 : 8, dummy = filler_last ? 8 : 7;
  std::vector<std::vector<finals_test::Game>> rounds = finals_test::kSixRounds;
  for (size_t r = 0; r < rounds.size(); ++r)
    rounds[r].push_back({player, dummy, against_the_dummy[r]});
  run.WriteFile("T1.A", finals_test::SectionFile("OPEN", 4, 4, finals_test::Records(heads, rounds),
                                                 rounds.back()));
  RunIntrate(run, KeyScript().Key('a').Key('1').Key(' '));
  std::map<std::string, std::string> places;
  const std::string report = run.ReadFile("T1.elo");
  for (size_t at = 0; at < report.size(); at = report.find("\r\n", at) + 2) {
    const std::string line = report.substr(at, report.find("\r\n", at) - at);
    if (line.size() >= 96) places[line.substr(17, 8)] = line.substr(91, 4);
  }
  return places;
}

// The places the federation gets are the ones FINALS prints for the same section: player 8
// first, player 6 seventh though the dummy beside him on no point has the better Buchholz;
// the dummy has no line.
TEST(IntrateReport, PlacesAreFinalsPlacesWithADummyOfEqualScore) {
  ProgramRun run;
  std::map<std::string, std::string> places = PlacesWithADummy(run, "FFFF");
  EXPECT_EQ(places["ORO LINO"], "   1");
  EXPECT_EQ(places["BLU GINO"], "   7");
  EXPECT_EQ(places.size(), 7u);
}

// A dummy that scored a point stands seventh in the ranking, above player 6 on no point: the
// report numbers its seven players 1 to 7 all the same, player 6 seventh, wherever the dummy
// stands among the records.
TEST(IntrateReport, PlacesRunOverTheRealPlayersPastADummyThatScored) {
  const struct {
    const char* what;
    bool filler_last;
  } cases[] = {
      {"the dummy record 7 of 8", false},
      {"the filler the section's last record", true},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    std::map<std::string, std::string> places = PlacesWithADummy(run, "FFFf", c.filler_last);
    std::vector<std::string> numbers;
    for (const auto& [name, place] : places) numbers.push_back(place);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers,
              (std::vector<std::string>{"   1", "   2", "   3", "   4", "   5", "   6", "   7"}))
        << c.what;
    EXPECT_EQ(places["BLU GINO"], "   7") << c.what;
  }
}

// The report's field holds three digits and the sign: a change of 999 either way is reported as
// it stands (one of 1000 refuses the report, above).
TEST(IntrateReport, TheLargestChangesAreReported) {
  ProgramRun run;
  UnratedSection(run, 2, Crlf({"1   +999", "2   -999"}));
  RunIntrate(run, KeyScript().Key('a').Key('1'));
  // The player lines: the name at column 18, the national change at column 74.
  const std::string report = run.ReadFile("T1.elo");
  for (const auto& [name, change] : {std::pair{",P1 ", "999+"}, std::pair{",P2 ", "999-"}}) {
    const size_t comma = report.find(name);  // column 17
    ASSERT_NE(comma, std::string::npos) << name;
    EXPECT_EQ(report.substr(comma + 74 - 17, 4), change) << name;
  }
}

}  // namespace
