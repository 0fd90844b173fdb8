// The international federation's list file and its conversion into the suite's list: fixed
// records of 64 characters and CR LF, in the order of the federation's lines.
#pragma once
#include <string>
#include <string_view>

namespace intlist {

// The federation's files come in two layouts. The older one has the rating at columns
// 110-113; today's has a 4-character column "FOA" there, which moves the rating and every
// later field to the right. Read with the wrong columns, a file converts silently into wrong
// ratings, so the layout is taken from the header line and a header that fits neither is
// refused.
enum class RawLayout { kPlain, kWithFoa, kUnknown };

inline constexpr int kRecordText = 64;  // a record without its CR LF

// The layout a header line announces: "FOA" at column 110 and a label over the rating at
// 114-117 for today's layout; no "FOA" anywhere and a label over 110-113 for the older one.
RawLayout LayoutOfHeader(std::string_view header);

// A line carries a player when its first 8 characters read as a number other than 0.
bool IsDataLine(std::string_view line);

// The 64 characters of the record of a data line, written to `record`.
void ConvertLine(std::string_view line, RawLayout layout, char* record);

struct ConversionResult {
  enum Outcome { kDone, kUnknownLayout } outcome = kDone;
  long long records = 0;
};

// Converts the raw list `raw` into `output` through file numbers 5 (input) and 6 (output),
// line by line: nothing of the list is kept in memory. The header is the first line that is
// not blank; a file whose header is missing or fits neither layout writes nothing.
ConversionResult ConvertRawList(const std::string& raw, const std::string& output);

}  // namespace intlist
