// Lines of the international federation's list as it is published: fields set at their
// columns, then the line cut to its length; the headings of its two layouts.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace harness {

using Placed = std::vector<std::pair<int, std::string>>;  // 1-based column, text

inline std::string RawLine(const Placed& fields, size_t length) {
  std::string line(140, ' ');
  for (const auto& [column, text] : fields) line.replace(column - 1, text.size(), text);
  line.resize(length, ' ');
  return line + "\r\n";
}

// Headers with their labels over the columns of each layout.
inline std::string PlainHeader() {
  return RawLine({{1, "ID Number"},
                  {16, "Name"},
                  {77, "Fed"},
                  {81, "Sex"},
                  {85, "Tit"},
                  {90, "WTit"},
                  {95, "OTit"},
                  {110, "SRtng"},
                  {115, "SGm"},
                  {120, "SK"},
                  {123, "B-day"},
                  {129, "Flag"}},
                 132);
}
inline std::string FoaHeader() {
  return RawLine({{1, "ID Number"},
                  {16, "Name"},
                  {77, "Fed"},
                  {81, "Sex"},
                  {85, "Tit"},
                  {90, "WTit"},
                  {95, "OTit"},
                  {110, "FOA"},
                  {114, "SRtng"},
                  {120, "SGm"},
                  {124, "SK"},
                  {127, "B-day"},
                  {133, "Flag"}},
                 136);
}

}  // namespace harness
