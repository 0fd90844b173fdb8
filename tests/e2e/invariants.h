// What must hold in a section file after every step of a tournament, checked from the file's
// bytes with plain definitions (no routine of the programs is used to check them).
#pragma once
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// The messages of the failures `check` reports, kept from the test's own result.
inline std::vector<std::string> Failures(const std::function<void()>& check) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    check();
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i)
    messages.push_back(results.GetTestPartResult(i).message());
  return messages;
}

// A section file as written: header, pairing list (when a round is made), records.
struct SectionData {
  std::string title;
  int planned = 0;
  int round = 0;
  int count = 0;
  std::vector<int> pairing;          // entries 0..count-1
  std::vector<std::string> records;  // records[p - 1] is player p
  const std::string& Record(int player) const { return records.at(player - 1); }
};

inline std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

inline std::string Unquote(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

inline int NumberOf(const std::string& text) { return std::stoi(Unquote(text)); }

// Parses a section file; a malformed file fails the test and gives what could be read.
inline SectionData ParseSection(const std::string& bytes) {
  SectionData s;
  std::vector<std::string> lines = FileLines(bytes);
  if (lines.empty()) {
    ADD_FAILURE() << "empty section file";
    return s;
  }
  // Header: "TITLE",planned,round,count (the title never holds a quote).
  const std::string& head = lines[0];
  size_t close = head.find('"', 1);
  if (head.empty() || head[0] != '"' || close == std::string::npos) {
    ADD_FAILURE() << "bad header: " << head;
    return s;
  }
  s.title = head.substr(1, close - 1);
  std::vector<std::string> items;
  size_t at = close + 1;
  while (at < head.size() && head[at] == ',') {
    size_t next = head.find(',', at + 1);
    items.push_back(
        head.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    at = next == std::string::npos ? head.size() : next;
  }
  if (items.size() != 3) {
    ADD_FAILURE() << "header needs four items: " << head;
    return s;
  }
  s.planned = NumberOf(items[0]);
  s.round = NumberOf(items[1]);
  s.count = NumberOf(items[2]);
  size_t line = 1;
  if (s.round != 0 && s.count > 0)
    for (int i = 0; i < s.count && line < lines.size(); ++i)
      s.pairing.push_back(NumberOf(lines[line++]));
  for (int i = 0; i < s.count && line < lines.size(); ++i)
    s.records.push_back(Unquote(lines[line++]));
  EXPECT_EQ(static_cast<int>(s.records.size()), s.count) << "records missing";
  return s;
}

struct Group {
  int opponent = 0;
  char kind = ' ';
  char result = ' ';  // ' ' while missing
  bool present = false;
};

// The five columns of round r, read plainly.
inline Group GroupAt(const std::string& record, int r) {
  Group g;
  size_t start = 30 + 5 * static_cast<size_t>(r - 1);
  if (record.size() < start + 4) return g;
  g.present = true;
  g.opponent = std::stoi(record.substr(start, 3));
  g.kind = record[start + 3];
  if (record.size() >= start + 5) g.result = record[start + 4];
  return g;
}

inline bool IsDummyRecord(const std::string& record) {
  return record.rfind("ZZ", 0) == 0 || record.rfind("ZX", 0) == 0;
}

// Withdrawn: the latest round group has the kind letter "R".
inline bool IsWithdrawn(const std::string& record, int round) {
  for (int r = round; r >= 1; --r) {
    Group g = GroupAt(record, r);
    if (g.present) return g.kind == 'R';
  }
  return false;
}

// Half points of a result character: "0", "1", "2"; "S" counts `adjourned`.
inline int HalfPoints(char result, int adjourned) {
  if (result >= '0' && result <= '2') return result - '0';
  return result == 'S' ? adjourned : 0;
}
inline int ScoreOf(const std::string& record, int rounds, int adjourned = 0) {
  int sum = 0;
  for (int r = 1; r <= rounds; ++r) sum += HalfPoints(GroupAt(record, r).result, adjourned);
  return sum;
}

struct Board {
  int white, black;
};

// The boards of the current round in board order, from the pairing list and the records.
inline std::vector<Board> Boards(const SectionData& s) {
  std::vector<Board> boards;
  for (size_t i = 0; i + 1 < s.pairing.size(); i += 2) {
    int white = s.pairing[i], black = s.pairing[i + 1];
    Group g = GroupAt(s.Record(white), s.round);
    if ((g.kind != 'B' && g.kind != 'F') || g.opponent != black) break;
    boards.push_back({white, black});
  }
  return boards;
}

// The checks after a round is made (`results_in` false: the results of the current round
// may still be missing) or after its results are all in (`results_in` true).
inline void CheckSection(const SectionData& s, bool results_in) {
  const int r = s.round;
  SCOPED_TRACE("section \"" + s.title + "\" round " + std::to_string(r));
  ASSERT_EQ(static_cast<int>(s.records.size()), s.count);
  if (r >= 1) {
    EXPECT_EQ(s.count % 2, 0) << "record count odd from round 1 on";
  }

  // Record lengths: 30 + 5r; one less while the result of round r is missing.
  for (int p = 1; p <= s.count; ++p) {
    size_t length = s.Record(p).size();
    size_t full = 30 + 5 * static_cast<size_t>(r);
    if (results_in || r == 0) {
      EXPECT_EQ(length, full) << "player " << p << ": " << s.Record(p);
    } else {
      EXPECT_TRUE(length == full || length == full - 1) << "player " << p << ": " << s.Record(p);
    }
  }
  if (r == 0) return;

  // The pairing list: every record number once.
  ASSERT_EQ(static_cast<int>(s.pairing.size()), s.count) << "pairing list length";
  std::vector<int> sorted = s.pairing;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < s.count; ++i)
    EXPECT_EQ(sorted[i], i + 1) << "pairing list is not each player once";
  std::map<int, int> position;
  for (int i = 0; i < s.count; ++i) position[s.pairing[i]] = i;

  for (int p = 1; p <= s.count; ++p) {
    const std::string& record = s.Record(p);
    for (int k = 1; k <= r; ++k) {
      Group g = GroupAt(record, k);
      if (!g.present) {
        ADD_FAILURE() << "player " << p << " has no group for round " << k;
        continue;
      }
      SCOPED_TRACE("player " + std::to_string(p) + " round " + std::to_string(k));
      if (g.kind == 'R' || g.kind == 'A') continue;  // no opponent to answer
      ASSERT_TRUE(g.opponent >= 1 && g.opponent <= s.count && g.opponent != p) << record;
      Group o = GroupAt(s.Record(g.opponent), k);
      EXPECT_EQ(o.opponent, p) << "opponent " << g.opponent << " does not answer";
      const std::map<char, char> mirror = {{'B', 'N'}, {'N', 'B'}, {'F', 'G'}, {'G', 'F'}};
      ASSERT_TRUE(mirror.count(g.kind)) << "kind " << g.kind;
      EXPECT_EQ(o.kind, mirror.at(g.kind)) << "colours not symmetric";
      // A game over the board gives out one point in all, or is adjourned on both sides.
      if ((g.kind == 'B' || g.kind == 'N') && g.result != ' ' && o.result != ' ') {
        if (g.result == 'S' || o.result == 'S') {
          EXPECT_EQ(g.result, o.result) << "adjourned on one side only";
        } else if (g.result != 'Z' && o.result != 'Z') {
          EXPECT_EQ(HalfPoints(g.result, 0) + HalfPoints(o.result, 0), 2)
              << "results do not add up: " << record << " / " << s.Record(g.opponent);
        }
      }
    }
    // The current round's board: White at an odd place of the list, Black right after.
    Group g = GroupAt(record, r);
    if (g.kind == 'B' || g.kind == 'F') {
      int at = position[p];
      EXPECT_EQ(at % 2, 0) << "White of a board at an even place of the list";
      if (at + 1 < s.count) {
        EXPECT_EQ(s.pairing[at + 1], g.opponent) << "board partner";
      }
    }
    // A withdrawn player plays no board.
    if (g.kind == 'R') {
      int at = position[p];
      if (at + 1 < s.count && at % 2 == 0) {
        Group next = GroupAt(s.Record(s.pairing[at + 1]), r);
        EXPECT_FALSE(next.opponent == p && (next.kind == 'N' || next.kind == 'G'))
            << "withdrawn player on a board";
      }
    }
  }
}

// Pairs of real players who have met more than once in rounds 1 to `round`.
inline std::vector<std::pair<int, int>> Rematches(const SectionData& s, int round) {
  std::vector<std::pair<int, int>> twice;
  for (int p = 1; p <= s.count; ++p) {
    if (IsDummyRecord(s.Record(p))) continue;
    std::set<int> met;
    for (int k = 1; k <= round; ++k) {
      Group g = GroupAt(s.Record(p), k);
      if (!g.present || g.kind == 'R' || g.kind == 'A' || g.opponent < 1 || g.opponent > s.count)
        continue;
      if (IsDummyRecord(s.Record(g.opponent))) continue;
      if (!met.insert(g.opponent).second && p < g.opponent) twice.push_back({p, g.opponent});
    }
  }
  return twice;
}

// One line of the printed final standings: "  1'   3-NAME... PROV CTG  5.0   19.0  0.0 ...".
struct StandingsLine {
  int place = 0;
  int player = 0;
  std::string head;  // columns 1-30 of the record
  double score = 0, tie_break = 0, discarded = 0;
};

// The standings lines of a print file (the lines that begin with a place).
inline std::vector<StandingsLine> ParseStandings(const std::string& print_file) {
  std::vector<StandingsLine> lines;
  for (const std::string& text : FileLines(print_file)) {
    if (text.size() < 52 || text[3] != '\'' || text[8] != '-') continue;
    StandingsLine line;
    line.place = std::stoi(text.substr(0, 3));
    line.player = std::stoi(text.substr(4, 4));
    line.head = text.substr(9, 30);
    double values[3] = {0, 0, 0};
    if (std::sscanf(text.c_str() + 39, "%lf %lf %lf", &values[0], &values[1], &values[2]) < 2)
      continue;
    line.score = values[0];
    line.tie_break = values[1];
    line.discarded = values[2];
    lines.push_back(line);
  }
  return lines;
}

// Checks the printed standings against the section file: one line per real player, places
// 1 to n in order, each score recomputed from the record, scores never rising down the table,
// and the tie-break given by `tie_break` (in points) for every player, never rising among
// equal scores.
template <typename TieBreak>
void CheckStandings(const SectionData& s, const std::vector<StandingsLine>& lines,
                    TieBreak tie_break) {
  int real = 0;
  for (const std::string& record : s.records) real += IsDummyRecord(record) ? 0 : 1;
  ASSERT_EQ(static_cast<int>(lines.size()), real) << "one standings line per player";
  std::set<int> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const StandingsLine& line = lines[i];
    SCOPED_TRACE("place " + std::to_string(i + 1));
    EXPECT_EQ(line.place, static_cast<int>(i) + 1);
    ASSERT_TRUE(line.player >= 1 && line.player <= s.count);
    EXPECT_TRUE(seen.insert(line.player).second) << "player " << line.player << " twice";
    const std::string& record = s.Record(line.player);
    EXPECT_EQ(line.head, record.substr(0, 30));
    EXPECT_DOUBLE_EQ(line.score, ScoreOf(record, s.round) / 2.0);
    // Printed to one decimal after taking off 0.04, so that a quarter rounds down.
    const double printed = std::round((tie_break(line.player) - 0.04) * 10) / 10;
    EXPECT_NEAR(line.tie_break, printed, 0.001)
        << "player " << line.player << ": " << tie_break(line.player);
    if (i == 0) continue;
    const StandingsLine& above = lines[i - 1];
    EXPECT_LE(line.score, above.score);
    if (line.score == above.score) {
      EXPECT_LE(line.tie_break, above.tie_break + 0.001);
    }
  }
}

// Buchholz cut 1 in points: the opponents' scores over every round, the lowest left out.
inline double BuchholzCut1(const SectionData& s, int player) {
  std::vector<int> opponents;
  for (int k = 1; k <= s.round; ++k) {
    Group g = GroupAt(s.Record(player), k);
    if (g.opponent >= 1 && g.opponent <= s.count)
      opponents.push_back(ScoreOf(s.Record(g.opponent), s.round));
  }
  if (opponents.empty()) return 0;
  int sum = 0;
  for (int score : opponents) sum += score;
  sum -= *std::min_element(opponents.begin(), opponents.end());
  return sum / 2.0;
}

// Sonneborn-Berger in points: a win adds the opponent's score, a draw half of it.
inline double SonnebornBerger(const SectionData& s, int player) {
  double sum = 0;
  for (int k = 1; k <= s.round; ++k) {
    Group g = GroupAt(s.Record(player), k);
    if (g.opponent < 1 || g.opponent > s.count) continue;
    sum += HalfPoints(g.result, 0) / 2.0 * (ScoreOf(s.Record(g.opponent), s.round) / 2.0);
  }
  return sum;
}

// "player place" lines of the final-position file, by player number.
inline std::map<int, int> ParsePositions(const std::string& bytes) {
  std::map<int, int> place;
  for (const std::string& line : FileLines(bytes)) {
    int player = 0, at = 0;
    if (std::sscanf(line.c_str(), "%d %d", &player, &at) == 2) place[player] = at;
  }
  return place;
}

// The final-position file names every player of the printed standings at the same place.
inline void CheckPositions(const std::string& positions_file,
                           const std::vector<StandingsLine>& lines) {
  std::map<int, int> places = ParsePositions(positions_file);
  ASSERT_EQ(places.size(), lines.size());
  for (const StandingsLine& line : lines) EXPECT_EQ(places[line.player], line.place);
}

}  // namespace e2e
