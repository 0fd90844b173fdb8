#include "raw_list.h"

#include <cstring>

#include "support/support.h"

namespace intlist {

namespace {

// Record columns (0-based offsets into the 64 characters). Columns 53-56 stay blank: the
// birth field is four blanks and the year.
constexpr int kId = 0, kName = 8, kTitle = 40, kFederation = 42, kRating = 45, kGames = 49,
              kYear = 56, kFlag = 60, kK = 62;

// Raw columns of one layout, 1-based; the widths are the record's.
struct Columns {
  int rating, games, games_width, k, k_width, year, flag;
};
constexpr Columns kPlainColumns{110, 115, 3, 120, 2, 123, 129};
// Today's games and K columns are wider than the record's fields: their numbers are taken
// wherever they stand in the column and set as the older layout sets them.
constexpr Columns kFoaColumns{114, 120, 4, 124, 3, 127, 133};

// Raw columns from..from+width-1 into the record at `at`; columns past the line end are
// blanks (the record was filled with blanks).
void Copy(std::string_view line, int from, int width, char* record, int at) {
  const size_t start = static_cast<size_t>(from - 1);
  if (start >= line.size()) return;
  const size_t n = std::min(line.size() - start, static_cast<size_t>(width));
  std::memcpy(record + at, line.data() + start, n);
}

// The number of a column whose figures may stand anywhere in it, right-aligned in `width`.
void CopyNumber(std::string_view line, int from, int column_width, int width, char* record,
                int at) {
  const size_t start = static_cast<size_t>(from - 1);
  if (start >= line.size()) return;
  std::string_view column = line.substr(start, static_cast<size_t>(column_width));
  const size_t first = column.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  column = column.substr(first, column.find_last_not_of(' ') - first + 1);
  if (column.size() > static_cast<size_t>(width)) column = column.substr(0, width);
  std::memcpy(record + at + width - column.size(), column.data(), column.size());
}

bool HasLabel(std::string_view header, int from, int to) {
  if (header.size() < static_cast<size_t>(from)) return false;
  std::string_view part = header.substr(from - 1, to - from + 1);
  return part.find_first_not_of(' ') != std::string_view::npos;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

RawLayout LayoutOfHeader(std::string_view header) {
  const size_t foa = header.find("FOA");
  if (foa == std::string_view::npos)
    return HasLabel(header, 110, 113) ? RawLayout::kPlain : RawLayout::kUnknown;
  if (foa == 109 && HasLabel(header, 114, 117)) return RawLayout::kWithFoa;
  return RawLayout::kUnknown;
}

bool IsDataLine(std::string_view line) { return sup::TextNumber(line.substr(0, 8)) != 0; }

void ConvertLine(std::string_view line, RawLayout layout, char* record) {
  const Columns& c = layout == RawLayout::kWithFoa ? kFoaColumns : kPlainColumns;
  std::memset(record, ' ', kRecordText);
  Copy(line, 1, 8, record, kId);
  Copy(line, 16, 32, record, kName);
  Copy(line, 85, 2, record, kTitle);
  Copy(line, 77, 3, record, kFederation);
  Copy(line, c.rating, 4, record, kRating);
  Copy(line, c.year, 4, record, kYear);
  Copy(line, c.flag, 2, record, kFlag);
  if (line.size() < static_cast<size_t>(c.k)) {
    // No K column at all: the list's readers have always met " =" there.
    record[kK] = ' ';
    record[kK + 1] = '=';
  } else if (layout == RawLayout::kWithFoa) {
    CopyNumber(line, c.k, c.k_width, 2, record, kK);
  } else {
    Copy(line, c.k, 2, record, kK);
  }
  if (layout == RawLayout::kWithFoa)
    CopyNumber(line, c.games, c.games_width, 3, record, kGames);
  else
    Copy(line, c.games, 3, record, kGames);
}

ConversionResult ConvertRawList(const std::string& raw, const std::string& output) {
  ConversionResult result;
  sup::File in(raw, sup::FileMode::kInput, 5);
  RawLayout layout = RawLayout::kUnknown;
  std::string line;
  bool header_found = false;
  while (!header_found && !in.AtEnd()) {
    line = in.ReadLine();
    if (IsBlankLine(line)) continue;
    header_found = true;
    if (!IsDataLine(line)) layout = LayoutOfHeader(line);
  }
  if (header_found && layout == RawLayout::kUnknown) {
    in.Close();
    result.outcome = ConversionResult::kUnknownLayout;
    return result;
  }
  sup::File out(output, sup::FileMode::kOutput, 6);
  char record[kRecordText + 2];
  record[kRecordText] = '\r';
  record[kRecordText + 1] = '\n';
  const std::string_view text(record, sizeof record);
  while (!in.AtEnd()) {
    line = in.ReadLine();
    if (!IsDataLine(line)) continue;
    ConvertLine(line, layout, record);
    out.WriteText(text, false);
    ++result.records;
  }
  out.Close();
  in.Close();
  return result;
}

}  // namespace intlist
