// Registration from the national and the international rating lists, driven by key scripts
// from the program menu ("I") and the section menu ("/"); the lists are written by the tests
// in their exact record layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/entries.h"
#include "entries_fixture.h"
#include "harness/config_file.h"
#include "harness/national_list_line.h"
#include "harness/program_run.h"
#include "harness/texts.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

constexpr int kBackspace = 8;

using harness::Fit;

// One record of "DUDAVARA.TXT": 71 characters and CR LF.
std::string National(const std::string& name, const std::string& place, const std::string& category,
                     const std::string& rating, const std::string& k,
                     const std::string& international) {
  return harness::NationalListLine({.name = name,
                                    .place = place,
                                    .category = category,
                                    .rating = rating,
                                    .k = k,
                                    .international = international});
}

// One record of "WRLST3.TXT": 64 characters and CR LF.
std::string International(const std::string& name, const std::string& title,
                          const std::string& federation, const std::string& rating) {
  return "12345678" + Fit(name, 32) + Fit(title, 2) + Fit(federation, 3) + Fit(rating, 4) +
         " 12    1980  20\r\n";
}

const std::string kNationalList = National("ROSSI LUCA", "TO", "1N", "1850", "30", "") +
                                  National("ROSSI MARIO", "RM", "CM", "2050", "20", "2105") +
                                  National("BIANCHI ANNA", "MI", "2N", "1600", "30", "") +
                                  National("ZZARI PIETRO", "BO", "1S", "1450", "30", "");

const std::string kInternationalList = International("Rossi, Luca", "f", "ITA", "2210") +
                                       International("Rossi, Mario", "m", "ITA", "2105") +
                                       International("Bianchi, Anna", "wf", "ITA", "1750") +
                                       International("Rossini, Marco", "", "SUI", "1980") +
                                       International("O\"Neil,\tPat", "g", "IRL", "2300");

void Lists(ProgramRun& run) {
  entries_fixture::Tournament(run);
  run.WriteFile("DUDAVARA.TXT", kNationalList).WriteFile("WRLST3.TXT", kInternationalList);
}

using harness::ScreenHas;

// The display texts of the candidates on the page, rows 12 on.
std::vector<std::string> Candidates(const ProgramRun& run) {
  std::vector<std::string> shown;
  for (int row = 12; row <= 20 && !run.RowTrimmed(row).empty(); ++row)
    shown.push_back(run.Text(row, 1, 3) + "|" + run.Text(row, 5, 28) + "|" + run.Text(row, 42, 2));
  return shown;
}

std::string Row(int k, const std::string& display, const std::string& category) {
  return sup::NumberText(k) + " |" + Fit(display, 28) + "|" + category;
}

// From the international list into section A: the first candidate of each surname, each
// registration confirmed; an empty surname then leaves.
KeyScript TwoIntoSectionA(const std::string& first, const std::string& second) {
  KeyScript keys = KeyScript().Key('I').Key('A');
  for (const std::string& surname : {first, second}) keys.Line(surname).Key('1').Enter().Enter();
  return keys.Enter();
}

TEST(RegisterFromLists, SearchByNameInEitherList) {
  struct Case {
    const char* typed;
    bool national;  // "*" switches from the international list
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"ROSSI M",
       false,
       {Row(1, "Rossi, Mario             ITA", "IM"),
        Row(2, "Rossini, Marco           SUI", "--")}},
      {"ROSSI M", true, {Row(1, "ROSSI MARIO              RM ", "CM")}},
      // The initials are compared case by case: "MA" is not in "Rossi, Mario".
      {"ROSSI MA", false, {}},
      {"ROSSI MA", true, {Row(1, "ROSSI MARIO              RM ", "CM")}},
      {"rossi",
       false,
       {Row(1, "Rossi, Luca              ITA", "FM"), Row(2, "Rossi, Mario             ITA", "IM"),
        Row(3, "Rossini, Marco           SUI", "--")}},
      {"rossi",
       true,
       {Row(1, "ROSSI LUCA               TO ", "1N"),
        Row(2, "ROSSI MARIO              RM ", "CM")}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Lists(run);
    KeyScript keys = KeyScript().Key('I').Enter().Line(c.typed);
    if (c.national) keys.Key('*');
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(Candidates(run), c.rows) << c.typed << (c.national ? " national" : "");
    EXPECT_EQ(run.RowTrimmed(22).substr(47), c.national ? "  * = FIDE" : "  * = Italia");
  }
}

TEST(RegisterFromLists, PagesOfNineAndTitleCodes) {
  // Ten matching records; their title codes give the categories shown in column 42.
  const char* titles[] = {"wm", "wf", "c", "wc", "g", "", "m", "wg", "f", "gm"};
  const char* categories[] = {"WM", "FM", "CM", "CM", "GM", "--", "IM", "WG", "FM", "GM"};
  std::string list;
  for (int i = 0; i < 10; ++i)
    list += International("Neri, " + std::string(1, static_cast<char>('A' + i)), titles[i], "ITA",
                          "2000");
  auto page = [&](const KeyScript& more) {
    auto run = std::make_unique<ProgramRun>();
    entries_fixture::Tournament(*run);
    run->WriteFile("WRLST3.TXT", list);
    run->Run(entries::EntriesMain, KeyScript().Key('I').Enter().Line("NERI").Append(more),
             "ENTRIES");
    return run;
  };
  auto first = page(KeyScript());
  std::vector<std::string> expected;
  for (int i = 0; i < 9; ++i)
    expected.push_back(Row(
        i + 1, "Neri, " + std::string(1, static_cast<char>('A' + i)) + std::string(18, ' ') + "ITA",
        categories[i]));
  EXPECT_EQ(Candidates(*first), expected);

  // "A": the candidate that filled the page opens the next one; "3" names nobody there.
  auto second = page(KeyScript().Key('A').Key('3'));
  EXPECT_EQ(Candidates(*second),
            (std::vector<std::string>{Row(1, "Neri, I                  ITA", "FM"),
                                      Row(2, "Neri, J                  ITA", "GM")}));
  // "A" after the end of the list: an empty page and the prompt again.
  auto third = page(KeyScript().Key('A').Key('A'));
  EXPECT_TRUE(Candidates(*third).empty());
  EXPECT_TRUE(ScreenHas(*third, "A=Avanti"));
}

TEST(RegisterFromLists, TitleCodesOfOlderAndTodaysListsGiveTheCategory) {
  struct Case {
    const char* what;
    const char* code;
    const char* category;
  };
  const Case cases[] = {
      {"untitled", "", "--"},
      {"older CM", "c", "CM"},
      {"older FM", "f", "FM"},
      {"older IM", "m", "IM"},
      {"older GM", "g", "GM"},
      {"older WGM", "wg", "WG"},
      {"older WIM", "wm", "WM"},
      {"older WFM: its f", "wf", "FM"},
      {"older WCM: its c", "wc", "CM"},
      {"today's GM", "GM", "GM"},
      {"today's IM", "IM", "IM"},
      {"today's FM: its M is no IM", "FM", "FM"},
      {"today's CM: its M is no IM", "CM", "CM"},
      {"today's WGM", "WG", "WG"},
      {"today's WIM, as the older wm", "WI", "WM"},
      {"today's WFM, as the older wf", "WF", "FM"},
      {"today's WCM, as the older wc", "WC", "CM"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    run.WriteFile("WRLST3.TXT", International("Neri, Pia", c.code, "ITA", "2000"));
    run.Run(entries::EntriesMain, KeyScript().Key('I').Enter().Line("NERI"), "ENTRIES");
    EXPECT_EQ(Candidates(run),
              std::vector<std::string>{Row(1, "Neri, Pia                ITA", c.category)})
        << c.what;
  }
}

// Today's list: an IM goes into the section file as IM, a WFM as FM.
TEST(RegisterFromLists, TodaysTitlesReachTheSectionFile) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.WriteFile("WRLST3.TXT", International("Verdi, Ugo", "IM", "ITA", "2410") +
                                  International("Gialli, Eva", "WF", "ITA", "2105"));
  run.Run(entries::EntriesMain, TwoIntoSectionA("VERDI", "GIALLI"), "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A"),
            "\"OPEN\",9,0,2\r\n\"Verdi, Ugo               ITAIM\"\r\n"
            "\"Gialli, Eva              ITAFM\"\r\n");
}

// A section without players that plans no rounds of its own is asked "NUMERO TURNI" before its
// first player from the lists goes in, as its own menu asks, the answer in its header; one that
// plans some, or holds players, is not asked.
TEST(RegisterFromLists, ASectionPlanningNoRoundsIsAskedThemFirst) {
  struct Case {
    const char* what;
    int configured;
    int header;
    bool asked;
    int planned;
  };
  const Case cases[] = {
      {"a new tournament's 11 where the configuration plans none", 0, 11, true, 6},
      {"a header of 0", 0, 0, true, 6},
      {"rounds of its own", 0, 7, false, 7},
      {"the configuration's", 9, 11, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string header = "\"OPEN\"," + std::to_string(c.header) + ",0,0\r\n";
    const auto tournament = [&c, &header](ProgramRun& run) {
      entries_fixture::Tournament(run);
      run.WriteFile("T1.CFG", harness::ConfigFile({.rounds = {c.configured, 8, 8, 8, 8}}))
          .WriteFile("T1.A", header)
          .WriteFile("WRLST3.TXT", International("Verdi, Ugo", "IM", "ITA", "2410") +
                                       International("Gialli, Eva", "WF", "ITA", "2105"));
    };
    const KeyScript first = KeyScript().Key('I').Key('A').Line("VERDI").Key('1').Enter().Enter();
    ProgramRun asking;
    tournament(asking);
    asking.Run(entries::EntriesMain, first, "ENTRIES");
    EXPECT_EQ(ScreenHas(asking, "NUMERO TURNI"), c.asked) << harness::ScreenText(asking);
    // Asked, the player waits for the answer; then he is registered as where nothing is asked.
    if (c.asked) {
      EXPECT_EQ(asking.ReadFile("T1.A"), header);
    }

    ProgramRun run;
    tournament(run);
    KeyScript keys = first;
    if (c.asked) keys.Line("6");
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(run.RowTrimmed(7),
              "Iscritto Verdi, Ugo                alla serie" + std::string(21, ' ') + "A  num. 1");
    // The next player is not asked: the section holds one.
    run.Run(entries::EntriesMain,
            KeyScript().Key('I').Key('A').Line("GIALLI").Key('1').Enter().Enter().Enter(),
            "ENTRIES");
    EXPECT_TRUE(ScreenHas(run, "PROGRAMMA  ISCRIZIONI")) << harness::ScreenText(run);
    EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\"," + std::to_string(c.planned) +
                                        ",0,2\r\n\"Verdi, Ugo               ITAIM\"\r\n"
                                        "\"Gialli, Eva              ITAFM\"\r\n");
  }
}

TEST(RegisterFromLists, RegistrationWritesRecordAndRatings) {
  {
    // National list, automatic section: 1850 goes to B; the list's rating and K are kept.
    ProgramRun run;
    Lists(run);
    run.Run(entries::EntriesMain,
            KeyScript().Key('I').Enter().Line("ROSSI L").Key('*').Key('1').Enter().Enter().Enter(),
            "ENTRIES");
    EXPECT_EQ(run.ReadFile("T1.B"), "\"OPEN\",8,0,1\r\n\"ROSSI LUCA               TO 1N\"\r\n");
    EXPECT_EQ(run.ReadFile("T1.BEL"), "1850,30\r\n");
    // The list's international rating field, blank for an unrated player, as it stands.
    EXPECT_EQ(run.ReadFile("T1.BFI"), "\"    \"\r\n");
    // Leaving with an empty surname: the program menu, no section current.
    EXPECT_TRUE(ScreenHas(run, "PROGRAMMA  ISCRIZIONI"));
  }
  {
    // International list, section A asked for: the international rating is also the
    // national one, K 0; a double quote or a control byte of the list never reaches the file.
    ProgramRun run;
    Lists(run);
    run.Run(entries::EntriesMain, TwoIntoSectionA("BIANCHI", "O"), "ENTRIES");
    EXPECT_EQ(run.ReadFile("T1.A"),
              "\"OPEN\",9,0,2\r\n\"Bianchi, Anna            ITAFM\"\r\n"
              "\"O'Neil, Pat              IRLGM\"\r\n");
    // The second registration loads the section again, and the load clears the national
    // rating of a player rated above 1399 internationally.
    EXPECT_EQ(run.ReadFile("T1.AEL"), "0,0\r\n2300,0\r\n");
    EXPECT_EQ(run.ReadFile("T1.AFI"), "\"1750\"\r\n\"2300\"\r\n");
  }
}

TEST(RegisterFromLists, AutomaticSectionFollowsTheRatingTable) {
  struct Case {
    const char* name;
    const char* rating;
    const char* international;
    const char* category;
    bool from_section_c;  // "/" in section C's menu rather than "I" in the program menu
    const char* letter;
  };
  const Case cases[] = {
      {"AUTOA", "1850", "", "1N", false, "B"},
      {"AUTOB", "0", "2105", "NC", false, "A"},
      {"AUTOC", "2000", "", "1N", false, "A"},
      {"AUTOD", "1999", "", "1N", false, "B"},
      {"AUTOE", "1400", "", "1S", false, "D"},
      {"AUTOF", "1400", "", "NC", false, "E"},
      {"AUTOI", "0", "", "AM", false, "E"},
      {"AUTOJ", "0", "", "3N", false, "D"},
      // A three-digit rating is compared by its value, not as a text above "1999".
      {"AUTOG", "0", "950", "1S", false, "D"},
      {"AUTOH", "1400", "", "1N", true, "C"},
      // No rule decides and no section is current: the letter is asked for.
      {"AUTOH", "1400", "", "1N", false, "?"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    run.WriteFile("DUDAVARA.TXT",
                  National(c.name, "TO", c.category, c.rating, "30", c.international));
    KeyScript keys = c.from_section_c ? KeyScript().Key('C').Key('/') : KeyScript().Key('I');
    keys.Enter().Line(c.name).Key('*').Key('1').Enter();
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(run.Text(7, 67, 1), c.letter) << c.name;
  }
  // Asked for: Enter alone is refused until a letter is typed.
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.WriteFile("DUDAVARA.TXT", National("AUTOH", "TO", "1N", "1400", "30", ""));
  run.Run(
      entries::EntriesMain,
      KeyScript().Key('I').Enter().Line("AUTOH").Key('*').Key('1').Enter().Enter().Key('D').Enter(),
      "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.D"), "\"OPEN\",8,0,1\r\n\"AUTOH                    TO 1N\"\r\n");
}

TEST(RegisterFromLists, TheLargestRatingAndKOfTheListAreKept) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.WriteFile("DUDAVARA.TXT", National("MASSIMI PIO", "TO", "CM", "9999", "99", ""));
  run.Run(entries::EntriesMain,
          KeyScript().Key('I').Enter().Line("MASSIMI").Key('*').Key('1').Enter().Enter().Enter(),
          "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\",9,0,1\r\n\"MASSIMI PIO              TO CM\"\r\n");
  EXPECT_EQ(run.ReadFile("T1.AEL"), "9999,99\r\n");
}

TEST(RegisterFromLists, CheckedFieldsKeepA30CharacterHead) {
  struct Case {
    const char* name;  // typed, or "" to keep
    const char* place;
    char category;       // key of the category choice, or 0
    const char* rating;  // typed over the offered rating, or nullptr to keep it
    const char* file;
    const char* record;
    const char* ratings;
  };
  const Case cases[] = {
      {"", "", 0, nullptr, "T1.B", "ROSSI LUCA               TO 1N", "1850,30"},
      {"NERI PAOLO", "", 0, nullptr, "T1.B", "NERI PAOLO               TO 1N", "1850,30"},
      {"", "AL", '9', nullptr, "T1.B", "ROSSI LUCA               AL IM", "1850,30"},
      // 26 characters typed in the national name field: the head keeps 25.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AL", 'A', "2100", "T1.A", "ABCDEFGHIJKLMNOPQRSTUVWXYAL GM",
       "2100,30"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Lists(run);
    KeyScript keys = KeyScript().Key('I').Enter().Line("ROSSI L").Key('*').Key('1').Key('R');
    keys.Line(c.name).Line(c.place);
    if (c.category) keys.Key(c.category);
    keys.Enter();
    if (c.rating)
      keys.Key(kBackspace).Key(kBackspace).Key(kBackspace).Key(kBackspace).Type(c.rating);
    keys.Enter().Enter().Enter().Enter();  // rating, K, international rating, confirmation
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(run.ReadFile(c.file), std::string("\"OPEN\",") + (c.file[3] == 'A' ? "9" : "8") +
                                        ",0,1\r\n\"" + c.record + "\"\r\n")
        << c.record;
    EXPECT_EQ(run.ReadFile(std::string(c.file) + "EL"), std::string(c.ratings) + "\r\n");
  }
  // A rating no 16-bit field holds is refused with a beep and asked again.
  ProgramRun run;
  Lists(run);
  run.Run(entries::EntriesMain,
          KeyScript()
              .Key('I')
              .Enter()
              .Line("ROSSI L")
              .Key('*')
              .Key('1')
              .Key('R')
              .Enter()
              .Enter()
              .Enter()
              .Key(kBackspace)
              .Key(kBackspace)
              .Key(kBackspace)
              .Key(kBackspace)
              .Line("9E9"),
          "ENTRIES");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(5, 55, 4), "1850");  // offered again
}

TEST(RegisterFromLists, RefusedRegistrationsWriteNothing) {
  std::string full = "\"OPEN\",8,0,254\r\n";
  for (int i = 1; i <= 254; ++i) full += "\"" + Fit("P" + std::to_string(i), 28) + "1N\"\r\n";
  struct Case {
    std::string section_b;
    const char* message;
  };
  const Case cases[] = {
      {"\"OPEN\",8,1,2\r\n1\r\n2\r\n\"A                            1N001B\"\r\n"
       "\"B                            1N002N\"\r\n",
       "PER LA SERIE  B  LE ISCRIZIONI SONO CHIUSE !"},
      {full, "LA SERIE  B  HA GIA' 254 ISCRITTI: ISCRIZIONE NON FATTA !"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Lists(run);
    run.WriteFile("T1.B", c.section_b);
    run.Run(entries::EntriesMain,
            KeyScript().Key('I').Enter().Line("ROSSI L").Key('*').Key('1').Enter().Enter(),
            "ENTRIES");
    EXPECT_TRUE(ScreenHas(run, c.message)) << c.message;
    EXPECT_EQ(run.ReadFile("T1.B"), c.section_b);
    EXPECT_FALSE(run.HasFile("T1.BEL"));
  }
  // ESC at the confirmation: "NO !" and nothing registered.
  ProgramRun run;
  Lists(run);
  run.Run(entries::EntriesMain,
          KeyScript().Key('I').Enter().Line("ROSSI L").Key('*').Key('1').Enter().Esc(), "ENTRIES");
  EXPECT_EQ(run.Text(7, 70, 4), "NO !");
  EXPECT_EQ(run.ReadFile("T1.B"), "\"OPEN\",8,0,0\r\n");
}

TEST(RegisterFromLists, DummyMarksAreRefusedAsNames) {
  ProgramRun run;
  Lists(run);
  // "ZZARI": Enter is refused with a beep until the name is checked and changed.
  run.Run(entries::EntriesMain,
          KeyScript().Key('I').Enter().Line("ZZARI").Key('*').Key('1').Enter(), "ENTRIES");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_TRUE(ScreenHas(run, "I nomi che iniziano con ZZ o ZX sono riservati"));
  run.Run(entries::EntriesMain,
          KeyScript()
              .Key('I')
              .Enter()
              .Line("ZZARI")
              .Key('*')
              .Key('1')
              .Enter()
              .Key('R')
              .Line("ZAZZI PIETRO")
              .Enter()
              .Enter()
              .Enter()
              .Enter()
              .Enter()
              .Enter(),
          "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.D"), "\"OPEN\",8,0,1\r\n\"ZAZZI PIETRO             BO 1S\"\r\n");
}

TEST(RegisterFromLists, MissingListsAreReportedAndNeverCreated) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.Run(entries::EntriesMain, KeyScript().Key('I').Enter().Line("ROSSI"), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(21), "MANCA ARCHIVIO WRLST3.TXT");
  EXPECT_TRUE(Candidates(run).empty());
  run.Run(entries::EntriesMain, KeyScript().Key('I').Enter().Line("ROSSI").Key('*'), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(21), "MANCA ARCHIVIO DUDAVARA.TXT");
  // Enter gives up the search, an empty surname the registration.
  run.Run(entries::EntriesMain, KeyScript().Key('I').Enter().Line("ROSSI").Enter().Enter(),
          "ENTRIES");
  EXPECT_TRUE(ScreenHas(run, "PROGRAMMA  ISCRIZIONI"));
  EXPECT_FALSE(run.HasFile("WRLST3.TXT"));
  EXPECT_FALSE(run.HasFile("DUDAVARA.TXT"));
}

}  // namespace
