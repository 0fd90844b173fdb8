// REVIEW: the round under review board by board, the board of the section up to it, the check
// of the pairings that crossed score groups, the screen paging and the player search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/section.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "review_fixture.h"
#include "state.h"

namespace {

using harness::ProgramRun;
using review_fixture::Crlf;
using review_fixture::kRecords;
using review_fixture::Record;
using review_fixture::RunReview;
using review_fixture::SectionFile;
using review_fixture::Tournament;
using sup::KeyScript;

const std::string kFiller = "ZZ.ASSENTE" + std::string(20, '-');

using harness::Fit;

// Right-aligns n in three columns: 7 becomes two blanks and the digit. n must have at most three
// digits, since the number of blanks is 3 minus the length in an unsigned type.
std::string Number3(int n) {
  std::string digits = std::to_string(n);
  return std::string(3 - digits.size(), ' ') + digits;
}

// The name of record i of the fixture as a 25-character field.
std::string Name(int i) { return Fit(kRecords[i], 25); }

// A board line is 69 characters long: two numbers of 3, two names of 25, the gaps between them and
// a result of exactly three characters. That is why a draw is passed as X between two blanks and
// not as a bare letter.
std::string BoardLine(int white, int black, const std::string& result) {
  return Number3(white) + " " + Name(white) + "     " + Number3(black) + " " + Name(black) + "   " +
         result;
}

// The round number runs straight into SERIE with no blank between them. The empty line at the end
// belongs to the report and is what parts two reports written one after the other.
std::vector<std::string> Results(int round, const std::vector<std::string>& boards) {
  std::vector<std::string> lines = {"    RISULTATI TURNO " + std::to_string(round) +
                                    "SERIE A (MAGISTRALE)"};
  lines.insert(lines.end(), boards.begin(), boards.end());
  lines.push_back("");
  return lines;
}

const std::vector<std::string> kRound1 = Results(1, {
                                                        BoardLine(1, 2, "1-0"),
                                                        BoardLine(3, 4, " X "),
                                                        BoardLine(5, 6, "0-1"),
                                                        BoardLine(7, 8, "1-0"),
                                                        BoardLine(10, 9, "0-1"),
                                                    });
// Board 9-7 was decided by forfeit, F for 7 and G for 9 in the cross table further down, yet it
// reads 0-1 like a game that was played. The adjourned game 1-6 shows an S in place of a score.
const std::vector<std::string> kRound2 = Results(2, {
                                                        BoardLine(1, 6, " S "),
                                                        BoardLine(9, 7, "0-1"),
                                                        BoardLine(3, 5, "1-0"),
                                                        BoardLine(4, 2, " X "),
                                                        BoardLine(8, 10, "1-0"),
                                                    });
// 5 and 4, both withdrawn, keep their board in this list with 0-0, while the result cards leave
// the pair out.
const std::vector<std::string> kRound3 = Results(3, {
                                                        BoardLine(7, 3, " X "),
                                                        BoardLine(8, 1, "0-1"),
                                                        BoardLine(5, 4, "0-0"),
                                                        BoardLine(6, 9, "0-1"),
                                                        BoardLine(2, 10, "1-0"),
                                                    });
// The current round: no result entered yet.
const std::vector<std::string> kRound4 = Results(4, {
                                                        BoardLine(1, 7, "0-0"),
                                                        BoardLine(3, 9, "0-0"),
                                                        BoardLine(8, 2, "0-0"),
                                                        BoardLine(6, 10, "0-0"),
                                                        BoardLine(5, 4, "0-0"),
                                                    });

// Each report is turned into CR LF text by itself and appended, so nothing stands between two
// reports but the empty line that ends the first.
std::string Joined(const std::vector<std::vector<std::string>>& reports) {
  std::string text;
  for (const auto& report : reports) text += Crlf(report);
  return text;
}

TEST(ReviewResults, EveryRoundShowsTheSameBoardsReachedForwardOrBackward) {
  ProgramRun forward;
  Tournament(forward);
  // Each 1 writes the round under review and each 6 moves one round on, so the file holds rounds 1
  // to 4 in order.
  RunReview(forward, KeyScript().Type("a881616161"));
  EXPECT_EQ(forward.ReadFile("T1.TXT"), Joined({kRound1, kRound2, kRound3, kRound4}));

  ProgramRun backward;
  Tournament(backward);
  // Three 6s go to round 4 first, then each 9 steps one round back between the reports. A round
  // must list the same boards whichever round was shown before it.
  RunReview(backward, KeyScript().Type("a886661919191"));
  EXPECT_EQ(backward.ReadFile("T1.TXT"), Joined({kRound4, kRound3, kRound2, kRound1}));
}

// Round 3 with 4's point without a game against 5, withdrawn: one board of the two, where the
// order after round 2 meets 4 first, so 5 leads it; the point shows with no forfeit mark.
TEST(ReviewResults, AByeIsABoardAgainstTheWithdrawnPlayerItScoredAgainst) {
  std::vector<std::string> records = kRecords;
  // The two half points after the letter A are a full point for 4, while 5 gets nothing. Board 5-4
  // is the only line that differs from kRound3: 0-1 in place of 0-0.
  records[4] = Record("NERI PAOLO", "NC", {"003N1", "002B1", "005A2", "005R"});
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.A", SectionFile("OPEN TORINO", 4, records));
  RunReview(run, KeyScript().Type("a88661"));
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(Results(3, {
                                                        BoardLine(7, 3, " X "),
                                                        BoardLine(8, 1, "0-1"),
                                                        BoardLine(5, 4, "0-1"),
                                                        BoardLine(6, 9, "0-1"),
                                                        BoardLine(2, 10, "1-0"),
                                                    })));
}

// cells holds six characters a round: the opponent in three, the letter, the sign (+ won, = drawn,
// - lost, S adjourned, blank for no result) and a blank. points brings its own leading blank.
std::string CrossRow(int i, const std::string& cells, const std::string& points) {
  return Number3(i) + " " + kRecords[i].substr(0, 30) + cells + " - " + points;
}

TEST(ReviewResults, BoardOfTheSectionUpToTheRoundUnderReview) {
  ProgramRun run;
  Tournament(run);
  // The first line of the report takes its date and time from this clock. The tests that leave it
  // alone expect 15-12-26 and 10:30.
  run.Clock(2026, 12, 14, 9, 5, 0);
  // The "9" after the board reaches the menu: nothing waits for a key on the print file.
  RunReview(run, KeyScript().Type("a8866659"));
  // Neither an adjourned game nor one without a result adds points: 1 has a win, an S, a win and
  // an open game, which makes 2. A forfeit won counts in full, so 7 has 1 + 1 + 0.5 = 2.5. The
  // credit line carries a CR of its own, in front of the CR LF that Crlf adds.
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf({
                                        std::string(30, ' ') + "14-12-26 - ore 09:05",
                                        "MAGISTRALE - TABELLONE fino al TURNO 4 - OPEN TORINO",
                                        CrossRow(1, "  2B+   6BS   8N+   7B  ", " 2"),
                                        CrossRow(2, "  1N-   4N=  10B+   8A  ", " 1.5"),
                                        CrossRow(3, "  4B=   5B+   7N=   9B  ", " 2"),
                                        CrossRow(4, "  3N=   2B=   5R-   5R  ", " 1"),
                                        CrossRow(5, "  6B-   3N-   4R-   4R  ", " 0"),
                                        CrossRow(6, "  5N+   1NS   9B-  10B  ", " 1"),
                                        CrossRow(7, "  8B+   9F+   3B=   1N  ", " 2.5"),
                                        CrossRow(8, "  7N-  10B+   1B-   2R  ", " 1"),
                                        CrossRow(9, " 10F+   7G-   6N+   3N  ", " 2"),
                                        CrossRow(10, "  9G-   8N-   2N-   6N  ", " 0"),
                                        "Elaboraz. M.Daziv - Dedad\r",
                                    }));
  // The menu shows the round under review here. The board was made for round 4, so a 3 proves that
  // the 9 was taken as the menu's step back.
  EXPECT_EQ(run.Text(9, 41, 3), " 3 ");
}

TEST(ReviewResults, PrinterPageHoldsTheLinesOfTheFile) {
  ProgramRun run;
  Tournament(run);
  // Printer codes asked for in the configuration: REVIEW sends none all the same.
  run.WriteFile("T1.CFG", harness::ConfigFile(
                              {.names = {"MAGISTRALE", "1'NAZIONALE", "OPEN C", "--", "ESORDIENTI"},
                               .rounds = {5, 7, 5, 5, 5},
                               .arbiter = "ARBITRO",
                               .start_date = "01-12-2026",
                               .flag = "1"}));
  // One 8 selects the printer, 1 and 5 send the results and the board of round 1, and the two 0s
  // leave the section and then the program.
  RunReview(run, KeyScript().Type("a81500"));
  std::vector<std::string> expected = kRound1;
  const std::vector<std::string> board = {
      std::string(30, ' ') + "15-12-26 - ore 10:30",
      "MAGISTRALE - TABELLONE fino al TURNO 1 - OPEN TORINO",
      CrossRow(1, "  2B+ ", " 1"),
      CrossRow(2, "  1N- ", " 0"),
      CrossRow(3, "  4B= ", " .5"),
      CrossRow(4, "  3N= ", " .5"),
      CrossRow(5, "  6B- ", " 0"),
      CrossRow(6, "  5N+ ", " 1"),
      CrossRow(7, "  8B+ ", " 1"),
      CrossRow(8, "  7N- ", " 0"),
      CrossRow(9, " 10F+ ", " 1"),
      CrossRow(10, "  9G- ", " 0"),
      "Elaboraz. M.Daziv - Dedad\r",
  };
  expected.insert(expected.end(), board.begin(), board.end());
  // The two reports must share one page, with no page break between them. This is an ASSERT
  // because the next check reads page 0.
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], expected);
  // Leaving REVIEW from its first question hands control to ROUNDS.
  EXPECT_EQ(run.LastEnd().program, "ROUNDS");
}

TEST(ReviewResults, SectionWithoutRoundsListsNoBoardAndNoRow) {
  struct Case {
    const char* what;
    std::vector<std::string> records;  // from entry 1
  };
  // Players are numbered from 1, so entry 0 is an empty string and the first case has no player at
  // all. The second has four, but with no round made both must give the same report: the headings
  // without a single row.
  const Case cases[] = {
      {"no player", {""}},
      {"players registered, no round made",
       {"", Record("ALFA", "1N", {}), Record("BETA", "2N", {}), Record("GAMMA", "NC", {}),
        Record("DELTA", "NC", {})}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("T1.C", SectionFile("VUOTA", 0, c.records));
    // Section A looked at first: nothing of it may show under section C.
    RunReview(run, KeyScript().Type("a0c8815"));
    EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf({
                                          "    RISULTATI TURNO 0SERIE C (OPEN C)",
                                          "",
                                          std::string(30, ' ') + "15-12-26 - ore 10:30",
                                          "OPEN C - TABELLONE fino al TURNO 0 - VUOTA",
                                          "Elaboraz. M.Daziv - Dedad\r",
                                      }))
        << c.what;
  }
}

// The name field is 27 characters wide here, not 25 as on a board line, so the signs start after
// column 31 and take three columns a round.
std::string SignLine(int i, const std::string& record, const std::string& signs) {
  std::string line = Number3(i) + " " + Fit(record, 27);
  for (char sign : signs) line += std::string(" ") + sign + " ";
  return line;
}

// A section file of an odd number of records, the last one without an opponent in round 1:
// half the count rounded to the nearest whole number of boards, a tie to the even one.
TEST(ReviewResults, AnOddRecordCountListsHalfOfItRoundedToEven) {
  // The first six players meet in pairs, 1-2, 3-4 and 5-6. ETA is the odd one out: he names
  // opponent 000 and has a full point.
  const std::vector<std::string> records = {
      "",
      Record("ALFA", "1N", {"002B2"}),
      Record("BETA", "1N", {"001N0"}),
      Record("GAMMA", "1N", {"004B1"}),
      Record("DELTA", "1N", {"003N1"}),
      Record("EPSILON", "1N", {"006B0"}),
      Record("ZETA", "1N", {"005N2"}),
      Record("ETA", "1N", {"000A2"}),
  };
  struct Case {
    const char* what;
    std::vector<std::string> records;
    size_t boards;
  };
  // Two cases are needed to pin the rule down: cutting off the half would give 3 boards for seven
  // records, and rounding it up would give 3 for five. The shorter list skips EPSILON and ZETA, so
  // ETA becomes number 5 in it.
  const Case cases[] = {
      {"seven records: 3.5 gives four boards, the last one listed", records, 4},
      {"five records: 2.5 gives two boards",
       {records[0], records[1], records[2], records[3], records[4], records[7]},
       2},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    // The ratings file gets one line for each player, hence the size without the empty entry 0.
    run.WriteFile("T1.B", SectionFile("B", 1, c.records))
        .WriteFile("T1.BEL", Crlf(std::vector<std::string>(c.records.size() - 1, "0,0")));
    RunReview(run, KeyScript().Type("b881"));
    const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
    // The lines are the title, the boards and the closing empty line: 1 + 4 + 1 = 6 for seven
    // records and 1 + 2 + 1 = 4 for five.
    ASSERT_EQ(lines.size(), 1 + c.boards + 1) << c.what;
    EXPECT_EQ(lines[1].substr(0, 8), "  1 ALFA") << c.what;
    EXPECT_EQ(lines.back(), "") << c.what;
  }
}

TEST(ReviewIrregular, SignsOfEveryRoundToTheFileAndTheBoardsLeftAsTheyWere) {
  ProgramRun run;
  Tournament(run);
  // Round 3 under review: the check covers rounds 1 to 4 all the same, and the results of
  // round 3 come after it unchanged.
  RunReview(run, KeyScript().Type("a886641"));
  // A sign compares the points both players had before the round: + when the opponent had more, -
  // when he had fewer, = when they were level. Player 2 has 0 against 0, then 0 against 4's .5, .5
  // against 10's 0 and 1.5 against 8's 1, which gives "=+--". The adjourned game adds nothing, so
  // 1 meets 8 level at 1 point in round 3.
  const std::string signs[] = {"===+", "=+--", "=-+=", "=---", "=+++",
                               "===-", "==--", "===+", "====", "==++"};
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back(SignLine(i, kRecords[i], signs[i - 1]));
  // The check closes without an empty line, so the title of the results follows the tenth player
  // directly.
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(lines) + Crlf(kRound3));

  // On the printer the same lines, and neither the title nor the legend.
  ProgramRun printed;
  Tournament(printed);
  RunReview(printed, KeyScript().Type("a8400"));
  ASSERT_EQ(printed.Pages().size(), 1u);
  EXPECT_EQ(printed.Pages()[0], lines);
}

TEST(ReviewIrregular, OpponentsThatNameNoRecordHaveNoPoints) {
  ProgramRun run;
  Tournament(run);
  // Opponents 000 and 999 are compared as players with 0 points. ALFA has 1 point when he meets
  // 000 and 2 when he meets 999, so he gets - twice. BETA has 0 against 000, which is level, and
  // then 0 against ALFA's 2, which gives +.
  const std::vector<std::string> records = {"", Record("ALFA", "1N", {"002B2", "000A2", "999B0"}),
                                            Record("BETA", "2N", {"001N0", "000R0", "001N2"})};
  run.WriteFile("T1.B", SectionFile("B", 3, records)).WriteFile("T1.BEL", Crlf({"0,0", "0,0"}));
  RunReview(run, KeyScript().Type("b8840c4"));
  // Section C has no round: nothing is listed for it.
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            Crlf({SignLine(1, records[1], "=--"), SignLine(2, records[2], "==+")}));
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
}

// Record 4, the last one, counts his points like any other opponent: BETA, without points,
// met him in round 2, when 4 had won round 1 ("+" for BETA), and ALFA met him in round 3 on
// the same four points ("=").
TEST(ReviewIrregular, TheLastRecordIsAnOpponentWithHisPoints) {
  ProgramRun run;
  Tournament(run);
  // The points in the comment above are half points, as in the records: ALFA and DELTA each have 2
  // + 2 before round 3. The groups of round 3 carry no digit, so that round has no result yet.
  const std::vector<std::string> records = {"", Record("ALFA", "1N", {"002B2", "003B2", "004N"}),
                                            Record("BETA", "2N", {"001N0", "004B0", "003B"}),
                                            Record("GAMMA", "2N", {"004B0", "001N0", "002N"}),
                                            Record("DELTA", "1N", {"003N2", "002N2", "001B"})};
  run.WriteFile("T1.B", SectionFile("B", 3, records))
      .WriteFile("T1.BEL", Crlf({"0,0", "0,0", "0,0", "0,0"}));
  RunReview(run, KeyScript().Type("b884"));
  // The two lines of a pairing mirror each other: in round 2 DELTA's - answers BETA's + and ALFA's
  // - answers GAMMA's +, while a level pair shows = on both.
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            Crlf({SignLine(1, records[1], "=-="), SignLine(2, records[2], "=+="),
                  SignLine(3, records[3], "=+="), SignLine(4, records[4], "=-=")}));
}

TEST(ReviewIrregular, TitleAndLegendOnTheScreen) {
  ProgramRun run;
  Tournament(run);
  RunReview(run, KeyScript().Type("a4"));
  EXPECT_EQ(run.RowTrimmed(1), "VERIFICA ABBINAMENTI IRREGOLARI SERIE A (MAGISTRALE)");
  EXPECT_EQ(run.RowTrimmed(2), "");
  EXPECT_EQ(run.RowTrimmed(3), "Il segno piu' significa che il giocatore e' stato pescato,");
  EXPECT_EQ(run.RowTrimmed(4),
            "Il segno meno significa che il giocatore ha pescato (in diversa fscia punti)");
  EXPECT_EQ(run.RowTrimmed(5), "");
  // The full line is 3 + 1 + 27 + 4 * 3 = 43 characters and ends in a blank that RowTrimmed takes
  // off, hence the 42. Five rows of heading put player 1 on row 6 and player 10 on row 15, so row
  // 16 must be empty.
  EXPECT_EQ(run.RowTrimmed(6), SignLine(1, kRecords[1], "===+").substr(0, 42));
  EXPECT_EQ(run.RowTrimmed(16), "");
}

using harness::Trimmed;

// Forty records after round 1: odd records won with White against the next one.
std::vector<std::string> FortyRecords(ProgramRun& run) {
  std::vector<std::string> records = {""};
  std::vector<std::string> ratings;
  for (int i = 1; i <= 40; ++i) {
    const int opponent = i % 2 == 1 ? i + 1 : i - 1;
    std::string digits = std::to_string(opponent);
    // The opponent is padded with zeros to three digits, then come the colour and the half points:
    // player 1 gets 002B2 and player 2 gets 001N0.
    std::string group = std::string(3 - digits.size(), '0') + digits + (i % 2 ? "B2" : "N0");
    // Adding 100 and dropping the first digit keeps the number at two digits, so 7 becomes 07 and
    // the names are equally long.
    records.push_back(Record("GIOCATORE " + std::to_string(100 + i).substr(1), "1N", {group}));
    ratings.push_back("1500,20");
  }
  run.WriteFile("T1.E", SectionFile("ESORDIENTI", 1, records)).WriteFile("T1.EEL", Crlf(ratings));
  return records;
}

TEST(ReviewScreen, ListsLongerThanTheScreenWaitAtRow24) {
  ProgramRun probe;
  // This call is made for the list it returns. The files it writes belong to probe, so each case
  // below writes them again for its own run.
  const std::vector<std::string> records = FortyRecords(probe);
  auto sign_row = [&](int i) { return Trimmed(SignLine(i, records[i], "=")); };
  const std::string board_20 = Number3(39) + " " + Fit(records[39], 25) + "     " + Number3(40) +
                               " " + Fit(records[40], 25) + "   1-0";
  struct Case {
    const char* what;
    const char* keys;
    int row;
    std::string text;
  };
  // Five rows of heading and players 1 to 19 fill rows 1 to 24. The other 21 players take rows 1
  // to 21 after the key, which leaves row 22 for the wait. The results have one title row, so
  // board 20 falls on row 21.
  const Case cases[] = {
      {"the check fills the screen to row 24", "e4", 24, sign_row(19)},
      {"and waits there", "e4", 25, ""},
      {"a key clears it and the list goes on at the top", "e4 ", 1, sign_row(20)},
      {"the last line of the check", "e4 ", 21, sign_row(40)},
      {"then the wait at the end", "e4 ", 22, ""},
      {"the results: twenty boards", "e1", 21, board_20},
      {"then a blank line and a wait", "e1", 22, ""},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    FortyRecords(run);
    RunReview(run, KeyScript().Type(c.keys));
    EXPECT_EQ(run.RowTrimmed(c.row), c.text) << c.what;
  }
  // After the wait at the end of the results the menu comes back.
  ProgramRun run;
  Tournament(run);
  FortyRecords(run);
  RunReview(run, KeyScript().Type("e1 "));
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
}

TEST(ReviewScreen, LastLineOfTheBoardAndTheStandingsShowsNoCarriageReturn) {
  // The credit's closing byte 13 takes the cursor back to column 1 of its row: nothing shows,
  // and the next row is where the report ends.
  struct Case {
    const char* what;
    const char* keys;
    int row;
    const char* text;
  } cases[] = {
      {"board of round 1", "a5", 13, "Elaboraz. M.Daziv - Dedad"},
      {"standings after round 1", "a2", 10, "Elaboraz. M.Daziv - Dedad"},
      {"standings after an adjourned game", "a62", 10, "  * Partita sospesa"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    RunReview(run, KeyScript().Type(c.keys));
    // Row gives the whole width, so the expected text is padded to 80 columns. A character shown
    // for byte 13 behind the text would make the comparison fail.
    EXPECT_EQ(run.Row(c.row), Fit(c.text, 80)) << c.what;
    EXPECT_EQ(run.RowTrimmed(c.row + 1), "") << c.what;
    // The cursor must stand at the start of the next row: the byte 13 alone would leave it on the
    // credit's own row.
    EXPECT_EQ(sup::TheScreen().row(), c.row + 1) << c.what;
    EXPECT_EQ(sup::TheScreen().column(), 1) << c.what;
  }
}

TEST(ReviewScreen, PlayerSearch) {
  common::Section section;
  section.count = 10;
  // The section is filled in memory, without files. Entry i holds player i, so the answer of the
  // search can be compared with the fixture's numbers.
  for (int i = 1; i <= 10; ++i) section.records[i] = kRecords[i];
  struct Case {
    const char* what;
    KeyScript keys;
    int player;  // 0: not found, with a beep; -1: the empty answer
  };
  // The edited answers come down to plain names: without the refused characters the third case
  // leaves ROSSI. In the fourth, the name and two blanks make 12 characters, so X and Y are
  // dropped. In the fifth, three deletions cut VERDX to VE, and RDI completes VERDI.
  const Case cases[] = {
      {"the first dummy", KeyScript().Line("ZZ"), 10},
      {"a number with letters after it", KeyScript().Line("3AB"), 3},
      {"refused characters are not taken", KeyScript().Line(" +ROS,S:I\""), 1},
      {"no thirteenth character", KeyScript().Line("VERDI ANNA  XY"), 3},
      {"Backspace and a cursor key delete",
       KeyScript().Type("VERDX").Key(8).Key(8).Ext(sup::kLeft).Type("RDI").Enter(), 3},
      {"Backspace on an empty answer", KeyScript().Key(8).Line("FER"), 7},
      {"lower case", KeyScript().Line("rossi"), 0},
      {"above the record count", KeyScript().Line("11"), 0},
      {"no record begins with 0", KeyScript().Line("0"), 0},
      {"empty", KeyScript().Enter(), -1},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    common::InputState in;
    std::optional<int> answer;
    // AskPlayer needs the harness's keys and screen, so it is called inside the function given to
    // Run, and its answer comes back through the captured variable.
    run.Run(
        [&] {
          answer = common::AskPlayer(in, section, review::kFindRules);
          return 0;
        },
        c.keys);
    // An empty answer gives no value at all, while a search that finds nobody gives 0. The two are
    // told apart here, before the number is compared.
    EXPECT_EQ(answer.has_value(), c.player != -1) << c.what;
    if (c.player >= 0) {
      EXPECT_EQ(answer, c.player) << c.what;
    }
    // Only a failed search beeps; the empty answer and the refused keys stay silent.
    EXPECT_EQ(run.Beeps(), c.player == 0 ? 1 : 0) << c.what;
  }
}

}  // namespace
