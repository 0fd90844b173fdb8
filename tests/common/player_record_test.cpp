// The player record read and written through its model: head fields, round groups in every
// state a record can end in, and the writes the programs make.
#include "common/files/player_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using common::GroupHeld;
using common::RecordView;
using common::RecordWriter;

// Name in 25 columns, province in 3, category in 2.
const std::string kHead = std::string("ROSSI MARIO") + std::string(14, ' ') + "TO 1N";

// Fields come back at their full width with the padding blanks still on, so a caller that compares
// or prints a name must allow for 25 columns. A record too short for a field gives whatever part
// of it is there, down to the empty string.
TEST(PlayerRecord, HeadFieldsOfWholeAndShortRecords) {
  // The expected values here and below count columns from a head of exactly 30 characters, 25 + 3
  // + 2; with another length the comparisons would mean nothing, so the test stops here.
  ASSERT_EQ(kHead.size(), 30u);
  const std::string bytes = kHead + "007B2";
  const RecordView whole(bytes);
  EXPECT_EQ(whole.Name(), "ROSSI MARIO" + std::string(14, ' '));
  EXPECT_EQ(whole.Province(), "TO ");
  EXPECT_EQ(whole.Category(), "1N");
  EXPECT_EQ(whole.NameProvince(), "ROSSI MARIO" + std::string(14, ' ') + "TO ");
  EXPECT_EQ(whole.Head(), kHead);

  // 26 characters hold the 25 of the name and one of the province, hence "T". The category would
  // start at offset 28, past the end, and reads as empty instead of failing.
  const std::string cut = kHead.substr(0, 26);  // ends in the province
  EXPECT_EQ(RecordView(cut).Name().size(), 25u);
  EXPECT_EQ(RecordView(cut).Province(), "T");
  EXPECT_EQ(RecordView(cut).Category(), "");
  EXPECT_EQ(RecordView(cut).Head(), cut);
  EXPECT_EQ(RecordView("").Name(), "");
}

// A group takes five characters: three for the opponent, one for the kind, one for the result.
// Round 2 therefore starts at offset 30 + 5 = 35, and the length of the tail decides its state:
// five or more complete, four awaiting the result, one to three cut, none at all no group.
TEST(PlayerRecord, RoundTwoInEveryStateTheRecordCanEndIn) {
  struct Case {
    const char* what;
    std::string tail;  // after the head and round 1's "007B2"
    GroupHeld held;
    int opponent;
    char kind, result;
    const char *stored_opponent, *stored_kind, *stored_result;
  };
  const Case cases[] = {
      {"complete", "012N1", GroupHeld::kComplete, 12, 'N', '1', "012", "N", "1"},
      {"a later round follows", "012N1003B", GroupHeld::kComplete, 12, 'N', '1', "012", "N", "1"},
      {"awaiting its result", "012N", GroupHeld::kAwaitingResult, 12, 'N', ' ', "012", "N", ""},
      {"cut after the number", "012", GroupHeld::kCut, 0, ' ', ' ', "012", "", ""},
      // What the box tables show of such a group, the pairing reads as no group.
      {"cut inside the number", "01", GroupHeld::kCut, 0, ' ', ' ', "01", "", ""},
      {"ends before the round", "", GroupHeld::kNone, 0, ' ', ' ', "", "", ""},
      {"opponent not three digits", "1 2B0", GroupHeld::kComplete, 0, ' ', ' ', "1 2", "B", "0"},
  };
  for (const Case& c : cases) {
    const std::string bytes = kHead + "007B2" + c.tail;
    const RecordView record(bytes);
    EXPECT_EQ(record.Held(2), c.held) << c.what;
    // A cut or absent group answers no to both questions, so "has no result" must not be taken to
    // mean "awaits one".
    EXPECT_EQ(record.HasResult(2), c.held == GroupHeld::kComplete) << c.what;
    EXPECT_EQ(record.AwaitsResult(2), c.held == GroupHeld::kAwaitingResult) << c.what;
    // Group() gives values to compute with: opponent 0 and blanks when the group can't be used.
    // That includes "1 2B0", which is complete by its length and has a result, yet whose number
    // isn't three digits; HasResult() alone doesn't promise an opponent.
    const common::RoundGroup group = record.Group(2);
    EXPECT_EQ(group.opponent, c.opponent) << c.what;
    EXPECT_EQ(group.kind, c.kind) << c.what;
    EXPECT_EQ(group.result, c.result) << c.what;
    // Stored() gives the characters as they stand, without judging them: "01" stays "01", and a
    // part not reached is empty, where Group() has a blank.
    const common::StoredGroup stored = record.Stored(2);
    EXPECT_EQ(stored.opponent, c.stored_opponent) << c.what;
    EXPECT_EQ(stored.kind, c.stored_kind) << c.what;
    EXPECT_EQ(stored.result, c.stored_result) << c.what;
    // Round 1 is whole whatever follows it.
    EXPECT_EQ(record.Group(1).opponent, 7) << c.what;
    EXPECT_EQ(record.Group(1).result, '2') << c.what;
  }
  // The record must stop right at the round's result. "012N1003B" does hold a result for round 2,
  // but round 3 follows it, so the answer is false.
  for (const auto& [tail, ends] :
       {std::pair{"012N1", true}, std::pair{"012N1003B", false}, std::pair{"012N", false}}) {
    const std::string bytes = kHead + "007B2" + tail;
    EXPECT_EQ(RecordView(bytes).EndsWithResult(2), ends) << tail;
  }
}

// These readers take no round number and count back from the end: the last character is the
// result, the one before it the kind. They don't check where a group begins, so the answers fit a
// group only when the record ends with a complete one.
TEST(PlayerRecord, LatestGroupFromTheLastCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    char kind, result;
    bool withdrawn, withdrawn_at_zero;
  };
  const Case cases[] = {
      {"withdrawn with nothing", kHead + "007R0", 'R', '0', true, true},
      {"withdrawn with a point", kHead + "007R2", 'R', '2', true, false},
      // Awaiting a result, the last two characters are the number's last digit and the kind.
      {"awaiting its result", kHead + "007R", '7', 'R', false, false},
      {"one character", "R", ' ', 'R', false, false},
      {"empty", "", ' ', ' ', false, false},
  };
  for (const Case& c : cases) {
    const RecordView record(c.bytes);
    EXPECT_EQ(record.LatestKind(), c.kind) << c.what;
    EXPECT_EQ(record.LatestResult(), c.result) << c.what;
    EXPECT_EQ(record.IsWithdrawn(), c.withdrawn) << c.what;
    EXPECT_EQ(record.EndsWithdrawnAtZero(), c.withdrawn_at_zero) << c.what;
  }
}

// Round by round the groups give 2, an adjourned S, 1 and nothing yet. S adds 0 unless the second
// argument sets its worth: through round 3 that is 2 + 0 + 1 = 3, or 2 + 2 + 1 = 5 with S worth 2.
TEST(PlayerRecord, ScoreCountsTheResultsHeld) {
  const std::string bytes = kHead + "007B2" + "012NS" + "003B1" + "009N";
  EXPECT_EQ(RecordView(bytes).Score(2), 2);
  EXPECT_EQ(RecordView(bytes).Score(3), 3);
  EXPECT_EQ(RecordView(bytes).Score(3, 2), 5);  // the adjourned game counted
  EXPECT_EQ(RecordView(bytes).Score(4), 3);     // round 4 awaits its result
}

TEST(PlayerRecord, WritesKeepTheColumnsTheyDoNotName) {
  // The 12-letter name plus 16 blanks fills the 28 columns of name and province, so the old
  // province is blanked while the category at offset 28 stays put.
  const std::string blanks16(16, ' ');
  struct Case {
    const char* what;
    std::string start;
    std::function<void(RecordWriter&)> write;
    std::string expected;
  };
  // Writes differ in what they do to later rounds. SetResult(1, '0') changes offset 34 alone and
  // keeps round 2, while ReopenResult(2, 'N') ends the record at the kind, offset 38, and so drops
  // round 3 too. DropGroups pads a short head to 30 columns, but CutAfter never lengthens a
  // record.
  const Case cases[] = {
      {"name and province, groups kept", kHead + "007B2",
       [](RecordWriter& w) { w.SetNameProvince("BIANCHI LUCA"); },
       "BIANCHI LUCA" + blanks16 + "1N007B2"},
      {"name and province of an empty record", "",
       [](RecordWriter& w) { w.SetNameProvince("BIANCHI LUCA"); }, "BIANCHI LUCA" + blanks16},
      {"category", kHead + "007B2", [](RecordWriter& w) { w.SetCategory("2N"); },
       kHead.substr(0, 28) + "2N007B2"},
      {"groups dropped", kHead + "007B2012N", [](RecordWriter& w) { w.DropGroups(); }, kHead},
      {"a short head padded", "ROSSI", [](RecordWriter& w) { w.DropGroups(); },
       "ROSSI" + std::string(25, ' ')},
      {"cut after round 1", kHead + "007B2012N1", [](RecordWriter& w) { w.CutAfter(1); },
       kHead + "007B2"},
      {"cut of a group cut short", kHead + "007B201", [](RecordWriter& w) { w.CutAfter(1); },
       kHead + "007B2"},
      {"nothing to cut", kHead + "007B2", [](RecordWriter& w) { w.CutAfter(2); }, kHead + "007B2"},
      {"a group awaiting its result", kHead + "007B2",
       [](RecordWriter& w) { w.AppendGroup(12, 'N'); }, kHead + "007B2012N"},
      {"a group with its result", kHead + "007B2",
       [](RecordWriter& w) { w.AppendGroup(3, 'A', '2'); }, kHead + "007B2003A2"},
      {"a forfeit's kind", kHead + "007B2012N", [](RecordWriter& w) { w.SetKind(2, 'G'); },
       kHead + "007B2012G"},
      {"a result after the kind", kHead + "007B2012N", [](RecordWriter& w) { w.SetResult(2, '1'); },
       kHead + "007B2012N1"},
      {"a result in place, the later round kept", kHead + "007B2012N1",
       [](RecordWriter& w) { w.SetResult(1, '0'); }, kHead + "007B0012N1"},
      {"a result taken back", kHead + "007B2012G0", [](RecordWriter& w) { w.ReopenResult(2, 'N'); },
       kHead + "007B2012N"},
      {"taken back with a later round", kHead + "007B2012N1003B",
       [](RecordWriter& w) { w.ReopenResult(2, 'N'); }, kHead + "007B2012N"},
  };
  for (const Case& c : cases) {
    // The writer changes the string it is given, so each case works on its own copy, and the
    // result is read from that string afterwards.
    std::string bytes = c.start;
    RecordWriter writer(bytes);
    c.write(writer);
    EXPECT_EQ(bytes, c.expected) << c.what;
  }
}

}  // namespace
