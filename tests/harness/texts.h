// Small texts the tests lay their expected lines out with.
#pragma once
#include <cstddef>
#include <string>

namespace harness {

// `text` cut or filled with blanks to `width`.
inline std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// `text` without its trailing blanks.
inline std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// `piece` `count` times over.
inline std::string Times(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// An error trap's line: the code and the step label, each in a field of 14 columns, then the
// program's own items; trailing blanks cut.
inline std::string TrapLine(int code, int label, const std::string& tail = "") {
  std::string first = " " + std::to_string(code) + " ";
  first.resize(14, ' ');
  std::string second = " " + std::to_string(label) + " ";
  second.resize(14, ' ');
  return Trimmed(first + second + tail);
}

}  // namespace harness
