// What must hold between the files that different programs write about one section: the
// rating files, the member codes, the rating changes and the rating cards, the standings of
// two programs. Checked from the files' bytes with plain definitions.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "invariants.h"

namespace e2e {

// National rating file: one "rating,K" line per record.
struct Rating {
  int rating = 0, k = 0;
};
inline std::vector<Rating> ParseRatings(const std::string& bytes) {
  std::vector<Rating> ratings;
  for (const std::string& line : FileLines(bytes)) {
    Rating r;
    if (std::sscanf(line.c_str(), "%d,%d", &r.rating, &r.k) != 2)
      ADD_FAILURE() << "rating line is not two numbers: " << line;
    ratings.push_back(r);
  }
  return ratings;
}

// The national and the international rating file hold one line per record.
inline void CheckRatingFiles(const SectionData& s, const std::string& national,
                             const std::string& international, bool has_international) {
  SCOPED_TRACE("rating files of \"" + s.title + "\"");
  EXPECT_EQ(static_cast<int>(ParseRatings(national).size()), s.count) << "national lines";
  if (!has_international) return;
  std::vector<std::string> lines = FileLines(international);
  EXPECT_EQ(static_cast<int>(lines.size()), s.count) << "international lines";
  for (const std::string& line : lines)
    EXPECT_TRUE(line.size() >= 2 && line.front() == '"' && line.back() == '"' && line.size() <= 6)
        << "international rating line: " << line;
}

// Member-code file: one quoted line per record in record order, seven digits and the first
// fifteen characters of the record.
inline void CheckMemberCodes(const SectionData& s, const std::string& bytes) {
  SCOPED_TRACE("member codes of \"" + s.title + "\"");
  std::vector<std::string> lines = FileLines(bytes);
  ASSERT_EQ(static_cast<int>(lines.size()), s.count) << "one line per record";
  for (int p = 1; p <= s.count; ++p) {
    const std::string& line = lines[p - 1];
    ASSERT_EQ(line.size(), 24u) << "player " << p << ": " << line;
    EXPECT_EQ(line.front(), '"');
    EXPECT_EQ(line.back(), '"');
    EXPECT_EQ(line.find_first_not_of("0123456789", 1), 8u) << "player " << p << ": " << line;
    EXPECT_EQ(line.substr(8, 15), s.Record(p).substr(0, 15)) << "player " << p;
  }
}

inline std::string MemberCode(const std::string& member_codes, int player) {
  return FileLines(member_codes).at(player - 1).substr(1, 7);
}

// International data file: one line per record, the code and the birth date as two quoted
// items.
inline void CheckDataFile(const SectionData& s, const std::string& bytes) {
  SCOPED_TRACE("international data of \"" + s.title + "\"");
  std::vector<std::string> lines = FileLines(bytes);
  ASSERT_EQ(static_cast<int>(lines.size()), s.count) << "one line per record";
  for (const std::string& line : lines) {
    const size_t comma = line.find("\",\"");
    EXPECT_TRUE(line.size() >= 5 && line.front() == '"' && line.back() == '"' &&
                comma != std::string::npos && line.find('"', 1) == comma)
        << "not two quoted items: " << line;
  }
}

// Rating-change file: " P + C" lines, by player number.
inline std::map<int, int> ParseChanges(const std::string& bytes) {
  std::map<int, int> changes;
  for (const std::string& line : FileLines(bytes)) {
    int player = 0, value = 0;
    char sign = 0;
    if (std::sscanf(line.c_str(), "%d %c %d", &player, &sign, &value) != 3 ||
        (sign != '+' && sign != '-')) {
      ADD_FAILURE() << "rating-change line: " << line;
      continue;
    }
    EXPECT_EQ(changes.count(player), 0u) << "player " << player << " twice";
    changes[player] = sign == '-' ? -value : value;
  }
  return changes;
}

// A change only for a real player with K, without an international rating, who played a game
// over the board against a real opponent; those lines in name order.
inline void CheckChanges(const SectionData& s, const std::vector<Rating>& national,
                         const std::vector<std::string>& international, const std::string& bytes) {
  SCOPED_TRACE("rating changes of \"" + s.title + "\"");
  ASSERT_EQ(static_cast<int>(national.size()), s.count) << "national ratings";
  ASSERT_EQ(static_cast<int>(international.size()), s.count) << "international ratings";
  std::vector<int> order;
  for (const std::string& line : FileLines(bytes)) {
    int player = 0;
    if (std::sscanf(line.c_str(), "%d", &player) == 1) order.push_back(player);
  }
  ParseChanges(bytes);
  for (int p : order) {
    ASSERT_TRUE(p >= 1 && p <= s.count) << "player " << p;
    EXPECT_FALSE(IsDummyRecord(s.Record(p))) << "player " << p;
    EXPECT_NE(national.at(p - 1).k, 0) << "player " << p << " has no K";
    EXPECT_LE(std::atoi(Unquote(international.at(p - 1)).c_str()), 0)
        << "player " << p << " is rated internationally";
  }
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LE(s.Record(order[i - 1]).substr(0, 20), s.Record(order[i]).substr(0, 20))
        << "not in name order at " << order[i];
}

// The rating cards in a print file: the change of each card's player ("n' P - ..." then
// "variazione:+   9").
inline std::map<int, int> ParseCardChanges(const std::string& print_file) {
  std::map<int, int> changes;
  int player = 0;
  for (const std::string& line : FileLines(print_file)) {
    if (line.rfind("n' ", 0) == 0) player = std::atoi(line.c_str() + 3);
    if (line.rfind("variazione:", 0) == 0 && line.size() > 15 && player > 0) {
      const int value = std::atoi(line.substr(12, 4).c_str());
      changes[player] = line[11] == '-' ? -value : value;
      player = 0;
    }
  }
  return changes;
}

// Every change of the rating-change file is that of the player's card.
inline void CheckChangesMatchCards(const std::map<int, int>& file,
                                   const std::map<int, int>& cards) {
  ASSERT_FALSE(file.empty());
  for (const auto& [player, change] : file) {
    ASSERT_EQ(cards.count(player), 1u) << "no card for player " << player;
    EXPECT_EQ(cards.at(player), change) << "player " << player;
  }
}

// The federation report's player lines: number first, the rating before and after the
// tournament third and second from the end; by player number.
inline std::map<int, Rating> ParseReportRatings(const std::vector<std::string>& lines) {
  std::map<int, Rating> after;  // rating = before, k = after
  for (const std::string& line : lines) {
    std::vector<std::string> items;
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      size_t end = line.find(' ', at);
      items.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end;
    }
    if (items.size() < 8 || line.size() < 4 || line[3] != ' ' ||
        items[0].find_first_not_of("0123456789") != std::string::npos)
      continue;
    after[std::atoi(items[0].c_str())] = {std::atoi(items[items.size() - 3].c_str()),
                                          std::atoi(items[items.size() - 2].c_str())};
  }
  return after;
}

// Every real player's line: the rating before is the national rating file's, the rating
// after it plus the change of the player's card.
inline void CheckReportRatings(const SectionData& s, const std::vector<Rating>& national,
                               const std::map<int, int>& cards,
                               const std::map<int, Rating>& report) {
  SCOPED_TRACE("federation report of \"" + s.title + "\"");
  int real = 0;
  for (int p = 1; p <= s.count; ++p) {
    if (IsDummyRecord(s.Record(p))) continue;
    ++real;
    ASSERT_EQ(report.count(p), 1u) << "no line for player " << p;
    ASSERT_EQ(cards.count(p), 1u) << "no card for player " << p;
    EXPECT_EQ(report.at(p).rating, national.at(p - 1).rating) << "player " << p;
    EXPECT_EQ(report.at(p).k, report.at(p).rating + cards.at(p)) << "player " << p;
  }
  EXPECT_EQ(static_cast<int>(report.size()), real) << "one line per player";
}

// The rating report: six heading lines, then one line per real player in record order, its
// member code, name, national rating and change (sign after the number) those of the
// member-code file, the record, the national rating file and the player's card.
inline void CheckRatingReport(const SectionData& s, const std::string& member_codes,
                              const std::vector<Rating>& national, const std::map<int, int>& cards,
                              const std::string& bytes) {
  SCOPED_TRACE("rating report of \"" + s.title + "\"");
  std::vector<std::string> lines = FileLines(bytes);
  std::vector<int> real;
  for (int p = 1; p <= s.count; ++p)
    if (!IsDummyRecord(s.Record(p))) real.push_back(p);
  ASSERT_EQ(lines.size(), 6 + real.size()) << "six heading lines and one per player";
  for (size_t i = 0; i < real.size(); ++i) {
    const int p = real[i];
    SCOPED_TRACE("player " + std::to_string(p));
    // Member code, international code and name by their columns (a name may hold a comma),
    // the items after the name by their commas.
    const std::string& line = lines[6 + i];
    ASSERT_GT(line.size(), 43u) << line;
    EXPECT_EQ(line.substr(0, 8), MemberCode(member_codes, p) + ",");
    EXPECT_EQ(line.substr(17, 26), s.Record(p).substr(0, 25) + ",") << line;
    std::vector<std::string> items;
    size_t at = 43;
    for (size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
      items.push_back(line.substr(at, comma - at));
    items.push_back(line.substr(at));
    ASSERT_GE(items.size(), 7u) << line;
    EXPECT_EQ(std::atoi(items[3].c_str()), national.at(p - 1).rating) << line;
    ASSERT_EQ(items[6].size(), 4u) << line;
    const int change = std::atoi(items[6].substr(0, 3).c_str()) * (items[6][3] == '-' ? -1 : 1);
    ASSERT_EQ(cards.count(p), 1u);
    EXPECT_EQ(change, cards.at(p)) << line;
  }
}

// Two standings tables are the same: place, player, score and tie-break line by line.
inline void CheckSameStandings(const std::vector<StandingsLine>& a,
                               const std::vector<StandingsLine>& b) {
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size()) << "standings lengths";
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("place " + std::to_string(i + 1));
    EXPECT_EQ(a[i].place, b[i].place);
    EXPECT_EQ(a[i].player, b[i].player);
    EXPECT_DOUBLE_EQ(a[i].score, b[i].score);
    EXPECT_DOUBLE_EQ(a[i].tie_break, b[i].tie_break);
  }
}

// The two-column standings after a round of the review print: "  1 NAME... CM 1620 1.5" on
// each half of the line; the players by the first 23 characters of their records, in place
// order.
struct ReviewLine {
  int place = 0;
  std::string name;
  double points = 0;
};
inline std::vector<ReviewLine> ParseReviewStandings(const std::string& print_file) {
  std::vector<ReviewLine> lines;
  for (const std::string& text : FileLines(print_file)) {
    for (size_t start : {size_t{0}, size_t{41}}) {
      if (text.size() < start + 39 || text[start + 3] != ' ') continue;
      const std::string half = text.substr(start, 39);
      if (half.find_first_not_of(' ') >= 3 || !std::isdigit(static_cast<unsigned char>(half[2])))
        continue;
      ReviewLine line;
      line.place = std::atoi(half.substr(0, 3).c_str());
      line.name = half.substr(4, 23);
      line.points = std::atof(half.substr(35).c_str());
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end(),
            [](const ReviewLine& x, const ReviewLine& y) { return x.place < y.place; });
  return lines;
}

// Every record once, at places 1 to n, with its score after `round`, scores never rising.
inline void CheckReviewStandings(const SectionData& s, int round,
                                 const std::vector<ReviewLine>& lines) {
  SCOPED_TRACE("standings after round " + std::to_string(round));
  ASSERT_EQ(static_cast<int>(lines.size()), s.count) << "one line per record";
  std::set<int> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].place, static_cast<int>(i) + 1);
    int player = 0;
    for (int p = 1; p <= s.count; ++p)
      if (s.Record(p).substr(0, 23) == lines[i].name && !seen.count(p)) {
        player = p;
        break;
      }
    ASSERT_NE(player, 0) << "no record for " << lines[i].name;
    seen.insert(player);
    EXPECT_DOUBLE_EQ(lines[i].points, ScoreOf(s.Record(player), round) / 2.0) << lines[i].name;
    if (i > 0) {
      EXPECT_LE(lines[i].points, lines[i - 1].points) << lines[i].name;
    }
  }
}

// Administration file: one 82-byte record per section record, in record order, each the
// first 30 characters of the record (name, province, category) and ending CR and a blank.
inline void CheckAdminFile(const SectionData& s, const std::string& bytes) {
  SCOPED_TRACE("administration file of \"" + s.title + "\"");
  ASSERT_EQ(bytes.size(), 82u * s.count) << "one 82-byte record per player";
  for (int p = 1; p <= s.count; ++p) {
    const std::string record = bytes.substr(82 * (p - 1), 82);
    EXPECT_EQ(record.substr(0, 30), s.Record(p).substr(0, 30)) << "player " << p;
    EXPECT_EQ(record.substr(80), "\r ") << "player " << p;
  }
}

// Promoted list: quoted name, province and category of a player of the section, average,
// score, percentage and quoted promotion; the players in record order (one player may have
// two lines, one per promotion).
inline void CheckPromotedList(const SectionData& s, const std::string& bytes) {
  SCOPED_TRACE("promoted list of \"" + s.title + "\"");
  int last = 0;
  for (const std::string& line : FileLines(bytes)) {
    ASSERT_TRUE(line.size() > 32 && line[0] == '"' && line.substr(31, 2) == "\",") << line;
    int player = 0;
    for (int p = std::max(last, 1); p <= s.count && player == 0; ++p)
      if (!IsDummyRecord(s.Record(p)) && s.Record(p).substr(0, 30) == line.substr(1, 30))
        player = p;
    EXPECT_NE(player, 0) << "not a player of the section at or after " << last << ": " << line;
    if (player != 0) last = player;
    const size_t promotion = line.rfind(",\"");
    EXPECT_TRUE(promotion != std::string::npos &&
                (line.substr(promotion) == ",\"3'N\"" || line.substr(promotion) == ",\"2'N\""))
        << line;
  }
}

}  // namespace e2e
