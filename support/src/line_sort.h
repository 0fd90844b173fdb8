// The engine of the SORT command lines: the lines of a text file sorted by their bytes.
#pragma once
#include <cstddef>
#include <string_view>

namespace sup::detail {

// The sizes a sort works in. A file of `in_parts_from` bytes or more is sorted in parts of the
// output rather than read into memory whole: one pass over the file counts its lines by the
// first two bytes of their keys, a second writes each line where its part of the output lies,
// and each part is then sorted on its own; a few threads share the file's slices, then the
// parts.
struct SortSizes {
  size_t in_parts_from = size_t{8} << 20;
  size_t read_piece = size_t{1} << 20;  // the file is read in pieces of this size
  size_t least_part = size_t{4} << 20;  // a part holds this much or more, but perhaps the last
  size_t max_parts = 64;                // parts grow beyond their least size to keep to this
  size_t gathered = size_t{64} << 10;   // a part's lines are written this many bytes at a time
};

// Writes the lines of `input` to `output`, each ended by CR LF, ordered by their bytes from
// the 1-based `column` to the end of the line (unsigned byte order, a shorter key first when
// one is the start of the other), ascending or descending; lines with equal keys keep their
// order. Lines end at CR LF, LF or a lone CR; byte 26 ends the text; a line shorter than
// `column` has an empty key. False, the old output kept, when the input cannot be read or the
// output cannot be written.
bool SortLines(std::string_view input, std::string_view output, bool descending, size_t column,
               const SortSizes& sizes = {});

}  // namespace sup::detail
