// The two rating lists the suite reads and never writes: the national list and the
// international one (with its sorted copy), fixed-length records read by record number.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace common {

enum class RatingList { kNational, kInternational };

inline constexpr const char* kNationalListFile = "DUDAVARA.TXT";
inline constexpr const char* kInternationalListFile = "WRLST3.TXT";
inline constexpr const char* kSortedInternationalListFile = "SORTFIDE";
// CR LF included.
constexpr int kNationalRecordLength = 73;
constexpr int kInternationalRecordLength = 66;

// The fields bound over a national record, numbered as `sup::FieldText` counts them.
enum NationalField {
  kNationalName = 1,             // 1-25, upper case, surname first
  kNationalPlace,                // 26-28
  kNationalGap1,                 // 29-30
  kNationalCategory,             // 31-32
  kNationalGap2,                 // 33
  kNationalRating,               // 34-37
  kNationalGap3,                 // 38
  kNationalK,                    // 39-40
  kNationalGap4,                 // 41
  kNationalInternationalRating,  // 42-45
  kNationalGap5,                 // 46-48
  kNationalBirth,                // 49-54
  kNationalGap6,                 // 55
  kNationalSex,                  // 56: "F" marks a woman
  kNationalGap7,                 // 57
  kNationalLastTournament,       // 58-63
  kNationalGap8,                 // 64
  kNationalMemberCode,           // 65-71
  kNationalLineEnd,              // 72-73
};

// The fields bound over an international record.
enum InternationalField {
  kInternationalCode = 1,    // 1-8
  kInternationalName,        // 9-40: "Surname, Given name"
  kInternationalTitle,       // 41-42: "g", "m", "wg", "wm" ..., today "GM", "IM", "WG", "WI" ...
  kInternationalFederation,  // 43-45
  kInternationalRating,      // 46-49
  kInternationalGames,       // 50-52
  kInternationalBirth,       // 53-60: four blanks and the year
  kInternationalFlag,        // 61-62
  kInternationalK,           // 63-64
  kInternationalLineEnd,     // 65-66
};

int ListRecordLength(RatingList list);

// Closes `number`, then opens `file_name` in random mode under it with the layout's record
// length and binds the layout's fields. A list that is missing is never created: the result
// is false and nothing is open under `number`. A list that is there but cannot be opened (a
// folder in its place, no permission) raises its error at the step in force.
bool OpenRatingList(RatingList list, std::string_view file_name, int number);

// The name of the record in the buffer of `number`, cleaned, as the searches compare it: the
// national name field, or the first 25 characters of the international one.
std::string ListRecordName(RatingList list, int number);

// A search by the letters an operator types for a surname. The name must begin with the first
// word, byte for byte (so the case of the letters counts); the letters after its first blank,
// when there are any, must stand in the name after the first word, in the surname or in the
// given names, so that a compound surname is found from its two pieces.
struct SurnameSearch {
  std::string first_word;
  std::string second_piece;   // up to two characters
  int first_word_length = 0;  // the second piece is looked for from the character after it
  bool Matches(std::string_view name) const;
};
// The search of a typed text whose first word (the text up to its first blank) is
// `first_word_length` characters long.
SurnameSearch SurnameSearchOf(std::string_view typed, int first_word_length);

// The page of candidates a search shows on the screen, nine at most, in record order.
inline constexpr int kCandidatesPerPage = 9;
struct CandidatePage {
  long long record = 0;  // the record in the buffer; 0 before the first read
  int rows = 0;          // candidates on the page
  std::array<long long, kCandidatesPerPage + 1> records{};  // their record numbers, rows 1 on
};
struct CandidateRules {
  std::function<bool()> matches;      // tests the record in the buffer
  std::function<void(int row)> show;  // writes the row of the candidate just taken
};
// The record in the buffer of `number` joins the page when the list holds one there (a read
// past the end brings only zero bytes, never a candidate) and `rules.matches` takes it.
bool OfferCandidate(int number, CandidatePage& page, const CandidateRules& rules);
// Reads on from the record after the one in the buffer, offering each record, until the page
// is full or the list has no more records.
void FillCandidatePage(int number, CandidatePage& page, const CandidateRules& rules);
// The next page, which begins with the record that filled the last one when it is a candidate;
// a search that had reached the end of the list keeps an empty page.
void NextCandidatePage(int number, CandidatePage& page, const CandidateRules& rules);

// The first record from `first` to `last` whose buffer `matches` takes, reading them one after
// the other from the file, nothing of the list kept; 0 when none does. Records past the end of
// the list read as zero bytes.
long long FindListRecord(int number, long long first, long long last,
                         const std::function<bool()>& matches);

// Text taken from a list, made fit for a quoted item of the tournament files and for the
// screen: a double quote becomes an apostrophe, a control byte (a zero byte of a short
// record included) a blank.
std::string CleanListText(std::string_view raw);

}  // namespace common
