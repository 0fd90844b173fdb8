/*
 * Builds, reads and edits the fixed-column text that holds one player: a head of name, province
 * and category, then a group of opponent, kind and result for each round. Columns count from 1,
 * and RecordLength(round) is the last column of that round's group, from which its other positions
 * are derived. RecordView reads the text and RecordWriter changes it. Rounds must be added in
 * order, since a group is found by its position alone.
 */
#include "common/files/player_record.h"

#include <cctype>

#include "common/files/tournament.h"
#include "support/support.h"

namespace common {

namespace {

// The record from a column on, empty where the record is shorter.
std::string From(std::string_view record, int column) {
  if (column < 1 || static_cast<size_t>(column) > record.size()) return "";
  return std::string(record.substr(column - 1));
}

}  // namespace

std::string CategoryColumn(std::string_view typed) {
  // The result is two columns wide whatever is typed: nothing gives "--", "M" gives "-M" and "1N"
  // stays "1N".
  std::string column = "--" + std::string(typed);
  return column.substr(column.size() - 2);
}

std::string RecordHead(std::string_view name, std::string_view province,
                       std::string_view category) {
  return Fitted(name, 25) + Fitted(province, 3) + CategoryColumn(category);
}

std::string OpponentText(int number) {
  // Adding 1000 keeps the leading zeros: 7 becomes 1007 and then "007". The number must lie
  // between 0 and 999.
  std::string text = std::to_string(number + 1000);
  return text.substr(text.size() - 3);
}

std::string GroupText(int opponent, char kind, char result) {
  std::string text = OpponentText(opponent) + kind;
  if (result != ' ') text += result;
  return text;
}

int ResultHalfPoints(char result, int adjourned) {
  if (result >= '0' && result <= '2') return result - '0';
  return result == 'S' ? adjourned : 0;
}

std::string_view RecordView::Part(int column, int length) const {
  if (column < 1 || length <= 0 || column > Length()) return {};
  return bytes_.substr(column - 1, length);
}

StoredGroup RecordView::Stored(int round) const {
  // Five columns make a group, so it opens four before its last one.
  const int first = RecordLength(round) - 4;
  return {Part(first, 3), Part(first + 3, 1), Part(first + 4, 1)};
}

RoundGroup RecordView::Group(int round) const {
  RoundGroup group;
  const StoredGroup stored = Stored(round);
  // A kind letter in the record means the three columns before it are there too.
  if (stored.kind.empty()) return group;
  for (char c : stored.opponent)
    if (!std::isdigit(static_cast<unsigned char>(c))) return group;
  group.opponent = std::stoi(std::string(stored.opponent));
  group.kind = stored.kind[0];
  group.result = stored.Result(' ');
  return group;
}

GroupHeld RecordView::Held(int round) const {
  const int complete = RecordLength(round);
  // For a group ending at column 35, length 35 is complete, 34 lacks only the result, 31 to 33
  // breaks off before the kind, and 30 holds nothing of this round.
  if (Length() >= complete) return GroupHeld::kComplete;
  if (Length() == complete - 1) return GroupHeld::kAwaitingResult;
  if (Length() >= complete - 4) return GroupHeld::kCut;
  return GroupHeld::kNone;
}

int RecordView::Score(int rounds, int adjourned) const {
  int score = 0;
  for (int r = 1; r <= rounds; ++r) score += ResultHalfPoints(Group(r).result, adjourned);
  return score;
}

bool RecordView::IsDummy() const {
  return bytes_.substr(0, 2) == "ZZ" || bytes_.substr(0, 2) == "ZX";
}

void RecordWriter::SetNameProvince(std::string_view text) {
  bytes_ = Fitted(text, 28) + From(bytes_, 29);
}

void RecordWriter::SetCategory(std::string_view column) {
  // The new column must be two characters wide, or the groups behind it shift.
  bytes_ = Fitted(View().NameProvince(), 28) + std::string(column) + From(bytes_, kHeadLength + 1);
}

void RecordWriter::DropGroups() { bytes_ = Fitted(bytes_, kHeadLength); }

void RecordWriter::CutAfter(int round) {
  const int length = RecordLength(round);
  if (length >= 0 && bytes_.size() > static_cast<size_t>(length)) bytes_.resize(length);
}

void RecordWriter::AppendGroup(int opponent, char kind, char result) {
  bytes_ += GroupText(opponent, kind, result);
}

void RecordWriter::SetKind(int round, char kind) { bytes_[RecordLength(round) - 2] = kind; }

void RecordWriter::SetResult(int round, char result) {
  const size_t column = RecordLength(round);
  // A group awaiting its result is one column short, so the result is appended; a complete one has
  // it replaced.
  if (bytes_.size() >= column)
    bytes_[column - 1] = result;
  else
    bytes_ += result;
}

void RecordWriter::ReopenResult(int round, char kind) {
  // Cuts the result and every later round, which leaves the group one column short, as Held
  // expects of an awaited result.
  bytes_ = bytes_.substr(0, RecordLength(round) - 2) + kind;
}

std::string NumberedDummy(std::string_view prefix, int player) {
  return Fitted(std::string(prefix) + sup::NumberText(player), kHeadLength);
}

}  // namespace common
