// The engine of the SORT command lines: the lines of a text file sorted by their bytes.
#pragma once
#include <cstddef>
#include <string_view>

namespace sup::detail {

// Writes the lines of `input` to `output`, each ended by CR LF, ordered by their bytes from
// the 1-based `column` to the end of the line (unsigned byte order, a shorter key first when
// one is the start of the other), ascending or descending; lines with equal keys keep their
// order. Lines end at CR LF, LF or a lone CR; byte 26 ends the text; a line shorter than
// `column` has an empty key. False, the old output kept, when the input cannot be read or the
// output cannot be written.
bool SortLines(std::string_view input, std::string_view output, bool descending, size_t column);

}  // namespace sup::detail
