// The bye of an Italo-Swiss section: the odd player meets the filler dummy, and whether the
// arbiter types that round as a won game or as a forfeit, every rating figure of NATRATE,
// INTRATE and FINALS comes out the same, while the standings keep the bye's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "finals/finals.h"
#include "finals/finals_fixture.h"
#include "harness/program_run.h"
#include "interim/interim.h"
#include "intrate/intrate.h"
#include "natrate/natrate.h"
#include "review/review.h"

namespace {

using finals_test::Game;
using harness::Crlf;
using harness::CrlfLines;
using harness::ProgramRun;
using sup::KeyScript;

// Five players, all K 30, and the filler dummy (6). ALBA meets the dummy in round 1, BRUNO
// in round 2 (the dummy has White), DONATI in round 3; each of them wins that round.
const std::vector<std::string> kHeads = {
    common::RecordHead("ALBA ANNA", "TO", "1N"),     common::RecordHead("BRUNO BEPPE", "TO", "1N"),
    common::RecordHead("CARLI CARLO", "TO", "1N"),   common::RecordHead("DONATI DINO", "TO", "1N"),
    common::RecordHead("ESPOSITO EZIO", "TO", "1N"), common::kFillerDummy};
const char* kRatings = "1900,30\r\n1800,30\r\n2000,30\r\n1900,30\r\n1800,30\r\n0,0\r\n";

// The dummy's boards typed as games won over the board, or as forfeits.
std::vector<std::vector<Game>> Rounds(bool forfeits) {
  return {{{2, 3, '0'}, {4, 5, '1'}, {1, 6, forfeits ? 'F' : '1'}},
          {{1, 4, '0'}, {3, 5, '1'}, {6, 2, forfeits ? 'f' : '0'}},
          {{1, 3, '1'}, {2, 5, 'X'}, {4, 6, forfeits ? 'F' : '1'}}};
}

// Section A after its third round, of `planned` rounds.
void Section(ProgramRun& run, bool forfeits, int planned) {
  finals_test::TournamentT1(run, finals_test::Config({{"MAGISTRALE", planned}}));
  const std::vector<std::vector<Game>> rounds = Rounds(forfeits);
  run.WriteFile("T1.A",
                finals_test::SectionFile("OPEN", planned, 3, finals_test::Records(kHeads, rounds),
                                         rounds.back()))
      .WriteFile("T1.AEL", kRatings);
}

// The print file a run leaves, emptied for the next one.
std::string TakePrintFile(ProgramRun& run) {
  std::string text = run.HasFile("T1.TXT") ? run.ReadFile("T1.TXT") : "";
  run.WriteFile("T1.TXT", "");
  return text;
}

// The lines of `text` from the one that starts with `first`, `count` of them.
std::vector<std::string> LinesFrom(const std::string& text, const std::string& first,
                                   size_t count) {
  const std::vector<std::string> lines = CrlfLines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(first, 0) == 0)
      return {lines.begin() + i, lines.begin() + std::min(lines.size(), i + count)};
  return {};
}

struct RatingOutputs {
  std::string change_file;  // T1.AIV
  std::string natrate;      // the change listing, the norm check, the tables, the forecast
  std::string report;       // CODE.elo
  std::string intrate;      // the international tables and the cards
  std::string finals;       // the rating cards of every record
};

RatingOutputs RunRatingPrograms(bool forfeits) {
  RatingOutputs out;
  ProgramRun run;
  // Five rounds planned, so that the third has its forecast.
  Section(run, forfeits, 5);
  run.Run(natrate::NatrateMain,
          KeyScript()
              .Key('a')
              .Type("88")
              .Type("31")
              .Key(' ')
              .Key(' ')
              .Key(' ')
              .Key('7')
              .Key(' ')
              .Type("61")
              .Key(' '),
          "NATRATE");
  out.change_file = run.ReadFile("T1.AIV");
  out.natrate = TakePrintFile(run);
  run.Run(intrate::IntrateMain,
          KeyScript()
              .Key('a')
              .Key('1')
              .Key(' ')
              .Type("44")
              .Key('3')
              .Key('6')
              .Line("1")
              .Line("2")
              .Line("4")
              .Line("6")
              .Enter(),
          "INTRATE");
  out.report = run.ReadFile("T1.elo");
  out.intrate = TakePrintFile(run);
  // The third round is the last for FINALS.
  run.WriteFile("T1.CFG", finals_test::Config({{"MAGISTRALE", 3}}));
  run.Run(finals::FinalsMain, KeyScript().Type("a884").Key('1').Line("999").Line(""), "FINALS");
  out.finals = TakePrintFile(run);
  return out;
}

std::string Listed(const std::string& head, int player, int rating, const std::string& change,
                   const std::string& performance) {
  return "  " + std::to_string(player) + "  " + head.substr(0, 28) + "  1N    " +
         std::to_string(rating) + "   30     " + "    " + change + " =  " + performance;
}

TEST(DummyRounds, EveryRatingFigureIsTheSameTypedAsWinsOrAsForfeits) {
  const RatingOutputs wins = RunRatingPrograms(false);
  const RatingOutputs forfeits = RunRatingPrograms(true);
  // Worked out over the games between the five (K 30, expected scores in hundredths):
  // ALBA 50 + 36 = 86 (0.9), 1 point: +3, performance 1950 (half the points).
  // BRUNO 24 + 50 = 74 (0.7), half a point: -6; 1900 - dp 25 (193) = 1707.
  // CARLI 76 + 76 + 64 = 216 (2.2), 2 points: -6; 1833 + dp 17 (125) = 1958.
  // DONATI 64 + 50 = 114 (1.1), 2 points: +27; 1850 + 800.
  // ESPOSITO 36 + 24 + 50 = 110 (1.1), half a point: -18; 1900 - dp 33 (273) = 1627.
  EXPECT_EQ(wins.change_file, Crlf({" 1  +  3", " 2  -  6", " 3  -  6", " 4  + 27", " 5  - 18"}));
  const std::vector<std::string> listing = CrlfLines(wins.natrate);
  ASSERT_GE(listing.size(), 10u);
  EXPECT_EQ(listing[5], Listed(kHeads[0], 1, 1900, "     3+", "1950"));
  EXPECT_EQ(listing[6], Listed(kHeads[1], 2, 1800, "     6-", "1707"));
  EXPECT_EQ(listing[7], Listed(kHeads[2], 3, 2000, "     6-", "1958"));
  EXPECT_EQ(listing[8], Listed(kHeads[3], 4, 1900, "    27+", "2650"));
  EXPECT_EQ(listing[9], Listed(kHeads[4], 5, 1800, "    18-", "1627"));
  // ALBA's card: the bye shows only its round and the dummy; the footer counts two games.
  const std::vector<std::string> cards = CrlfLines(wins.finals);
  ASSERT_GE(cards.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(cards.begin() + 1, cards.begin() + 8),
            (std::vector<std::string>{
                "n' 1 - ALBA ANNA       - K 30- E 1900", "tur - avversario   elo - diff-p.a.- ris",
                " 1 ZZ.ASSENTE----- ", " 2 DONATI DINO     1900    0  0.50  0.0",
                " 3 CARLI CARLO     2000  100  0.36  1.0", "",
                "variazione:+   3         tot. 0.86  1.0"}));

  // The report's round codes give a bye the colour of a forfeit, so that the federation's
  // program never takes it for a game: ALBA's round 1, BRUNO's round 2, DONATI's round 3.
  const std::vector<std::string> report = CrlfLines(wins.report);
  ASSERT_EQ(report.size(), 6u + 5);
  EXPECT_EQ(report[6].substr(96), "1006-11004b21003b1");
  EXPECT_EQ(report[7].substr(96), "1003b21006-11005b3");
  EXPECT_EQ(report[9].substr(96), "1005b11001n11006-1");

  EXPECT_EQ(forfeits.change_file, wins.change_file);
  EXPECT_EQ(forfeits.natrate, wins.natrate);
  EXPECT_EQ(forfeits.report, wins.report);
  EXPECT_EQ(forfeits.intrate, wins.intrate);
  EXPECT_EQ(forfeits.finals, wins.finals);
}

TEST(DummyRounds, TheStandingsKeepThePointsOfTheByes) {
  // ALBA, BRUNO and DONATI each keep the point of their bye: 2.0, 1.5 and 3.0, not 1.0, 0.5
  // and 2.0. FINALS' performance column is the rating cards' (as in the listing above).
  const std::vector<std::string> finals = {
      "  1'   4-" + kHeads[3] + "  3.0    2.5  0.0    0       1900 2650",
      "  2'   1-" + kHeads[0] + "  2.0    5.0  0.0    0       1900 1950",
      "  3'   3-" + kHeads[2] + "  2.0    3.5  0.0    0       2000 1958",
      "  4'   2-" + kHeads[1] + "  1.5    2.5  0.0    0       1800 1707",
      "  5'   5-" + kHeads[4] + "  0.5    5.0  0.0    0       1800 1627"};
  const std::vector<std::string> interim = {
      "  1'   4-" + kHeads[3] + "  3.0     2.5  0.0    0       1900 0",
      "  2'   1-" + kHeads[0] + "  2.0     5.0  0.0    0       1900 0",
      "  3'   3-" + kHeads[2] + "  2.0     3.5  0.0    0       2000 0",
      "  4'   2-" + kHeads[1] + "  1.5     2.5  0.0    0       1800 0",
      "  5'   5-" + kHeads[4] + "  0.5     5.0  0.0    0       1800 0"};
  const std::vector<std::string> review = {
      "  1 DONATI DINO             1N 1900   3    4 BRUNO BEPPE             1N 1800 1.5",
      "  2 ALBA ANNA               1N 1900   2    5 ESPOSITO EZIO           1N 1800  .5",
      "  3 CARLI CARLO             1N 2000   2    6 ZZ.ASSENTE------------- -- 0   0"};
  for (bool forfeits : {false, true}) {
    ProgramRun run;
    Section(run, forfeits, 3);
    // The cards of every record, then the standings with their performances.
    run.Run(finals::FinalsMain, KeyScript().Type("a884").Key('1').Line("999").Line("").Type("721"),
            "FINALS");
    EXPECT_EQ(LinesFrom(TakePrintFile(run), finals[0], 5), finals) << forfeits;
    run.Run(interim::InterimMain, KeyScript().Type("a881"), "INTERIM");
    EXPECT_EQ(LinesFrom(TakePrintFile(run), interim[0], 5), interim) << forfeits;
    // After round 3, stepped to from round 1.
    run.Run(review::ReviewMain, KeyScript().Type("a88662"), "REVIEW");
    EXPECT_EQ(LinesFrom(TakePrintFile(run), review[0], 3), review) << forfeits;
  }
}

}  // namespace
