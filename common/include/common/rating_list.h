// The two rating lists the suite reads and never writes: the national list and the
// international one (with its sorted copy), fixed-length records read by record number.
#pragma once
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
  kNationalName = 1,   // 1-25, upper case, surname first
  kNationalPlace,      // 26-28
  kNationalGap1,       // 29-30
  kNationalCategory,   // 31-32
  kNationalGap2,       // 33
  kNationalRating,     // 34-37
  kNationalGap3,       // 38
  kNationalK,          // 39-40
  kNationalGap4,       // 41
  kNationalInternationalRating,  // 42-45
  kNationalGap5,       // 46-48
  kNationalBirth,      // 49-54
  kNationalGap6,       // 55
  kNationalSex,        // 56: "F" marks a woman
  kNationalGap7,       // 57
  kNationalLastTournament,  // 58-63
  kNationalGap8,       // 64
  kNationalMemberCode,  // 65-71
  kNationalLineEnd,     // 72-73
};

// The fields bound over an international record.
enum InternationalField {
  kInternationalCode = 1,  // 1-8
  kInternationalName,      // 9-40: "Surname, Given name"
  kInternationalTitle,     // 41-42: "g", "m", "f", "c", "wg", "wm" ...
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
// is false and nothing is open under `number`.
bool OpenRatingList(RatingList list, std::string_view file_name, int number);

// Text taken from a list, made fit for a quoted item of the tournament files and for the
// screen: a double quote becomes an apostrophe, a control byte (a zero byte of a short
// record included) a blank.
std::string CleanListText(std::string_view raw);

}  // namespace common
