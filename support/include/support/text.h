// Numbers as text, templates and text operations, as every program of the suite uses them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sup {

// Number text: a blank before a non-negative value, "-" before a negative one; integers in
// plain digits; single precision with at most 7 significant digits, double with 16, without
// trailing zeros and without the zero before the point; exponent forms "E" (single) or "D"
// (double) with a sign and at least two digits.
std::string NumberText(long long value);
std::string NumberText(float value);
std::string NumberText(double value);
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, long long> &&
         !std::is_same_v<T, bool>) std::string NumberText(T value) {
  return NumberText(static_cast<long long>(value));
}

// Reads a sign, digits, one point and an exponent ("E" or "D"); stops at the first other
// character; leading blanks skipped; no digit gives 0.
double TextNumber(std::string_view text);

// Nearest integer, ties to even, as every store of a real into an integer does.
long long RoundToInteger(double value);
// The same into a 16-bit integer: error 6 (Overflow) outside -32768..32767.
int RoundToShort(double value);

// One value given to a template or to WriteFields: a number (integer, single or double
// precision, which decides its number text) or a text.
class PictureValue {
 public:
  enum Kind { kInteger, kSingle, kDouble, kText };
  PictureValue(double v) : kind_(kDouble), number_(v) {}
  PictureValue(float v) : kind_(kSingle), number_(v) {}
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      PictureValue(T v)
      : kind_(kInteger), number_(static_cast<double>(v)) {}
  PictureValue(const char* t) : kind_(kText), text_(t) {}
  PictureValue(std::string t) : kind_(kText), text_(std::move(t)) {}
  PictureValue(std::string_view t) : kind_(kText), text_(t) {}
  Kind kind() const { return kind_; }
  bool is_text() const { return kind_ == kText; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }
  // The number text of a number value (NumberText of its own precision).
  std::string Text() const;

 private:
  Kind kind_;
  double number_ = 0;
  std::string text_;
};

// Formats values through a template: "#" digit, "." point, "," thousands, leading "+" sign at
// the start of the field, trailing "+" or "-" sign, "!" first character, "\  \" text field of
// n+2 characters, "&" whole text, "_" next character literally, anything else literal. Values
// round half away from zero on their stored value, and one that rounds to zero is written as
// zero is, with no minus ("0.0", "+0", "0 "); a value too wide is written whole after
// "%"; the template restarts when more values than fields are given. A text to a number
// field (or the reverse) is error 13; a template without fields given values is error 5.
std::string FormatPicture(std::string_view picture, const std::vector<PictureValue>& values);
inline std::string FormatPicture(std::string_view picture,
                                 std::initializer_list<PictureValue> values) {
  return FormatPicture(picture, std::vector<PictureValue>(values));
}

// Byte by byte in code-page order; a prefix sorts first. Negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

// Parts of a text; a count past either end takes what there is. MidPart: error 5 (Illegal
// function call) for a start below 1 or a negative length.
std::string LeftPart(std::string_view text, long long n);
std::string RightPart(std::string_view text, long long n);
std::string MidPart(std::string_view text, long long start);
std::string MidPart(std::string_view text, long long start, long long length);
// 1-based position of `what` in `text` searching from `start` (1-based), 0 when absent;
// error 5 for a start below 1.
long long FindText(std::string_view text, std::string_view what, long long start = 1);
// Code of the first byte; error 5 for an empty text.
int CharCode(std::string_view text);

// Code page 437 and Unicode.
char32_t Cp437ToUnicode(unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);
// One character appended to a UTF-8 text.
void AppendUtf8(std::string& out, char32_t ch);
// Unicode to code page 437; 0 when the character has no byte there.
int UnicodeToCp437(char32_t ch);
// The bytes of the UTF-8 sequence that `lead` begins, 2 to 4; 0 for a byte that begins none
// (ASCII, a continuation byte, a lead of overlong forms only or of values past U+10FFFF). The
// lead's own bits of the character are `lead & (0x7F >> length)`.
int Utf8Length(unsigned char lead);
// Whether `ch`, read from a sequence of `length` bytes, is a character in its shortest form:
// no overlong form, no surrogate, nothing past U+10FFFF.
bool Utf8CharacterValid(char32_t ch, int length);
// A name the file system gives (a file, a folder), as a screen of code page 437 shows it: a
// UTF-8 character by its glyph of bytes 128-255, "?" for one that has none there and for each
// byte that is no part of a valid UTF-8 character; printable ASCII as it is, "?" for a control
// byte (0-31, 127), so that no write of the result moves the cursor. One byte per character
// shown, so the result's length is the columns it takes.
std::string ScreenName(std::string_view name);
// Whether `c` is a control byte of ASCII (0-31, 127), which ends a line or moves the cursor
// where it is written as it is.
inline bool IsControlByte(char c) {
  return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127;
}

}  // namespace sup
