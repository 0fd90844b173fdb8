// The tournament codes taken from files: the shared check, and the listing read one name a line.
#include <gtest/gtest.h>

#include "common/files/tournament.h"
#include "harness/program_run.h"
#include "support/support.h"

namespace {

TEST(TournamentCode, Check) {
  struct Case {
    const char* what;
    std::string code;
    bool valid;
  };
  const Case cases[] = {
      {"plain", "OPEN26", true},
      {"seven bytes", "ABCDEFG", true},
      {"eight bytes", "ABCDEFGH", false},
      {"a blank inside", "A B", false},
      {"a trailing blank", "AB ", false},
      {"a tab", "A\tB", false},
      {"a quote", "A\"B", false},
      {"a comma is a plain byte", "A,B", true},
      {"a path", "A/B", false},
      {"a leading dash", "-A", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(common::IsValidTournamentCode(c.code), c.valid) << c.what;
}

// What the folder listing holds for odd file names: each line is one name, never fields.
TEST(TournamentCode, ListingOneNameALine) {
  harness::ProgramRun run;
  for (const char* name : {"T1.A", "\"Q\"X.A", "A,B.a", "LINE\nBREAK.A", "A B.A", "ZZ.A"})
    run.WriteFile(name, "\"OPEN\",8,0,0\r\n");
  run.WriteFile("LISTA",
                "T1.A\r\n\"Q\"X.A\r\nA,B.a\r\nLINE\r\nBREAK.A\r\nA B.A\r\nOPEN.CFG\r\n.A\r\nZZ.A");
  std::vector<std::string> codes;
  run.Run([&] {
    sup::InstallHandler();
    sup::OpenFile("LISTA", sup::FileMode::kInput, 1);
    codes = common::ReadTournamentCodes(1);
    sup::CloseFile(1);
    return 0;
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"T1", "A,B", "ZZ"}));
}

}  // namespace
