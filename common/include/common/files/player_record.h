// The player record: a head of name, province and category, then one group of five columns
// per round (the opponent's three digits, the kind letter, the result character). The section
// keeps each record as the bytes its file holds; `RecordView` reads them and `RecordWriter`
// changes them, so that no program counts columns.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>

namespace common {

constexpr int kHeadLength = 30;
// Length of a complete record after round r.
constexpr int RecordLength(int round) { return 5 * round + 30; }
// The rounds a complete record of `length` holds.
constexpr int RoundsOfLength(int length) { return (length - kHeadLength) / 5; }

// Columns 29-30 as written: the last two characters of "--" and the typed code.
std::string CategoryColumn(std::string_view typed);
// Name cut or padded to 25, province to 3, then the category column.
std::string RecordHead(std::string_view name, std::string_view province, std::string_view category);
// The three-digit opponent number: "007" for 7.
std::string OpponentText(int number);
std::string GroupText(int opponent, char kind, char result);

// How much of a round's group a record holds, by where the record ends.
enum class GroupHeld {
  kNone,            // it ends before the group
  kCut,             // it ends within the opponent's number or right after it
  kAwaitingResult,  // it ends after the kind letter: the result is still to come
  kComplete,        // the result is in (later rounds may follow)
};

// A round's group as stored, column by column; a column past the record's end is empty.
// The sheets and tables show it so, a damaged record as it stands.
struct StoredGroup {
  std::string_view opponent;  // up to three characters
  std::string_view kind;      // one character or none
  std::string_view result;    // one character or none
  char Kind(char missing) const { return kind.empty() ? missing : kind[0]; }
  char Result(char missing) const { return result.empty() ? missing : result[0]; }
};

// A round's group as the rounds are played on it: a group cut before its kind letter, or
// whose opponent is not three digits, is none.
struct RoundGroup {
  int opponent = 0;  // 0 when the record holds no group for the round
  char kind = ' ';
  char result = ' ';  // ' ' while the result is missing
};

// Half points of a result character: "0", "1", "2"; "S" counts `adjourned`, anything else 0.
int ResultHalfPoints(char result, int adjourned = 0);

class RecordView {
 public:
  explicit RecordView(std::string_view bytes) : bytes_(bytes) {}
  // A view holds no copy, so a string about to go is refused.
  template <typename T>
  requires std::is_same_v<T, std::string>
  explicit RecordView(T&&) = delete;  // NOLINT(bugprone-forwarding-reference-overload): only a
                                      // std::string rvalue matches, never a view

  std::string_view Bytes() const { return bytes_; }
  // The head's fields, each shorter or empty where the record ends first.
  std::string_view Name() const { return Part(1, 25); }
  std::string_view Province() const { return Part(26, 3); }  // a federation for foreigners
  std::string_view NameProvince() const { return Part(1, 28); }
  std::string_view Category() const { return Part(29, 2); }
  std::string_view Head() const { return Part(1, kHeadLength); }

  StoredGroup Stored(int round) const;
  RoundGroup Group(int round) const;
  GroupHeld Held(int round) const;
  bool HasResult(int round) const { return Held(round) == GroupHeld::kComplete; }
  bool AwaitsResult(int round) const { return Held(round) == GroupHeld::kAwaitingResult; }
  // The record ends with round r's result: nothing of a later round follows.
  bool EndsWithResult(int round) const { return Length() == RecordLength(round); }

  // The kind letter and the result of the group the record ends with, read from its last
  // characters (' ' where it is too short): the round being played once its result is in.
  char LatestKind() const { return bytes_.size() < 2 ? ' ' : bytes_[bytes_.size() - 2]; }
  char LatestResult() const { return bytes_.empty() ? ' ' : bytes_.back(); }

  // Score in half points over rounds 1 to `rounds`.
  int Score(int rounds, int adjourned = 0) const;
  // Dummy records: heads beginning "ZZ" or "ZX".
  bool IsDummy() const;
  // A withdrawn player: the kind of the record's latest group is "R".
  bool IsWithdrawn() const { return LatestKind() == 'R'; }
  // The latest group is "R0": withdrawn, with nothing scored.
  bool EndsWithdrawnAtZero() const { return IsWithdrawn() && LatestResult() == '0'; }

 private:
  int Length() const { return static_cast<int>(bytes_.size()); }
  std::string_view Part(int column, int length) const;

  std::string_view bytes_;
};

// Changes a record in place; every write keeps the columns it does not name.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& bytes) : bytes_(bytes) {}

  RecordView View() const { return RecordView(bytes_); }
  // Columns 1-28 from the text, cut or padded to 28.
  void SetNameProvince(std::string_view text);
  // Columns 29-30 from a two-character category column.
  void SetCategory(std::string_view column);
  // The head alone, cut or padded to 30: the record before its first round.
  void DropGroups();
  // Nothing past round r's group.
  void CutAfter(int round);
  // A group after the last one; a result ' ' leaves it awaiting its result.
  void AppendGroup(int opponent, char kind, char result = ' ');
  // Round r's kind letter; the record holds it.
  void SetKind(int round, char kind);
  // Round r's result: in its column, or after the kind letter of a record awaiting it.
  void SetResult(int round, char result);
  // Round r's result taken back: the record ends at the round's kind letter, now `kind`.
  void ReopenResult(int round, char kind);

 private:
  std::string& bytes_;
};

// Short forms of the view's readers. The group of round r is columns 5r+26 to 5r+30.
inline RoundGroup GroupOf(std::string_view record, int round) {
  return RecordView(record).Group(round);
}
inline int RecordScore(std::string_view record, int rounds, int adjourned = 0) {
  return RecordView(record).Score(rounds, adjourned);
}
inline bool IsDummy(std::string_view record) { return RecordView(record).IsDummy(); }
inline bool IsWithdrawn(std::string_view record) { return RecordView(record).IsWithdrawn(); }

inline constexpr const char* kFillerDummy = "ZZ.ASSENTE--------------------";
// "ZX.ASSENTE" or "ZZ.ASSENTE" followed by the player's number as a printed number, blanks
// to 30 columns.
std::string NumberedDummy(std::string_view prefix, int player);

}  // namespace common
