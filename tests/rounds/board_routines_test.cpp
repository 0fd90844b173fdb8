// The board routines that the programs taking results share: result texts and result keys.
#include "common/screens/board_routines.h"

#include <gtest/gtest.h>

#include "harness/program_run.h"

namespace {

// Checks the routines that turn a board's two records into a result text and a typed key into a
// result. Both work in doubled points, 2 for a win and 1 for a draw. The text tests pass plain
// strings, while the key tests need a ProgramRun to supply the keys and the screen.
TEST(BoardRoutines, ResultTexts) {
  struct Case {
    const char* white;  // the last round group of each record
    const char* black;
    int adjourned_points;
    const char* text;
    int white_points;
  };
  // Equal halves give " X " but a half against nothing gives ".5-0". The letters F, G, A and R add
  // a final "F", except on an adjourned game, where White's points come from the rules: 2 or 1
  // here.
  const Case cases[] = {
      {"002B2", "001N0", 2, "1-0", 2},  {"002B0", "001N2", 2, "0-1", 0},
      {"002B1", "001N1", 2, " X ", 1},  {"002B0", "001N0", 2, "0-0", 0},
      {"002B1", "001N0", 2, ".5-0", 1}, {"002B0", "001N1", 2, "0-.5", 0},
      {"002F2", "001G0", 2, "1-0F", 2}, {"002F1", "001G1", 2, " X F", 1},
      {"002A2", "001R0", 2, "1-0F", 2}, {"002R0", "001R0", 2, "0-0F", 0},
      {"002BS", "001NS", 2, " S ", 2},  {"002FS", "001GS", 1, " S ", 1},
  };
  for (const Case& c : cases) {
    common::BoardResultRules rules;
    rules.adjourned_points = c.adjourned_points;
    // Round 0 selects the last group. The 30 filling characters take the place of the fields
    // before the groups, so round 1 starts right after them.
    common::BoardResult result = common::BoardResultText(std::string(30, 'x') + c.white,
                                                         std::string(30, 'x') + c.black, 0, rules);
    EXPECT_EQ(result.text, c.text) << c.white;
    EXPECT_EQ(result.white_points, c.white_points) << c.white;
    // The same board read as round 1 of longer records.
    EXPECT_EQ(common::BoardResultText(std::string(30, 'x') + c.white + "003B",
                                      std::string(30, 'x') + c.black + "004N", 1, rules)
                  .text,
              c.text)
        << c.white;
  }
}

TEST(BoardRoutines, ResultKeys) {
  using common::ResultKey;
  struct Case {
    const char* keys;
    common::ResultKeyRules rules;
    ResultKey::Kind kind;
    char white, black;
    bool forfeit;
  };
  // By default "s" and "f" are accepted; with both switched off, "sf1" passes over them and "1"
  // decides. In "qf7f1" the second "f" leaves the forfeit set, and in "f\r" leaving drops it.
  const Case cases[] = {
      {"1", {}, ResultKey::kResult, '2', '0', false},
      {"0", {}, ResultKey::kResult, '0', '2', false},
      {"x", {}, ResultKey::kResult, '1', '1', false},
      {"z", {}, ResultKey::kResult, '0', '0', false},
      {"z",
       {.double_zero = 'Z', .adjourned_key = true, .forfeit_key = true},
       ResultKey::kResult,
       'Z',
       'Z',
       false},
      {"!", {}, ResultKey::kResult, '1', '0', false},
      {"?", {}, ResultKey::kResult, '0', '1', false},
      {"s", {}, ResultKey::kAdjourned, ' ', ' ', false},
      {"qf7f1", {}, ResultKey::kResult, '2', '0', true},
      {"f\r", {}, ResultKey::kExit, ' ', ' ', false},
      {"sf1",
       {.double_zero = '0', .adjourned_key = false, .forfeit_key = false},
       ResultKey::kResult,
       '2',
       '0',
       false},
  };
  for (const Case& c : cases) {
    harness::ProgramRun run;
    ResultKey key;
    // The keys of the script reach the decoder just while a program runs, so it is called from a
    // lambda that hands its result out through the captured key.
    run.Run(
        [&] {
          common::InputState in;
          key = common::DecodeResultKey(in, c.rules);
          return 0;
        },
        sup::KeyScript().Type(c.keys));
    EXPECT_EQ(key.kind, c.kind) << c.keys;
    EXPECT_EQ(key.white, c.white) << c.keys;
    EXPECT_EQ(key.black, c.black) << c.keys;
    EXPECT_EQ(key.forfeit, c.forfeit) << c.keys;
    // Each "F" shows its mark; keys that decide nothing are ignored.
    size_t marks = 0;
    // "qf7f1" must show "-FORF." twice and "sf1" nothing, since its rules switch the key off.
    for (const char* k = c.keys; *k; ++k) marks += (*k == 'f' && c.rules.forfeit_key);
    EXPECT_EQ(run.RowTrimmed(1), [&] {
      std::string row;
      for (size_t i = 0; i < marks; ++i) row += "-FORF.";
      return row;
    }()) << c.keys;
  }
}

}  // namespace
