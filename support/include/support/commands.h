// The command lines the programs run, produced natively: no shell is ever started.
#pragma once
#include <string_view>

namespace sup {

// Recognises exactly these lines (command words in any case, blanks between words free):
//   DIR /B <pattern> > <file>           names of matching files, one a line, in name order
//                                       (a name holding a control byte is left out)
//   SORT <file> > <file>                lines sorted ascending (byte order, stable)
//   SORT /R /+<col> <file> /O <file>    descending by the text from column <col>
//   COPY <file> <file>                  byte copy
//   DEL <name or pattern>               delete matching regular files (a plain name: the one
//                                       file it stands for, as an open of it finds it)
//   ECHO %CD% > <file>                  the working directory's path
//   7z a <stem> <pattern>               the archive <stem>.7z of the matching files
//   MORE <file>                         the file shown page by page on the screen
// Returns true when the effect came out; anything else is error 5. A file read through a
// link out of the working directory is error 70 (MORE shows it in words and returns false).
bool RunCommand(std::string_view line);

// Case-insensitive match of a DOS-style pattern ("*", "?") against a file name.
bool MatchPattern(std::string_view pattern, std::string_view name);

}  // namespace sup
