// The player lists of one section and of all sections, and the summary of registrations, on
// the screen, the printer and the print file.
#include <gtest/gtest.h>

#include <cstdio>

#include "entries/entries.h"
#include "entries_fixture.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"

namespace {

using harness::Crlf;

using entries_fixture::Player;
using harness::ProgramRun;
using sup::KeyScript;

const std::string kRule(78, '-');

Player Numbered(int i) { return {"GIOCATORE " + std::to_string(i), "TO", "1N", 1500, 30, ""}; }

// One entry of the list: the number in four places and the record's first 30 characters.
std::string Cell(int i) {
  char text[48];
  std::snprintf(text, sizeof text, "%4d %-30s   ", i, entries_fixture::Head(Numbered(i)).c_str());
  return text;
}

TEST(SectionList, BlocksOfTwentyInTwoColumns) {
  const std::string header = std::string(10, ' ') + "OPEN - 15-12-26 - 2'NAZIONALE - 10:30";
  std::vector<std::string> twenty = {header, ""};
  for (int r = 1; r <= 10; ++r) twenty.push_back(Cell(r) + Cell(r + 10));
  std::vector<std::string> twenty_five = twenty;
  twenty_five.push_back(kRule);
  twenty_five.push_back("");
  for (int r = 21; r <= 25; ++r) twenty_five.push_back(Cell(r));
  twenty.push_back(kRule);
  twenty_five.push_back(kRule);
  struct Case {
    int players;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{0, {header, "", kRule}}, {20, twenty}, {25, twenty_five}};
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    std::vector<Player> players;
    for (int i = 1; i <= c.players; ++i) players.push_back(Numbered(i));
    entries_fixture::Section(run, 'C', players);
    run.WriteFile("T1.TXT", "EARLIER\r\n");
    // "5": the printer; "5" again: the print file, which the list is appended to.
    run.Run(entries::EntriesMain, KeyScript().Key('C').Key('5').Key('4').Key('5').Key('4'),
            "ENTRIES");
    EXPECT_EQ(run.ReadFile("T1.TXT"), "EARLIER\r\n" + Crlf(c.lines)) << c.players;
    ASSERT_EQ(run.Pages().size(), 1u);
    EXPECT_EQ(run.Pages()[0], c.lines) << c.players;
  }

  // On the screen the empty lines page: a full screen waits for a key.
  ProgramRun run;
  entries_fixture::Tournament(run);
  std::vector<Player> players;
  for (int i = 1; i <= 25; ++i) players.push_back(Numbered(i));
  entries_fixture::Section(run, 'C', players);
  run.Run(entries::EntriesMain, KeyScript().Key('C').Key('4'), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(1), header);
  EXPECT_EQ(run.Row(3), Cell(1) + Cell(11) + "    ");
  EXPECT_EQ(run.RowTrimmed(13), kRule);
  EXPECT_EQ(run.RowTrimmed(14), "");
  EXPECT_EQ(run.Row(15).substr(0, 38), Cell(21));
  EXPECT_EQ(run.RowTrimmed(20), kRule);
}

// A page the printer does not take waits in STAMPA.SPL, and the screen says nothing of it:
// it shows what it shows when the printer takes the page.
TEST(SectionList, APageThePrinterRefusesWaitsInTheSpoolFileUnsaid) {
  // The page goes after 10 seconds without printing; a key the menu ignores follows.
  const KeyScript keys = KeyScript().Key('C').Key('5').Key('4').Pause(11).Key('x');
  auto section = [](ProgramRun& run) {
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, 'C', {Numbered(1), Numbered(2)});
  };
  ProgramRun printed;
  section(printed);
  printed.Run(entries::EntriesMain, keys, "ENTRIES");
  const std::vector<std::string> shown = printed.Screen();
  const int beeps = printed.Beeps();
  ASSERT_EQ(printed.Pages().size(), 1u);
  EXPECT_FALSE(printed.HasFile("STAMPA.SPL"));

  ProgramRun refused;
  section(refused);
  refused.NoPrinter();
  refused.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_TRUE(refused.Pages().empty());
  std::string page;
  for (const std::string& line : printed.Pages()[0]) page += line + "\n";
  EXPECT_EQ(refused.ReadFile("STAMPA.SPL"), page + "\f\n");
  EXPECT_EQ(refused.Screen(), shown);
  EXPECT_EQ(refused.Beeps(), beeps);
}

TEST(SectionList, ControlBytesOfANameShowAsGlyphs) {
  // A form feed and a bell inside names read from the section file: the list and the draw
  // list show them as glyphs, never clearing the screen, moving the cursor or beeping.
  const std::vector<Player> players = {{"ROSSI\x0cMARIO", "TO", "1N", 1500, 30, ""},
                                       {"BIANCHI\x07LUCA", "TO", "1N", 1500, 30, ""}};
  const std::string rossi = "   1 ROSSI\x0cMARIO" + std::string(14, ' ') + "TO 1N   ";
  const std::string bianchi = "   2 BIANCHI\x07LUCA" + std::string(13, ' ') + "TO 1N   ";
  {
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, 'C', players);
    run.Run(entries::EntriesMain, KeyScript().Key('C').Key('4'), "ENTRIES");
    EXPECT_EQ(run.RowTrimmed(1), std::string(10, ' ') + "OPEN - 15-12-26 - 2'NAZIONALE - 10:30");
    EXPECT_EQ(run.Row(3).substr(0, 38), rossi);
    EXPECT_EQ(run.Row(4).substr(0, 38), bianchi);
    EXPECT_EQ(run.Beeps(), 0);
  }
  ProgramRun run;
  entries_fixture::Tournament(run);
  entries_fixture::Section(run, 'C', players);
  run.Run(entries::EntriesMain, KeyScript().Key('C').Key('6').Key(' '), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(1), std::string(15, ' ') + "ELENCO  CONCORRENTI - 2'NAZIONALE");
  // Whichever order the draw gave, each name stands whole on its own row.
  const std::string drawn = run.Row(3).substr(5, 30) + run.Row(4).substr(5, 30);
  EXPECT_NE(drawn.find("ROSSI\x0cMARIO"), std::string::npos);
  EXPECT_NE(drawn.find("BIANCHI\x07LUCA"), std::string::npos);
  EXPECT_EQ(run.Beeps(), 0);
}

const char* kPairedSection =
    "\"OPEN\",8,1,2\r\n1\r\n2\r\n\"BETA                     TO 1N002B\"\r\n"
    "\"ALFA                     TO 1N001N\"\r\n";

// A: three players; B: round 1 made (refused, yet listed); C: empty; D: disabled ("--");
// E: one player.
void Festival(ProgramRun& run) {
  entries_fixture::Tournament(run);
  run.WriteFile("T1.CFG", harness::ConfigFile({.names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE",
                                                         "--", "ESORDIENTI"},
                                               .rounds = {9, 8, 8, 8, 8}}));
  entries_fixture::Section(run, 'A',
                           {{"VERDI", "TO", "1N", 1500, 30, ""},
                            {"BIANCHI", "MI", "1N", 1400, 20, ""},
                            {"ROSSI", "RM", "2N", 1300, 10, ""}});
  run.WriteFile("T1.B", kPairedSection)
      .WriteFile("T1.BEL", "1500,30\r\n1400,30\r\n")
      .WriteFile("T1.BFI", "\"\"\r\n\"\"\r\n");
  entries_fixture::Section(run, 'D', {{"NASCOSTO", "TO", "3N", 0, 0, ""}});
  entries_fixture::Section(run, 'E', {{"UNICO", "TO", "NC", 0, 0, ""}});
}

std::string Summary(int count, const std::string& name) {
  char text[48];
  std::snprintf(text, sizeof text, "%3d  %-30s", count, name.c_str());
  return text;
}

TEST(AllSectionsList, EverySectionThenTheSummary) {
  ProgramRun run;
  Festival(run);
  KeyScript keys;
  // A draw in section A that only memory holds; then "T" from the program menu, the print
  // file chosen as the second destination after the screen.
  keys.Key('A').Key('6').Key(' ').Key(' ').Key('0').Key('T').Key('X').Key('C');
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  auto head = [](const char* name) { return entries_fixture::Head({name, "TO", "1N", 0, 0, ""}); };
  const std::vector<std::string> lines = {
      // A sorted by record; the number is the place in the list.
      std::string(10, ' ') + "OPEN - 15-12-26 - MAGISTRALE - 10:30", "",
      "   1 BIANCHI                  MI 1N   ", "   2 ROSSI                    RM 2N   ",
      "   3 VERDI                    TO 1N   ", kRule,
      // B has round 1: no time in its header.
      std::string(10, ' ') + "OPEN - 15-12-26 - 1'NAZIONALE - ", "", "   1 " + head("ALFA") + "   ",
      "   2 " + head("BETA") + "   ", kRule,
      std::string(10, ' ') + "OPEN - 15-12-26 - ESORDIENTI - 10:30", "",
      "   1 " + entries_fixture::Head({"UNICO", "TO", "NC", 0, 0, ""}) + "   ", kRule,
      std::string(20, ' ') + "RIEPILOGO  10:30", "", Summary(3, "MAGISTRALE"), "",
      Summary(2, "1'NAZIONALE"), "", Summary(1, "ESORDIENTI"), " 6   - TOTALE ISCRITTI  ", kRule};
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(lines));
  // The draw was saved before the sections were read for the list; the list sorted nothing
  // in the files.
  EXPECT_EQ(run.ReadFile("T1.A"),
            "\"OPEN\",9,0,3\r\n\"VERDI                    TO 1N\"\r\n"
            "\"ROSSI                    RM 2N\"\r\n"
            "\"BIANCHI                  MI 1N\"\r\n");
  EXPECT_EQ(run.ReadFile("T1.AEL"), "1500,30\r\n1300,10\r\n1400,20\r\n");
  EXPECT_EQ(run.ReadFile("T1.B"), kPairedSection);
  EXPECT_EQ(run.RowTrimmed(3), std::string(24, ' ') + "PROGRAMMA  ISCRIZIONI");
}

TEST(AllSectionsList, SummaryOnlyOnTheScreen) {
  ProgramRun run;
  Festival(run);
  // From the screen destination the choice starts at the printer: two more keys for the
  // screen.
  run.Run(entries::EntriesMain, KeyScript().Key('R').Key('X').Key('X').Key('C'), "ENTRIES");
  EXPECT_EQ(run.Text(13, 57, 5), "VIDEO");
  EXPECT_EQ(run.RowTrimmed(15), std::string(20, ' ') + "RIEPILOGO  10:30");
  EXPECT_EQ(run.RowTrimmed(16), "");
  EXPECT_EQ(run.RowTrimmed(17), Summary(3, "MAGISTRALE").substr(0, 15));
  EXPECT_EQ(run.RowTrimmed(18), Summary(2, "1'NAZIONALE").substr(0, 16));
  // On the screen the total follows on the last section's line.
  EXPECT_EQ(run.RowTrimmed(19), Summary(1, "ESORDIENTI") + " 6   - TOTALE ISCRITTI");
  EXPECT_EQ(run.RowTrimmed(20), kRule);
  EXPECT_TRUE(run.HasFile("T1.TXT"));  // passing the print file opened it
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
}

}  // namespace
