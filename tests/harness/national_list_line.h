// A record of the national rating list (DUDAVARA.TXT) for the tests, each field named and the
// common case its default: 71 characters and CR LF.
#pragma once
#include <string>

#include "harness/texts.h"

namespace harness {

struct NationalListFields {
  std::string name{};              // columns 1-25
  std::string place{};             // 26-28
  std::string category{};          // 31-32
  std::string rating{};            // 34-37
  std::string k = "30";            // 39-40
  std::string international{};     // 42-45
  std::string born = "150395";     // 49-54
  char sex = 'M';                  // 56
  std::string edition = "LAST01";  // 58-63, the list's own
  std::string code = "1234567";    // 65-71, the member code
};

inline std::string NationalListLine(const NationalListFields& f) {
  return Fit(f.name, 25) + Fit(f.place, 3) + "  " + Fit(f.category, 2) + " " + Fit(f.rating, 4) +
         " " + Fit(f.k, 2) + " " + Fit(f.international, 4) + "   " + Fit(f.born, 6) + " " + f.sex +
         " " + Fit(f.edition, 6) + " " + Fit(f.code, 7) + "\r\n";
}

}  // namespace harness
