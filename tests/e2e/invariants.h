// What must hold in a section file after every step of a tournament, checked from the file's
// bytes with plain definitions (no routine of the programs is used to check them).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace e2e {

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
    items.push_back(head.substr(at + 1, next == std::string::npos ? std::string::npos
                                                                   : next - at - 1));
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
    for (int i = 0; i < s.count && line < lines.size(); ++i) s.pairing.push_back(NumberOf(lines[line++]));
  for (int i = 0; i < s.count && line < lines.size(); ++i) s.records.push_back(Unquote(lines[line++]));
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

// The checks after a round is made (`results_in` false: the results of the current round
// may still be missing) or after its results are all in (`results_in` true).
inline void CheckSection(const SectionData& s, bool results_in) {
  const int r = s.round;
  SCOPED_TRACE("section \"" + s.title + "\" round " + std::to_string(r));
  ASSERT_EQ(static_cast<int>(s.records.size()), s.count);
  if (r >= 1) EXPECT_EQ(s.count % 2, 0) << "record count odd from round 1 on";

  // Record lengths: 30 + 5r; one less while the result of round r is missing.
  for (int p = 1; p <= s.count; ++p) {
    size_t length = s.Record(p).size();
    size_t full = 30 + 5 * static_cast<size_t>(r);
    if (results_in || r == 0)
      EXPECT_EQ(length, full) << "player " << p << ": " << s.Record(p);
    else
      EXPECT_TRUE(length == full || length == full - 1) << "player " << p << ": " << s.Record(p);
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
      ASSERT_TRUE(g.opponent >= 1 && g.opponent <= s.count && g.opponent != p)
          << record;
      Group o = GroupAt(s.Record(g.opponent), k);
      EXPECT_EQ(o.opponent, p) << "opponent " << g.opponent << " does not answer";
      const std::map<char, char> mirror = {{'B', 'N'}, {'N', 'B'}, {'F', 'G'}, {'G', 'F'}};
      ASSERT_TRUE(mirror.count(g.kind)) << "kind " << g.kind;
      EXPECT_EQ(o.kind, mirror.at(g.kind)) << "colours not symmetric";
      // A game over the board gives out one point in all, or is adjourned on both sides.
      if ((g.kind == 'B' || g.kind == 'N') && g.result != ' ' && o.result != ' ') {
        if (g.result == 'S' || o.result == 'S')
          EXPECT_EQ(g.result, o.result) << "adjourned on one side only";
        else if (g.result != 'Z' && o.result != 'Z')
          EXPECT_EQ(HalfPoints(g.result, 0) + HalfPoints(o.result, 0), 2)
              << "results do not add up: " << record << " / " << s.Record(g.opponent);
      }
    }
    // The current round's board: White at an odd place of the list, Black right after.
    Group g = GroupAt(record, r);
    if (g.kind == 'B' || g.kind == 'F') {
      int at = position[p];
      EXPECT_EQ(at % 2, 0) << "White of a board at an even place of the list";
      if (at + 1 < s.count) EXPECT_EQ(s.pairing[at + 1], g.opponent) << "board partner";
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

}  // namespace e2e
