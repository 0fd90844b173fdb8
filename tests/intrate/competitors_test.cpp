// INTRATE's competitor list (international rating, code and birth date, "ITA" for a province)
// and the correction of one international rating, saved unless the report was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/texts.h"
#include "report_fixture.h"

namespace {

using harness::Fit;
using harness::ProgramRun;
using intrate_test::Crlf;
using intrate_test::RunIntrate;
using intrate_test::Tournament;
using sup::KeyScript;

const std::string kRule(78, '-');

// The rows pin how missing values look: an empty rating leaves its column blank, while a stored
// "0" is printed as 0, and an unknown code or birth date shows as "-". The dummy record keeps its
// number in the list, with dashes for its federation and category.
TEST(IntrateCompetitors, ListOnTheScreen) {
  ProgramRun run;
  Tournament(run);
  RunIntrate(run, KeyScript().Key('a').Key('5'));
  const std::vector<std::string> rows = {
      "OPEN TORINO",
      "            ELENCO CONCORRENTI TORNEO MAGISTRALE CON ELO FIDE",
      "",
      "num.   nome            citta'          Elo Fide      codice     nascita",
      kRule,
      "",
      "  1  ROSSI MARIO                ITA  1N            -            -",
      "  2  VERDI LUCA                 FRA  -M  2310      4567890      1975",
      "  3  BIANCHI ANNA               ITA  NC  0         12345678     19850317",
      "  4  NERI PAOLO                 ITA  CM  2105      -            -",
      "  5  ZZ.ASSENTE---------------  ---  --            -            -",
      "",
      kRule,
      "batti un tasto"};
  // Screen rows count from 1 and the vector from 0, so rows[6], ROSSI MARIO, is compared with row
  // 7. The number added to a failure is the screen row.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 1), rows[i]) << i + 1;
}

TEST(IntrateCompetitors, ThirtyRecordsPageAfterEighteen) {
  ProgramRun run;
  Tournament(run);
  // The last number of the heading line is the count of records, so it has to agree with the loop
  // below.
  std::vector<std::string> lines = {"\"OPEN TORINO\",7,0,30"};
  for (int p = 1; p <= 30; ++p)
    lines.push_back("\"" + common::RecordHead("P" + std::to_string(p), "TO", "NC") + "\"");
  // This replaces the section file that Tournament wrote; its other files stay as they were.
  run.WriteFile("T1.A", Crlf(lines));
  RunIntrate(run, KeyScript().Key('a').Key('5'));
  // Under the heading's five rows the list starts on row 7.
  EXPECT_EQ(run.Text(7, 1, 8), "  1  P1 ");
  // Eighteen records from row 7 fill the screen down to row 24 (7 + 18 - 1), and the list waits
  // there for a key.
  EXPECT_EQ(run.Text(24, 1, 8), " 18  P18");
  RunIntrate(run, KeyScript().Key('a').Key('5').Key(' '));
  EXPECT_EQ(run.RowTrimmed(4).substr(0, 4), "num.") << "the heading stays";
  EXPECT_EQ(run.Text(7, 1, 8), " 19  P19");
  // The second page holds the 12 records left, on rows 7 to 18, followed by the blank row, the
  // rule and the prompt.
  EXPECT_EQ(run.Text(18, 1, 8), " 30  P30");
  EXPECT_EQ(run.RowTrimmed(19), "");
  EXPECT_EQ(run.RowTrimmed(20), kRule);
  EXPECT_EQ(run.RowTrimmed(21), "batti un tasto");
}

const std::string kRatings = Crlf({"\"\"", "\"2310\"", "\"0\"", "\"2105\"", "\"\""});

TEST(IntrateCompetitors, CorrectionOfAnInternationalRating) {
  // The field opens with the old rating in it, so its four characters are deleted before the new
  // ones are typed. After a refused entry the old text is back and has to be deleted again.
  const std::string erase(4, '\b');
  struct Case {
    const char* what;
    std::string keys;  // after "2"
    std::string ratings;
    int beeps = 0;
  };
  const Case cases[] = {
      {"a new rating", "4\r" + erase + "2200\r",
       Crlf({"\"\"", "\"2310\"", "\"0\"", "\"2200\"", "\"\""})},
      {"a rating marked to be left out of the tables", "NERI\r" + erase + "210t\r",
       Crlf({"\"\"", "\"2310\"", "\"0\"", "\"210t\"", "\"\""})},
      {"an exponent beeps and the old text is offered again",
       "4\r" + erase + "2E3\r" + erase + "2300\r",
       Crlf({"\"\"", "\"2310\"", "\"0\"", "\"2300\"", "\"\""}), 1},
      {"an emptied field makes the player unrated", "2\r" + erase + "\r",
       Crlf({"\"\"", "\"\"", "\"0\"", "\"2105\"", "\"\""})},
      {"an empty search writes the file whole", "\r", kRatings},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    // A load leaves a short rating file alone, so the fifth line expected in every case can only
    // come from the save at the end of the correction, even when the search was left empty.
    run.WriteFile("T1.AFI", Crlf({"\"\"", "\"2310\"", "\"0\"", "\"2105\""}));  // one short
    RunIntrate(run, KeyScript().Key('a'));
    // The beep count runs on from run to run. If a load beeps 3 times, the next run's load brings
    // the count to 6, and a refused exponent makes it 7: the difference of 1 belongs to the
    // correction.
    const int load_beeps = 2 * run.Beeps();  // the section load beeps in each run
    RunIntrate(run, KeyScript().Key('a').Key('2').Type(c.keys));
    EXPECT_EQ(run.ReadFile("T1.AFI"), c.ratings) << c.what;
    EXPECT_EQ(run.Beeps() - load_beeps, c.beeps) << c.what;
    // One correction, or an empty search, leads back to the menu without a further key.
    EXPECT_EQ(run.Text(10, 18, 10), "  1 = GENE") << c.what;
    // No report was written in this run, so the notice about unsaved changes must not appear.
    EXPECT_EQ(run.RowTrimmed(24), "") << c.what;
  }
}

TEST(IntrateCompetitors, CorrectionAfterTheReportStaysInMemoryAndSaysSo) {
  ProgramRun run;
  Tournament(run);
  const std::string erase(4, '\b');
  // The keys stop with the rating field open, which leaves the correction screen and the old value
  // to be read.
  RunIntrate(run, KeyScript().Key('a').Key('2').Type("4\r"));
  EXPECT_EQ(run.Text(5, 15, 38), "CONTROLLO ELO FIDE SINGOLO CONCORRENTE");
  EXPECT_EQ(run.Text(10, 36, 21), "ELO FIDE     :   2105");

  // The blank after "1" is the key awaited after the report's tranches; only then does "2" reach
  // the menu.
  RunIntrate(run, KeyScript().Key('a').Key('1').Key(' ').Key('2').Type("4\r" + erase + "2200\r"));
  EXPECT_EQ(run.ReadFile("T1.AFI"), kRatings);
  EXPECT_EQ(run.RowTrimmed(24), "File .ELO gia' generato: modifiche non salvate su file");
  // The first report left its file behind, so this run answers "s" to write over it. The
  // correction is typed again because the rating file still holds 2105; the 2200 in the list can
  // therefore come only from memory.
  RunIntrate(run, KeyScript()
                      .Key('a')
                      .Key('1')
                      .Key('s')
                      .Key(' ')
                      .Key('2')
                      .Type("4\r" + erase + "2200\r")
                      .Key('5'));
  EXPECT_EQ(run.RowTrimmed(10),
            "  4  NERI PAOLO                 ITA  CM  2200      -            -");
  EXPECT_EQ(run.ReadFile("T1.AFI"), kRatings);
}

// Codes and birth dates taken once the report is written, by hand (key 7) or from the
// international list (key 8): the data file keeps what the report was made from, the menu says
// so, and the new values stay in memory.
TEST(IntrateCompetitors, CodesAfterTheReportStayInMemoryAndSaySo) {
  // The international list holds ROSSI MARIO alone.
  const std::string list = "10000002" + Fit("Rossi, Mario", 32) + Fit("", 2) + "ITA" + "2105" +
                           "  9" + "    " + "1985" + "  " + "20" + "\r\n";
  struct Case {
    const char* what;
    KeyScript keys;   // after the report
    std::string row;  // ROSSI MARIO's row of the competitor list afterwards
  };
  // Key 7 takes one player's number, code and date and is then done. Key 8 goes on to the next
  // player after an acceptance, so "f" is needed to end it.
  const Case cases[] = {
      {"typed by hand", KeyScript().Key('7').Type("1\r99999999\r19600101\r"),
       "  1  ROSSI MARIO                ITA  1N            99999999     19600101"},
      {"taken from the list: ROSSI MARIO accepted, then the end",
       KeyScript().Key('8').Key(' ').Type("af"),
       "  1  ROSSI MARIO                ITA  1N            10000002     1985"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("WRLST3.TXT", list);
    // Read before the first run, so that a write at the load would show up as well as one after
    // the report.
    const std::string data = run.ReadFile("T1.ACO");
    RunIntrate(run, KeyScript().Key('a').Key('1').Key(' ').Append(c.keys));
    EXPECT_EQ(run.ReadFile("T1.ACO"), data) << c.what;
    EXPECT_EQ(run.RowTrimmed(24), "File .ELO gia' generato: modifiche non salvate su file")
        << c.what;
    // Again, the report written over the first ("s"), then the list.
    RunIntrate(run, KeyScript().Key('a').Key('1').Key('s').Key(' ').Append(c.keys).Key('5'));
    // The data file did not change in either run, so the code and date in this row come from
    // memory.
    EXPECT_EQ(run.RowTrimmed(7), c.row) << c.what;
    EXPECT_EQ(run.ReadFile("T1.ACO"), data) << c.what;
  }
}

}  // namespace
