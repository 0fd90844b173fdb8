// ROUNDS on a terminal: the player question ("Nome (o num.)" of the results, the withdrawals and
// the name correction) starts empty after a round composed by hand, whatever the bye question
// and the boards typed there left. An arbiter types a White player's number, Enter and the
// result key: every result lands on the board typed, a lone Enter withdraws no one, and a
// correction reaches the player named.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../rounds/fixtures.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "pty_program.h"

namespace {

using e2e::PtyExecutable;
using Files = std::map<std::string, std::string>;

constexpr size_t kNone = std::string::npos;
constexpr char kProgramMenu[] = "Sigla del Festival in linea:  T1";

// Section A at the end of round 3, five players on: 1-3 1-0, 5-2 a draw, 4 the point without a
// game against 6, who withdrew. Round 4 has two boards and a bye.
rounds_test::SectionFile FiveOnAndOneWithdrawn() {
  rounds_test::SectionFile s = rounds_test::ItaloRound3();
  const char* groups[] = {"003B2", "005N1", "001N0", "006A2", "002B1", "004R0"};
  for (int p = 1; p <= 6; ++p) s.records[p - 1].replace(40, 4, groups[p - 1]);
  return s;
}

// Keys from menu 2 of section A: the round paired, up to its choice (the screens that wait
// take a "9", which the choice ignores).
const std::string kPaired = "4" + std::string(20, '9');
// "3" MODIFICA, Enter on the bye offered, the boards confirmed as they stand: back at the choice.
const std::string kModified = "3\rSC" + std::string(8, '9');
// MODIFICA with the bye and every entry typed again ("R"): bye 2, boards 4-1 and 3-5.
std::string Retyped() {
  const std::string wipe = "\b\b\b\b";
  std::string keys = "3" + wipe + "2\rSR";
  for (const char* entry : {"4", "1", "3", "5"}) keys += wipe + entry + "\r";
  return keys + "C" + std::string(8, '9');
}

// A section file's lines, and back.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size();) {
    const size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// Keys typed from the program menu, the screen they end on (one that waits for a key, since a
// screen passed by keys typed ahead never reaches the terminal), and the files they change.
struct After {
  std::string keys;
  const char* screen;
  Files changed;
};

// The results `keys` of the boards of section `letter` (board 1 first) typed as an arbiter
// types them, the last board first: the White player's number, Enter, the result key. The
// section stands as `file`; the round is then complete, and menu 2 comes.
After Results(char letter, const std::string& file, const std::string& keys) {
  std::vector<std::string> lines = Lines(file);
  const int count = std::stoi(lines[0].substr(lines[0].rfind(',') + 1));
  std::string typed;
  for (int board = static_cast<int>(keys.size()); board >= 1; --board) {
    const int white = std::stoi(lines[2 * board - 1]), black = std::stoi(lines[2 * board]);
    std::string& w = lines[count + white];
    std::string& b = lines[count + black];
    EXPECT_EQ(w[w.size() - 2], 'B') << "board " << board << " of\n" << file;
    const char key = keys[board - 1];
    const char* got = key == '1' ? "20" : key == '0' ? "02" : "11";
    w.insert(w.size() - 1, 1, got[0]);
    b.insert(b.size() - 1, 1, got[1]);
    typed += std::to_string(white) + "\r" + key;
  }
  return {letter + ("1" + typed), "MENU  2", {{std::string("T1.") + letter, Joined(lines)}}};
}

struct Row {
  const char* what;
  rounds_test::SectionFile b;  // section B beside A
  std::string to_round_4;      // from the program menu to A's round 4 confirmed
  std::function<After(const std::string& a)> after;
};

// One row on a new terminal: the round confirmed, then the keys after it.
void Typed(const Row& row) {
  Files laid;
  {
    harness::ProgramRun folder;
    rounds_test::Tournament(folder);
    rounds_test::WriteSection(folder, 'A', FiveOnAndOneWithdrawn());
    rounds_test::WriteSection(folder, 'B', row.b);
    folder.WriteFile("T1.ATP", rounds_test::kRound2List);
    laid = folder.Contents();
  }
  PtyExecutable p("ROUNDS", laid);
  ASSERT_NE(p.WaitOutput(kProgramMenu, 0), kNone) << p.output();
  size_t at = p.output().size();
  p.TypeInTurn(row.to_round_4);
  ASSERT_NE(p.WaitOutput(kProgramMenu, at), kNone) << p.output();
  const std::string a = p.WaitFile(p.dir() / "T1.A", [](const std::string& bytes) {
    return bytes.rfind("\"OPEN\",8,4,6\r\n", 0) == 0;
  });
  ASSERT_EQ(a.substr(0, 14), "\"OPEN\",8,4,6\r\n");
  const Files before = harness::FolderContents(p.dir());

  const After after = row.after(a);
  at = p.output().size();
  p.TypeInTurn(after.keys);
  // On a miss the files still tell where the keys went.
  EXPECT_NE(p.WaitOutput(after.screen, at), kNone) << after.screen << "\n" << p.output();
  Files expected = before;
  for (const auto& [name, bytes] : after.changed) {
    p.WaitFileHolding(p.dir() / name, bytes);
    expected[name] = bytes;
  }
  EXPECT_EQ(harness::FolderContents(p.dir()), expected);
}

TEST(PlayerQuestionOnTheTerminal, StartsEmptyAfterARoundComposedByHand) {
  const auto results = [](const std::string& a) { return Results('A', a, "1X"); };
  const Row rows[] = {
      {"MODIFICA with Enter at the bye, then the results", rounds_test::ItaloRound3(),
       "A4" + kPaired + kModified + "1", results},
      {"MODIFICA with every entry typed again, then the results", rounds_test::ItaloRound3(),
       "A4" + kPaired + Retyped() + "1",
       [&results](const std::string& a) {
         EXPECT_EQ(a.substr(14, 18), "4\r\n1\r\n3\r\n5\r\n2\r\n6\r\n");  // as typed
         return results(a);
       }},
      {"MODIFICA, ANNULLA, a new pairing confirmed, then the results", rounds_test::ItaloRound3(),
       "A4" + kPaired + kModified + "2~~~9" + kPaired + "1", results},
      {"MODIFICA in A, then section B's results", rounds_test::ItaloRound3(),
       "A4" + kPaired + kModified + "1",
       [](const std::string&) {
         return Results('B', rounds_test::Text(rounds_test::ItaloRound3()), "1X0");
       }},
      {"MODIFICA in A, then a lone Enter at B's withdrawals", rounds_test::ItaloRound3Complete(),
       "A4" + kPaired + kModified + "1",
       [](const std::string&) {
         // Back at menu 2, "1" lists the results.
         return After{"B43\r1", "RISULTATI TURNO 3 SERIE B", {}};
       }},
      {"MODIFICA, then the name and category correction of player 2", rounds_test::ItaloRound3(),
       "A4" + kPaired + kModified + "1",
       [](const std::string& a) {
         std::vector<std::string> lines = Lines(a);
         // Player 2's record (line 0 the header, lines 1 to 6 the list): category 1N.
         lines[6 + 2].replace(29, 2, "1N");
         // Back at menu 1, "3" lists the results.
         return After{"A92\r\r\b\b1N\r\r3", "RISULTATI TURNO 4 SERIE A", {{"T1.A", Joined(lines)}}};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Typed(row);
  }
}

}  // namespace
