// The tournament files and the section store: byte-exact round trips and the load rules.
#include "common/files/section.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/files/section_file.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "support/files.h"

namespace {

using common::Config;
using common::Section;
using harness::ProgramRun;

// The first four sections have real names, and section E is named "--", which makes its load
// refuse it. Section A has 7 rounds and the others 8, so a test can tell the configured number
// from the one in a section file's header. A Config counts sections from 1: MAGISTRALE is names[1]
// and "--" is names[5].
const harness::ConfigFields kConfigFields{
    .names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "3'NAZIONALE", "--"},
    .rounds = {7, 8, 8, 8, 8}};
// Built when the program starts, from kConfigFields, so it has to stay below it: globals of one
// source file are initialised in the order they are written.
const std::string kConfig = harness::ConfigFile(kConfigFields);

// Runs `body` with a handler installed, as every program has one.
sup::RunEnd Body(ProgramRun& run, const std::function<void()>& body) {
  // The handler goes in before the body, within the same run. The body returns nothing, so the 0
  // handed back says nothing about its checks. A test that must know the body got to its end looks
  // at LastEnd() afterwards.
  return run.Run([&] {
    sup::InstallHandler(true);
    body();
    return 0;
  });
}

// For use inside a Body, since it reads the T1.CFG that the test wrote into its run. What the read
// found is dropped here, so a test about that result calls LoadSectionConfig itself.
Config LoadConfig() {
  Config config;
  common::LoadSectionConfig("T1", config);
  return config;
}

// The section as registration loads it (round 0 only, its ratings read, a last filler
// dropped); with `keep_pairing`, a paired section's round and list checked against their
// tables and the list kept.
common::SectionLoad Load(const Config& config, char letter, Section& section,
                         bool keep_pairing = false) {
  // A copy, so the tighter rules below apply to this one call and kRegistrationLoad stays as it is
  // for the next.
  common::SectionLoadRules rules = common::kRegistrationLoad;
  // With these two rules a round above 11 stops the load with error 9 at step 3405, and a pairing
  // entry outside 1 to the record count with error 9 at step 3410. They do not make a paired
  // section acceptable: the result is still kRefused, but the section has been filled and can be
  // examined.
  if (keep_pairing) {
    rules.round_in_table = true;
    rules.pairing = common::PairingList::kChecked;
  }
  return common::LoadSectionFile("T1", config, letter, section, rules);
}

TEST(TournamentFiles, ConfigurationOfFiveLinesKeepsTheRest) {
  ProgramRun run;
  harness::ConfigFields five = kConfigFields;
  // Leaves the file with its five section lines alone, without the city and the lines after it.
  five.texts = false;
  run.WriteFile("T1.CFG", harness::ConfigFile(five));
  Body(run, [] {
    Config config;
    // Values set beforehand, so that the checks below show the short file left them alone and did
    // not blank them.
    config.city = "ROMA";
    config.printer_codes = 3;
    common::LoadSectionConfig("T1", config);
    EXPECT_EQ(config.names[1], "MAGISTRALE");
    EXPECT_EQ(config.rounds[1], 7);
    EXPECT_EQ(config.names[5], "--");
    EXPECT_EQ(config.city, "ROMA");
    EXPECT_EQ(config.printer_codes, 3);
  });
  run.WriteFile("T1.CFG", kConfig);
  Body(run, [] {
    Config config = LoadConfig();
    EXPECT_EQ(config.city, "TORINO");
    EXPECT_EQ(config.start_date, "1 MAGGIO");
    // Saved under a second code, so the comparison below looks at what the save wrote and cannot
    // pass by finding the input file again.
    common::SaveSectionConfig("T2", config);
  });
  EXPECT_EQ(run.ReadFile("T2.CFG"), kConfig);
}

// What the read found decides what a program does next; the lines after the five sections are
// read as far as they go only where the program asks for it.
TEST(TournamentFiles, ConfigurationReadSaysWhatItFound) {
  using common::ConfigFound;
  using common::ConfigTail;
  // The base text for the cases, which append to it or cut it. Dropping its last 3 bytes takes
  // away section E's "8" and line end, and the "1" then added stands as a last line without an
  // end.
  const std::string sections = harness::ConfigFile(
      {.names = {"A", "B", "C", "D", "E"}, .rounds = {7, 8, 8, 8, 8}, .texts = false});
  struct Case {
    const char* what;
    bool present;
    std::string text;
    ConfigTail tail;
    // Compared only when the read returns. In the rows with an error code the read throws first,
    // so their kMissing and their empty city are never looked at.
    ConfigFound found;
    int error_code, error_step;  // 0: no error
    const char* city;            // as the read leaves it (it was "ROMA")
  };
  // Reading the tail as far as it goes forgives only the lines after the sections. A file that
  // breaks off within the five sections stops with error kInputPastEnd at step 91 even then, while
  // a broken tail that must be read stops at step 94.
  const Case cases[] = {
      {"no file", false, "", ConfigTail::kMustRead, ConfigFound::kMissing, 0, 0, "ROMA"},
      {"five lines", true, sections, ConfigTail::kMustRead, ConfigFound::kSectionsOnly, 0, 0,
       "ROMA"},
      {"eight lines", true, sections + "X\r\nY\r\nZ\r\n", ConfigTail::kMustRead,
       ConfigFound::kComplete, 0, 0, "X"},
      {"nine lines", true, sections + "X\r\nY\r\nZ\r\n 1 \r\n", ConfigTail::kMustRead,
       ConfigFound::kComplete, 0, 0, "X"},
      {"broken tail, checked", true, sections + "X\r\n", ConfigTail::kMustRead,
       ConfigFound::kMissing, sup::kInputPastEnd, 94, ""},
      {"broken tail, read as far", true, sections + "X\r\n", ConfigTail::kReadAsFar,
       ConfigFound::kSectionsOnly, 0, 0, "X"},
      {"four sections", true, sections.substr(0, sections.rfind("\"E\"")), ConfigTail::kReadAsFar,
       ConfigFound::kMissing, sup::kInputPastEnd, 91, ""},
      // A last line cut short is no shorter line: section E's 8 rounds taken for 1 of 10 or 11
      // cut short, the city "XY" cut to "X", the start date "ZZ" cut to "Z".
      {"section E's rounds cut", true, sections.substr(0, sections.size() - 3) + "1",
       ConfigTail::kReadAsFar, ConfigFound::kMissing, sup::kInputPastEnd, 91, ""},
      {"the city cut, checked", true, sections + "X", ConfigTail::kMustRead, ConfigFound::kMissing,
       sup::kInputPastEnd, 94, ""},
      {"the city cut, read as far", true, sections + "X", ConfigTail::kReadAsFar,
       ConfigFound::kSectionsOnly, 0, 0, "ROMA"},
      {"the start date cut, checked", true, sections + "X\r\nY\r\nZ", ConfigTail::kMustRead,
       ConfigFound::kMissing, sup::kInputPastEnd, 94, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    // Without the file the read reports kMissing as an ordinary result and throws nothing.
    if (c.present) run.WriteFile("T1.CFG", c.text);
    Body(run, [&] {
      Config config;
      config.city = "ROMA";
      try {
        EXPECT_EQ(common::LoadSectionConfig("T1", config, c.tail), c.found);
        // Reached only when nothing was thrown, so a row that expects an error fails here if the
        // read lets the file through. The opposite slip, an error where none was expected, fails
        // in the handler against code 0.
        EXPECT_EQ(c.error_code, 0);
      } catch (const sup::Error& error) {
        EXPECT_EQ(error.code(), c.error_code);
        EXPECT_EQ(error.line(), c.error_step);
        return;
      }
      // Nothing half read stays open: the next read opens the file again.
      if (c.present) {
        EXPECT_NO_THROW(sup::OpenFile("T1.CFG", sup::FileMode::kInput, 3));
      }
      EXPECT_EQ(config.city, c.city);
    });
  }
}

TEST(TournamentFiles, SectionRoundTripIsByteIdentical) {
  ProgramRun run;
  run.WriteFile("T1.CFG", kConfig);
  const std::string paired =
      "\"OPEN-SV\",8,1,4\r\n1\r\n2\r\n3\r\n4\r\n"
      "\"ROSSI MARIO              TO CM002B2\"\r\n\"BIANCHI LUCA             MI 1N001N0\"\r\n"
      "\"VERDI ANNA               RM 2N004B1\"\r\n\"NERI PAOLO               NA --003N1\"\r\n";
  run.WriteFile("T1.B", paired);
  run.WriteFile("T1.BEL", "1850,30\r\n1700,20\r\n0,0\r\n1500,30\r\n");
  run.WriteFile("T1.BFI", "\"\"\r\n\"2100\"\r\n\"0\"\r\n\"\"\r\n");
  Body(run, [] {
    Section section;
    // Round 1 has been paired, so registration refuses the section. The refusal comes with the
    // section filled, and the rest of the test depends on that.
    EXPECT_EQ(Load(LoadConfig(), 'B', section, /*keep_pairing=*/true),
              common::SectionLoad::kRefused);
    EXPECT_EQ(section.count, 4);
    EXPECT_EQ(section.national[2], 0);  // international rating 2100: no national change
    EXPECT_EQ(section.k_factor[2], 0);
    section.national[2] = 1700;
    section.k_factor[2] = 20;
    common::SaveSection("T1", section);
  });
  EXPECT_EQ(run.ReadFile("T1.B"), paired);
  EXPECT_EQ(run.ReadFile("T1.BEL"), "1850,30\r\n1700,20\r\n0,0\r\n1500,30\r\n");
  EXPECT_EQ(run.ReadFile("T1.BFI"), "\"\"\r\n\"2100\"\r\n\"0\"\r\n\"\"\r\n");
}

TEST(TournamentFiles, LastFillerDroppedAndConfiguredRoundsWritten) {
  ProgramRun run;
  run.WriteFile("T1.CFG", kConfig);
  run.WriteFile("T1.A",
                "\"OPEN\",9,0,3\r\n\"ROSSI MARIO              TO CM\"\r\n"
                "\"BIANCHI LUCA             MI 1N\"\r\n\"ZZ.ASSENTE--------------------\"\r\n");
  run.WriteFile("T1.AEL", "1800,30\r\n1801,30\r\n0,0\r\n");
  run.WriteFile("T1.AFI", "\"\"\r\n\"\"\r\n\"\"\r\n");
  Body(run, [] {
    Section section;
    EXPECT_EQ(Load(LoadConfig(), 'A', section), common::SectionLoad::kLoaded);
    EXPECT_EQ(section.count, 2);
    // The header says 9 rounds, but the configuration gives section A 7. The configured number
    // wins in memory and is what the save writes to the header.
    EXPECT_EQ(section.planned_rounds, 7);
    common::SaveSection("T1", section);
  });
  EXPECT_EQ(run.ReadFile("T1.A"),
            "\"OPEN\",7,0,2\r\n\"ROSSI MARIO              TO CM\"\r\n"
            "\"BIANCHI LUCA             MI 1N\"\r\n");
  EXPECT_EQ(run.ReadFile("T1.AEL"), "1800,30\r\n1801,30\r\n");
}

TEST(TournamentFiles, AverageRating) {
  ProgramRun run;
  run.WriteFile("T1.CFG", kConfig);
  const std::string three = "\"OPEN\",8,0,3\r\n\"A\"\r\n\"B\"\r\n\"C\"\r\n";
  // Both sections get the same records and ratings, so the different averages below come from the
  // section letter alone.
  for (const char* s : {"A", "D"}) {
    run.WriteFile(std::string("T1.") + s, three);
    run.WriteFile(std::string("T1.") + s + "EL", "1800,30\r\n1801,30\r\n0,0\r\n");
  }
  Body(run, [] {
    Section section;
    Load(LoadConfig(), 'A', section);
    // The player rated 0 counts in the divisor: 1800 + 1801 + 0 over 3 is 1200.33, cut to 1200.
    // Over the two rated players it would be 1800.
    EXPECT_FLOAT_EQ(section.average, 1200);  // 3601 / 3, fraction cut
    // The same Section is loaded again, so the 0 also shows that the 1200 of section A does not
    // linger.
    Load(LoadConfig(), 'D', section);
    EXPECT_FLOAT_EQ(section.average, 0);
  });
}

TEST(TournamentFiles, InternationalRatingZeroesNationalInSectionsAToD) {
  struct Case {
    char section;
    const char* international;
    int national;  // after the load
  };
  // The limit is 1400 itself: "1400" clears the national rating and "1399" keeps 1650. An empty
  // text, "0" and " 980" with its leading blank stay below it. Section E keeps 1650 even beside an
  // international 2000.
  const Case cases[] = {{'B', "1400", 0},   {'B', "1399", 1650}, {'B', "", 1650},
                        {'B', "0", 1650},   {'B', " 980", 1650}, {'D', "2000", 0},
                        {'E', "2000", 1650}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("T1.CFG", kConfig);
    const std::string s(1, c.section);
    run.WriteFile("T1." + s, "\"OPEN\",8,0,1\r\n\"ROSSI MARIO              TO 1N\"\r\n");
    run.WriteFile("T1." + s + "EL", "1650,30\r\n");
    run.WriteFile("T1." + s + "FI", std::string("\"") + c.international + "\"\r\n");
    Body(run, [&] {
      Config config = LoadConfig();
      // Section E is named "--" in the file and would be refused unread, so the E case needs a
      // real name in memory.
      config.names[5] = "ESORDIENTI";
      Section section;
      Load(config, c.section, section);
      EXPECT_EQ(section.national[1], c.national) << c.section << " " << c.international;
      // The K factor goes with the rating: 30 stays beside 1650, and both become 0 together.
      EXPECT_EQ(section.k_factor[1], c.national ? 30 : 0);
      common::SaveSection("T1", section);
    });
    // Section E never has its international file read or rewritten.
    if (c.section == 'E') {
      EXPECT_EQ(run.ReadFile("T1.EFI"), "\"2000\"\r\n");
    }
  }
}

TEST(TournamentFiles, MissingOrShortRatingFilesLeaveTheSectionUnrated) {
  ProgramRun run;
  run.WriteFile("T1.CFG", kConfig);
  run.WriteFile("T1.A", "\"OPEN\",8,0,2\r\n\"A\"\r\n\"B\"\r\n");
  run.WriteFile("T1.AEL", "1800,30\r\n1700,20\r\n");
  run.WriteFile("T1.AFI", "\"2100\"\r\n\"2050\"\r\n");
  run.WriteFile("T1.B", "\"OPEN\",8,0,2\r\n\"C\"\r\n\"D\"\r\n");  // no rating files
  run.WriteFile("T1.C", "\"OPEN\",8,0,2\r\n\"E\"\r\n\"F\"\r\n");
  run.WriteFile("T1.CEL", "1500,30\r\n1400,30\r\n");
  run.WriteFile("T1.CFI", "\"1450\"\r\n");  // short
  Body(run, [] {
    // One Section serves the three loads in turn, so whatever a load fails to reset shows up in
    // the next. After A has left "2100" in place, B without rating files must give empty texts and
    // a rating of 0.
    Section section;
    Load(LoadConfig(), 'A', section);
    EXPECT_EQ(section.international[1], "2100");
    Load(LoadConfig(), 'B', section);
    EXPECT_EQ(section.national[1], 0);
    EXPECT_EQ(section.international[1], "");
    EXPECT_EQ(section.international[2], "");
    Load(LoadConfig(), 'C', section);
    EXPECT_EQ(section.national[1], 0);  // 1450
    // The short file holds one text for two players. Player 1 has 1450 and loses the national
    // rating, while player 2 has no text and keeps 1400; the limit of 1400 is applied to the
    // international rating, not to this one.
    EXPECT_EQ(section.national[2], 1400);
    EXPECT_EQ(section.international[2], "");
  });
  // The missing international file of B was written at once.
  EXPECT_EQ(run.ReadFile("T1.BFI"), "\"\"\r\n\"\"\r\n");
}

TEST(TournamentFiles, AKeptPairingListAndItsRoundMustFitTheirTables) {
  // A program that keeps the list indexes the records with it; one that only refuses a paired
  // section reads past it.
  const std::string records = "\"A\"\r\n\"B\"\r\n";
  struct Case {
    const char* what;
    std::string file;
    bool keep_pairing;
    int code;  // 0: loaded
    int step;
  };
  // With two records a kept entry must be 1 or 2, so 3 and 0 both stop at step 3410. Round 11 is
  // the last that fits, and 12 stops earlier, at step 3405. The same entry 3 and round 12 pass
  // when the list is not kept.
  const Case cases[] = {
      {"entry beyond the records, kept", "\"OPEN\",8,1,2\r\n1\r\n3\r\n" + records, true, 9, 3410},
      {"entry beyond the records, read past", "\"OPEN\",8,1,2\r\n1\r\n3\r\n" + records, false, 0,
       0},
      {"entry 0, kept", "\"OPEN\",8,1,2\r\n0\r\n2\r\n" + records, true, 9, 3410},
      {"entries at both ends, kept", "\"OPEN\",8,1,2\r\n2\r\n1\r\n" + records, true, 0, 0},
      {"round 11, kept", "\"OPEN\",8,11,2\r\n1\r\n2\r\n" + records, true, 0, 0},
      {"round beyond 11, kept", "\"OPEN\",8,12,2\r\n1\r\n2\r\n" + records, true, 9, 3405},
      {"round beyond 11, read past", "\"OPEN\",8,12,2\r\n1\r\n2\r\n" + records, false, 0, 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("T1.CFG", kConfig).WriteFile("T1.A", c.file);
    Body(run, [&] {
      Section section;
      // Both stay 0 when the load returns, which is how the table marks a row without an error.
      int code = 0, step = 0;
      try {
        EXPECT_EQ(Load(LoadConfig(), 'A', section, c.keep_pairing), common::SectionLoad::kRefused)
            << c.what;
        // The records follow the pairing list in the file, so finding "B" in its place shows that
        // both list lines were consumed, also when they were not kept.
        EXPECT_EQ(section.records[2], "B") << c.what;
      } catch (const sup::Error& e) {
        code = e.code();
        step = e.line();
      }
      EXPECT_EQ(code, c.code) << c.what;
      EXPECT_EQ(step, c.step) << c.what;
    });
  }
}

TEST(TournamentFiles, RefusalsAndBadCounts) {
  ProgramRun run;
  run.WriteFile("T1.CFG", kConfig);
  run.WriteFile("T1.A", "\"OPEN\",8,0,300\r\n");
  Body(run, [] {
    Section section;
    // "--": refused, nothing opened
    EXPECT_EQ(Load(LoadConfig(), 'E', section), common::SectionLoad::kRefused);
    EXPECT_EQ(section.count, 0);
    try {
      Load(LoadConfig(), 'A', section);
      ADD_FAILURE() << "a count above 254 must stop the load";
    } catch (const sup::Error& e) {
      EXPECT_EQ(e.code(), 9);
      EXPECT_EQ(e.line(), 3405);
    }
    try {
      // Section B has a real name in the configuration but no file, so the load gets as far as
      // opening it and stops with error 53, file not found, at step 3402.
      Load(LoadConfig(), 'B', section);
      ADD_FAILURE();
    } catch (const sup::Error& e) {
      EXPECT_EQ(e.code(), 53);
      EXPECT_EQ(e.line(), 3402);
    }
  });
}

// A peek at a header, refused or not, leaves the section file a screen holds open as it was:
// the next line of T1.B is still read after each.
TEST(TournamentFiles, APeekAtAHeaderLeavesTheScreensFileOpen) {
  struct Case {
    const char* what;
    const char* header;  // T1.A
    std::optional<common::SectionHeader> peeked;
  };
  // A peek gives the planned rounds and the record count, here 4 and 6. The current round 3 is not
  // part of the result but is still checked: 12 is above the limit of 11, as 255 records are above
  // 254, and both give an empty result, not an error.
  const Case cases[] = {
      {"a sound header", "\"OPEN\",4,3,6\r\n", common::SectionHeader{4, 6}},
      {"a current round beyond the tables", "\"OPEN\",4,12,6\r\n", std::nullopt},
      {"a record count beyond the tables", "\"OPEN\",4,3,255\r\n", std::nullopt},
      {"a header cut short", "\"OPEN\",4", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.WriteFile("T1.A", c.header).WriteFile("T1.B", "\"ONE\"\r\n\"TWO\"\r\n");
    Body(run, [&c] {
      // T1.B is held under the section file number with one of its two lines read. A peek that
      // reused or closed that number would lose the place, and "TWO" could not be read afterwards.
      sup::OpenFile("T1.B", sup::FileMode::kInput, common::kSectionFileNumber);
      EXPECT_EQ(sup::ReadField(common::kSectionFileNumber), "ONE");
      const std::optional<common::SectionHeader> peeked = common::PeekSectionHeader("T1", 'A');
      EXPECT_EQ(peeked.has_value(), c.peeked.has_value());
      // A failed EXPECT does not stop the test, so both values are tested again before they are
      // dereferenced.
      if (peeked && c.peeked) {
        EXPECT_EQ(peeked->planned_rounds, c.peeked->planned_rounds);
        EXPECT_EQ(peeked->count, c.peeked->count);
      }
      EXPECT_EQ(sup::ReadField(common::kSectionFileNumber), "TWO");
      sup::CloseFile(common::kSectionFileNumber);
    });
    // Confirms that the run ended normally, so a case cannot pass because an error cut its body
    // short before the checks.
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
  }
}

TEST(TournamentFiles, EmptySectionIsTheHeaderAlone) {
  ProgramRun run;
  Body(run, [] {
    Section section;
    section.letter = 'C';
    section.title = "FESTIVAL";
    section.planned_rounds = 8;
    // Round 1 would call for a pairing list, but the count is left at 0, so there is nothing to
    // write after the header.
    section.current_round = 1;
    common::SaveSection("T1", section);
  });
  EXPECT_EQ(run.ReadFile("T1.C"), "\"FESTIVAL\",8,1,0\r\n");
  EXPECT_FALSE(run.HasFile("T1.CEL"));
  EXPECT_FALSE(run.HasFile("T1.CFI"));
}

// The one writer of the section file, in each form, from a section that keeps a pairing list
// in memory whatever its round: the list goes in only once a round has been made, as the load
// reads it, and what is written loads back as it was.
TEST(TournamentFiles, TheSectionFileHoldsThePairingListOnceARoundIsMade) {
  using common::SectionFileForm;
  const std::string rossi = "ROSSI MARIO              TO CM002B2";
  const std::string bianchi = "BIANCHI LUCA             MI 1N001N0";
  const std::string whole = "\"" + rossi + "\"\r\n\"" + bianchi + "\"\r\n";
  // The first 30 characters are the fixed head: 25 for the name, 3 for the place and 2 for the
  // category. What is cut off is the 5-character groups, such as 002B2.
  const std::string heads =
      "\"" + rossi.substr(0, 30) + "\"\r\n\"" + bianchi.substr(0, 30) + "\"\r\n";
  struct Case {
    const char* what;
    int current_round, count;
    SectionFileForm form;
    std::string bytes;
  };
  const Case cases[] = {
      {"paired, whole", 1, 2, SectionFileForm::kFull, "\"OPEN\",7,1,2\r\n2\r\n1\r\n" + whole},
      {"round 0, whole", 0, 2, SectionFileForm::kFull, "\"OPEN\",7,0,2\r\n" + whole},
      {"round 0, heads", 0, 2, SectionFileForm::kRecordHeads, "\"OPEN\",7,0,2\r\n" + heads},
      {"paired, no records", 1, 0, SectionFileForm::kFull, "\"OPEN\",7,1,0\r\n"},
      {"round 0, no records", 0, 0, SectionFileForm::kFull, "\"OPEN\",7,0,0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Body(run, [&c, &rossi, &bianchi] {
      auto section = std::make_unique<Section>();
      section->letter = 'A';
      section->title = "OPEN";
      section->planned_rounds = 7;
      section->current_round = c.current_round;
      // The records and the list are filled for two players whatever the count, so the rows with
      // count 0 show that the writer goes by the count and not by what the tables hold.
      section->count = c.count;
      section->records[1] = rossi;
      section->records[2] = bianchi;
      section->pairing[1] = 2;
      section->pairing[2] = 1;
      common::WriteSectionFile("T1", *section, c.form);
      // The heads form drops the round groups, so its records could not compare equal with those
      // in memory. This leaves the body only; the checks on the bytes after it still run.
      if (c.form != SectionFileForm::kFull) return;
      auto read = std::make_unique<Section>();
      // Under the default rules a paired section loads as kLoaded, unlike under the registration
      // rules used by Load above, and its list is kept for the comparison below.
      EXPECT_EQ(common::LoadSectionFile("T1", Config{}, 'A', *read, {}),
                common::SectionLoad::kLoaded);
      EXPECT_EQ(read->current_round, c.current_round);
      // An ASSERT, since a wrong count would make the loop compare entries that were not read. It
      // leaves the body only.
      ASSERT_EQ(read->count, c.count);
      for (int k = 1; k <= c.count; ++k) {
        EXPECT_EQ(read->records[k], section->records[k]);
        if (c.current_round != 0) {
          EXPECT_EQ(read->pairing[k], section->pairing[k]);
        }
      }
    });
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
    EXPECT_EQ(run.ReadFile("T1.A"), c.bytes);
    // WriteSectionFile writes the section file alone; the rating files belong to SaveSection.
    EXPECT_FALSE(run.HasFile("T1.AEL"));
  }
}

TEST(TournamentFiles, CurrentTournamentCode) {
  struct Case {
    const char* file;
    bool valid;
  };
  for (Case c : {Case{"\"X1\"\r\n", true}, Case{"\"../X\"\r\n", false}, Case{"\"..\"\r\n", false},
                 Case{"\"A\\B\"\r\n", false}, Case{"\"ABCDEFGH\"\r\n", false},
                 Case{"\"-X\"\r\n", false}, Case{"\"\"\r\n", false}}) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", c.file);
    Body(run, [&] {
      // A refused code must leave the caller's text untouched, so it starts with a value that no
      // row contains.
      std::string code = "OLD";
      EXPECT_EQ(common::LoadTournamentCode(&code), c.valid) << c.file;
      EXPECT_EQ(code, c.valid ? "X1" : "OLD");
      if (c.valid) common::SaveTournamentCode("T7");
    });
    // The save was made only in the valid row. T7 then replaces X1, in quotes and with a line end.
    if (c.valid) {
      EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"T7\"\r\n");
    }
  }
}

TEST(PlayerRecord, FieldsAndGroups) {
  EXPECT_EQ(common::CategoryColumn(""), "--");
  EXPECT_EQ(common::CategoryColumn("M"), "-M");
  EXPECT_EQ(common::CategoryColumn("CM"), "CM");
  EXPECT_EQ(common::OpponentText(7), "007");
  EXPECT_EQ(common::OpponentText(254), "254");
  EXPECT_EQ(common::RecordLength(0), 30);
  // A head of 30 and 5 for each round: 30 + 11 * 5 = 85, with 11 the highest round the tables
  // take.
  EXPECT_EQ(common::RecordLength(11), 85);
  // The name is padded to 25, the place cut to 3 and the category brought to 2 with a dash, 30 in
  // all. The numbered dummy below is padded to the same 30: 12 characters and 18 blanks.
  EXPECT_EQ(common::RecordHead("ROSSI MARIO", "TORINO", "M"), "ROSSI MARIO              TOR-M");
  EXPECT_EQ(common::NumberedDummy("ZX.ASSENTE", 7), "ZX.ASSENTE 7" + std::string(18, ' '));
  EXPECT_EQ(common::CategoryRank("GM"), 10);
  EXPECT_EQ(common::CategoryRank("AM"), 1);
  EXPECT_EQ(common::CategoryRank("ES"), 0);
  // Group 1 takes offsets 30 to 34 and group 2 starts at 35. The record is 39 long, so group 2 has
  // its opponent 005 and its N but no result yet, which reads as a blank.
  const std::string record = "ROSSI MARIO              TO CM012B2005N";
  auto g1 = common::GroupOf(record, 1);
  EXPECT_EQ(g1.opponent, 12);
  EXPECT_EQ(g1.kind, 'B');
  EXPECT_EQ(g1.result, '2');
  auto g2 = common::GroupOf(record, 2);  // result still missing
  EXPECT_EQ(g2.opponent, 5);
  EXPECT_EQ(g2.result, ' ');
  EXPECT_EQ(common::GroupOf(record, 3).opponent, 0);  // past the end: no group
  EXPECT_EQ(common::GroupOf("SHORT", 1).opponent, 0);
  // The added "2" completes group 2, so that 003NS starts at offset 40, where group 3 belongs.
  // Without it the third group would be read one character off.
  EXPECT_EQ(common::RecordScore(record + "2" + "003NS", 3, 2), 6);
  EXPECT_TRUE(common::IsDummy(common::kFillerDummy));
  EXPECT_TRUE(common::IsDummy("ZX.ASSENTE 3"));
  // A name that merely starts with Z is a real player.
  EXPECT_FALSE(common::IsDummy("ZAMBONI"));
  // Month-day-year goes in, and day-month with a two-digit year comes out.
  EXPECT_EQ(common::MakeDateText("03-14-2011"), "14-03-11");
  EXPECT_EQ(common::CleanTypedCode("A.B/C*D"), "A-B-C-D");
}

}  // namespace
