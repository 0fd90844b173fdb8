// The rating files' reader and writers: what a missing or short file does under each rule, the
// step in force when it raises, and the bytes written.
#include "common/files/rating_files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/files/member_codes.h"
#include "harness/program_run.h"
#include "support/test_hooks.h"

namespace {

using common::RatingFileRules;
using common::Section;
using harness::ProgramRun;

constexpr RatingFileRules kSteps{.open_step = 3500, .read_step = 3505, .close_step = 3520};

struct Outcome {
  bool found = false;  // false too when the read raised
  int error = 0;       // 0: none raised
  int step = 0;        // in force at the end or at the error
  Section section;
};

// Loads a three-player section A's national file (absent when `file` is null) under `rules`.
Outcome ReadNational(const char* file, RatingFileRules rules) {
  ProgramRun run;
  if (file != nullptr) run.WriteFile("T1.AEL", file);
  Outcome out;
  out.section.letter = 'A';
  out.section.count = 3;
  out.section.national = {0, 9, 9, 9};
  run.Run([&] {
    sup::InstallHandler(true);
    try {
      out.found = common::ReadNationalRatings("T1", out.section, rules);
    } catch (const sup::Error& e) {
      out.error = e.code();
    }
    out.step = sup::CurrentStep();
    return 0;
  });
  return out;
}

TEST(RatingFiles, MissingAndShortFilesFollowTheRules) {
  RatingFileRules must = kSteps, ends = kSteps;
  must.must_exist = true;
  ends.short_ends = true;
  struct Case {
    const char* what;
    const char* file;
    RatingFileRules rules;
    bool found;
    int error;
    int step;
    std::array<int, 4> national;
  };
  const Case cases[] = {
      {"whole file", "1800,30\r\n1700,20\r\n0,0\r\n", kSteps, true, 0, 3520, {0, 1800, 1700, 0}},
      {"missing, reported", nullptr, kSteps, false, 0, 3500, {0, 9, 9, 9}},
      {"missing, must exist", nullptr, must, false, 53, 3500, {0, 9, 9, 9}},
      {"short, raises", "1800,30\r\n", kSteps, false, 62, 3505, {0, 1800, 9, 9}},
      {"short, ends there", "1800,30\r\n", ends, true, 0, 3520, {0, 1800, 9, 9}},
      {"empty, ends there", "", ends, true, 0, 3520, {0, 9, 9, 9}},
      // The K of 20 cut to 2: never taken, nor saved so.
      {"a last line cut short raises",
       "1800,30\r\n1700,20\r\n1650,2",
       kSteps,
       false,
       62,
       3505,
       {0, 1800, 1700, 1650}},
      {"a last line cut short raises where a short file ends",
       "1800,30\r\n1700,2",
       ends,
       false,
       62,
       3505,
       {0, 1800, 1700, 9}},
      {"a last line without its LF",
       "1800,30\r\n1700,20\r\n1650,20\r",
       kSteps,
       true,
       0,
       3520,
       {0, 1800, 1700, 1650}},
      {"beyond a short number raises",
       "1799.5,30\r\n-40000,0\r\n1,2\r\n",
       kSteps,
       false,
       6,
       3505,
       {0, 1800, 9, 9}},
  };
  for (const Case& c : cases) {
    const Outcome out = ReadNational(c.file, c.rules);
    EXPECT_EQ(out.found, c.found) << c.what;
    EXPECT_EQ(out.error, c.error) << c.what;
    EXPECT_EQ(out.step, c.step) << c.what;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(out.section.national[i], c.national[i]) << c.what;
  }
}

TEST(RatingFiles, TextsAsWrittenAndInternationalUnquoted) {
  ProgramRun run;
  run.WriteFile("T1.BEL", "1850,20\r\n 0 , 0\r\n");
  run.WriteFile("T1.BFI", "\"2105\"\r\n\"\"\r\n");
  run.Run([&] {
    sup::InstallHandler(true);
    Section s;
    s.letter = 'B';
    s.count = 2;
    std::array<std::string, common::kMaxRecords + 1> texts;
    EXPECT_TRUE(common::ReadNationalTexts("T1", s, {.open_step = 3470}, texts));
    EXPECT_EQ(texts[1], "1850");
    EXPECT_EQ(texts[2], "0");
    EXPECT_TRUE(common::ReadInternationalRatings("T1", s, {.open_step = 3480}));
    EXPECT_EQ(s.international[1], "2105");
    EXPECT_EQ(s.international[2], "");
    // Written back as they were read, a line per player.
    s.national[1] = 1850;
    s.k_factor[1] = 20;
    common::WriteNationalRatings("T2", s, 4000, 4010);
    common::WriteInternationalRatings("T2", s, 4000, 4010);
    EXPECT_EQ(sup::CurrentStep(), 4010);
    return 0;
  });
  EXPECT_EQ(run.ReadFile("T2.BEL"), "1850,20\r\n0,0\r\n");
  EXPECT_EQ(run.ReadFile("T2.BFI"), "\"2105\"\r\n\"\"\r\n");
}

// The international rating "2105" cut to "21" and a member code cut short are not what was
// written: the first is error 62 at the read, the second no code, as past a short file's end.
TEST(RatingFiles, ALastLineCutShortIsNeverTakenForAWholeOne) {
  ProgramRun run;
  run.WriteFile("T1.AFI", "\"2310\"\r\n\"21");
  run.WriteFile("T1.AID", "\"1234567ROSSI MARIO    \"\r\n\"76543");
  int error = 0, step = 0;
  Section s;
  common::MemberCodes codes;
  run.Run([&] {
    sup::InstallHandler(true);
    s.letter = 'A';
    s.count = 3;
    try {
      common::ReadInternationalRatings("T1", s, {.open_step = 3500, .read_step = 3510});
    } catch (const sup::Error& e) {
      error = e.code();
      step = e.line();
    }
    sup::CloseAllFiles();
    EXPECT_TRUE(common::ReadMemberCodes("T1", s, codes, 1));
    return 0;
  });
  EXPECT_EQ(error, sup::kInputPastEnd);
  EXPECT_EQ(step, 3510);
  EXPECT_EQ(codes[1], "1234567");
  EXPECT_EQ(codes[2], "");
  EXPECT_EQ(codes[3], "");
}

// A read that fails once the file is open (a disk's fault) is that error at the step in force,
// never the end of a short file: the players after it would have their codes written anew as
// unknown.
TEST(RatingFiles, AMemberCodeReadThatFailsAfterTheOpenIsItsError) {
  for (const bool fault : {false, true}) {
    ProgramRun run;
    run.WriteFile("T1.AID", "\"1234567ROSSI MARIO    \"\r\n\"7654321BIANCHI LUCA   \"\r\n");
    int error = 0, step = 0;
    bool found = false;
    common::MemberCodes codes;
    run.Run([&] {
      sup::InstallHandler(true);
      Section s;
      s.letter = 'A';
      s.count = 2;
      sup::SetStep(3511);
      if (fault) sup::detail::SetReadFault("T1.AID", EIO);
      try {
        found = common::ReadMemberCodes("T1", s, codes, 1);
      } catch (const sup::Error& e) {
        error = e.code();
        step = e.line();
      }
      sup::detail::SetReadFault("", 0);
      sup::CloseAllFiles();
      return 0;
    });
    EXPECT_EQ(found, !fault) << fault;
    EXPECT_EQ(error, fault ? sup::kPathFileAccess : 0) << fault;
    EXPECT_EQ(step, fault ? 3511 : 0) << fault;
    EXPECT_EQ(codes[2], fault ? "" : "7654321") << fault;
  }
}

}  // namespace
