#include "support/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "statement.h"
#include "support/errors.h"

namespace sup {

// ---------------------------------------------------------------------------------------------
// Number text

std::string NumberText(long long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

namespace {

// A real with `precision` significant digits at most. The digits come from to_chars, which
// rounds correctly from the exact stored value and ignores the locale.
std::string RealText(double value, int precision, char exponent_letter) {
  if (std::isnan(value)) return " NaN";
  const bool negative = std::signbit(value) && value != 0;
  std::string out = negative ? "-" : " ";
  if (value == 0) return " 0";  // negative zero too
  if (std::isinf(value)) return out + "Inf";

  // d.ddddde+XX: precision digits and the decimal exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           precision - 1);
  std::string_view sci(buf, res.ptr - buf);
  const size_t e_at = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_at))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view exp_text = sci.substr(e_at + 1);
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  // Fixed form when every digit it needs, the zeros after the point included, fits.
  if (exponent >= 0 && exponent + 1 <= precision) {
    const int int_digits = exponent + 1;
    if (n <= int_digits) return out + digits + std::string(int_digits - n, '0');
    return out + digits.substr(0, int_digits) + "." + digits.substr(int_digits);
  }
  if (exponent < 0 && (-exponent - 1) + n <= precision)
    return out + "." + std::string(-exponent - 1, '0') + digits;

  out += digits[0];
  if (n > 1) out += "." + digits.substr(1);
  out += exponent_letter;
  out += exponent < 0 ? '-' : '+';
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 2) e.insert(0, 1, '0');
  return out + e;
}

}  // namespace

std::string NumberText(float value) { return RealText(value, 7, 'E'); }
std::string NumberText(double value) { return RealText(value, 16, 'D'); }

std::string PictureValue::Text() const {
  switch (kind_) {
    case kInteger: return NumberText(static_cast<long long>(number_));
    case kSingle: return NumberText(static_cast<float>(number_));
    case kDouble: return NumberText(number_);
    case kText: break;
  }
  return text_;
}

// ---------------------------------------------------------------------------------------------
// Text to number

double TextNumber(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  auto is_digit = [&](size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string int_digits, frac_digits;
  while (is_digit(i)) int_digits += text[i++];
  if (i < n && text[i] == '.') {
    ++i;
    while (is_digit(i)) frac_digits += text[i++];
  }
  if (int_digits.empty() && frac_digits.empty()) return 0;
  // The exponent saturates: past a million the value is zero or too large either way.
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool exponent_negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent_negative = text[j++] == '-';
    while (is_digit(j)) exponent = std::min(exponent * 10 + (text[j++] - '0'), 1000000L);
    if (exponent_negative) exponent = -exponent;
  }

  // Rebuilt in the one form from_chars reads, whatever letter the exponent had.
  std::string number = (negative ? "-" : "") + (int_digits.empty() ? "0" : int_digits);
  if (!frac_digits.empty()) number += "." + frac_digits;
  if (exponent != 0) number += "e" + std::to_string(exponent);
  double value = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                             std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // The decimal order of the first significant digit tells tiny (zero) from too large.
    const size_t lead = int_digits.find_first_not_of('0');
    long order = 0;
    if (lead != std::string::npos) {
      order = static_cast<long>(int_digits.size() - lead) - 1;
    } else {
      const size_t frac_lead = frac_digits.find_first_not_of('0');
      if (frac_lead == std::string::npos) return 0;
      order = -static_cast<long>(frac_lead) - 1;
    }
    if (order + exponent < 0) return 0;
    return detail::Refuse(kOverflow, 0.0);
  }
  return value + 0.0;  // no negative zero
}

// ---------------------------------------------------------------------------------------------
// Rounding

namespace {

// Ties to even by hand, so the result never depends on the rounding mode in force.
double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;  // exact: both share the value's binary scale
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace

long long RoundToInteger(double value) {
  // 2^63 is the first double past the range; the lower end -2^63 itself still fits.
  constexpr double kLimit = 9223372036854775808.0;
  const double r = std::isfinite(value) ? RoundHalfEven(value) : 0;
  if (!std::isfinite(value) || r >= kLimit || r < -kLimit) return detail::Refuse(kOverflow, 0LL);
  return static_cast<long long>(r);
}

int RoundToShort(double value) {
  const double r = std::isfinite(value) ? RoundHalfEven(value) : 0;
  if (!std::isfinite(value) || r > 32767 || r < -32768) return detail::Refuse(kOverflow, 0);
  return static_cast<int>(r);
}

// ---------------------------------------------------------------------------------------------
// Templates

namespace {

struct Field {
  enum Type { kNone, kNumber, kFirstChar, kFixedText, kWholeText } type = kNone;
  size_t length = 0;  // characters of the template it takes
  // Number fields.
  bool leading_plus = false;
  char trailing_sign = 0;  // '+', '-' or none
  bool thousands = false;
  bool point = false;
  int int_positions = 0;
  int decimals = 0;
  // "\  \" fields.
  size_t text_width = 0;
};

bool IsAt(std::string_view p, size_t i, char c) { return i < p.size() && p[i] == c; }

// The field starting at `i`, or type kNone when `i` holds a literal.
Field FieldAt(std::string_view p, size_t i) {
  Field f;
  const size_t start = i;
  switch (p[i]) {
    case '!':
      f.type = Field::kFirstChar;
      f.length = 1;
      return f;
    case '&':
      f.type = Field::kWholeText;
      f.length = 1;
      return f;
    case '\\': {
      size_t j = i + 1;
      while (IsAt(p, j, ' ')) ++j;
      if (IsAt(p, j, '\\')) {
        f.type = Field::kFixedText;
        f.length = j - i + 1;
        f.text_width = f.length;
      }
      return f;
    }
    default: break;
  }

  auto number_start = [&](size_t at) {
    return IsAt(p, at, '#') || (IsAt(p, at, '.') && IsAt(p, at + 1, '#'));
  };
  if (IsAt(p, i, '+') && number_start(i + 1)) {
    f.leading_plus = true;
    ++i;
  } else if (!number_start(i)) {
    return f;
  }
  f.type = Field::kNumber;
  while (IsAt(p, i, '#') || IsAt(p, i, ',')) {
    if (p[i] == ',') f.thousands = true;
    ++f.int_positions;
    ++i;
  }
  if (IsAt(p, i, '.')) {
    f.point = true;
    ++i;
    while (IsAt(p, i, '#')) {
      ++f.decimals;
      ++i;
    }
  }
  if (!f.leading_plus && (IsAt(p, i, '+') || IsAt(p, i, '-'))) f.trailing_sign = p[i++];
  f.length = i - start;
  return f;
}

// The exact decimal expansion of |value| rounded half away from zero to `decimals`: the
// integer digits (empty for zero) and exactly `decimals` fraction digits.
std::pair<std::string, std::string> RoundedDigits(double value, int decimals) {
  const double magnitude = std::fabs(value);
  int binary_exponent = 0;
  std::frexp(magnitude, &binary_exponent);
  // A binary fraction of k bits has exactly k decimal digits: this many make it exact.
  const int exact_digits = std::max(0, 53 - binary_exponent);
  const int digits_wanted = std::max(exact_digits, decimals + 1);
  std::string buf(400 + static_cast<size_t>(digits_wanted), '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                           digits_wanted);
  buf.resize(res.ptr - buf.data());

  const size_t point = buf.find('.');
  std::string digits = buf.substr(0, point) + buf.substr(point + 1, decimals);
  const bool up = buf[point + 1 + decimals] >= '5';  // a tie goes away from zero too
  if (up) {
    size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0)
      digits.insert(0, 1, '1');
    else
      ++digits[k - 1];
  }
  std::string int_part = digits.substr(0, digits.size() - decimals);
  std::string frac_part = digits.substr(digits.size() - decimals);
  const size_t first = int_part.find_first_not_of('0');
  int_part.erase(0, first == std::string::npos ? int_part.size() : first);
  return {int_part, frac_part};
}

std::string FormatNumber(const Field& f, double value) {
  bool negative = value < 0;
  std::string body;  // digits, and the minus when there is no sign position
  std::string tail;  // point and decimals
  if (!std::isfinite(value)) {
    body = std::isnan(value) ? "NaN" : "Inf";
  } else {
    auto [int_part, frac_part] = RoundedDigits(value, f.decimals);
    // A value that rounds to zero prints as zero does: "0.0", never "-0.0".
    if (int_part.empty() && frac_part.find_first_not_of('0') == std::string::npos) negative = false;
    if (f.thousands)
      for (int k = static_cast<int>(int_part.size()) - 3; k > 0; k -= 3)
        int_part.insert(static_cast<size_t>(k), 1, ',');
    body = int_part;
    if (f.point) tail = "." + frac_part;
    if (int_part.empty() && f.int_positions > 0) body = "0";
  }
  const bool sign_position = f.leading_plus || f.trailing_sign;
  if (negative && !sign_position) {
    // With no room for "-0" in front of decimals, the zero goes rather than the field.
    if (body == "0" && f.int_positions == 1 && f.decimals > 0) body.clear();
    body.insert(0, 1, '-');
  }
  std::string lead, trail;
  if (f.leading_plus) lead = negative ? "-" : "+";
  if (f.trailing_sign == '+') trail = negative ? "-" : "+";
  if (f.trailing_sign == '-') trail = negative ? "-" : " ";

  const bool fits = std::isfinite(value) && static_cast<int>(body.size()) <= f.int_positions;
  if (!fits) return "%" + lead + body + tail + trail;
  return lead + std::string(f.int_positions - body.size(), ' ') + body + tail + trail;
}

std::string FormatText(const Field& f, const std::string& text) {
  switch (f.type) {
    case Field::kFirstChar: return text.empty() ? " " : text.substr(0, 1);
    case Field::kFixedText: {
      std::string out = text.substr(0, std::min(text.size(), f.text_width));
      out.resize(f.text_width, ' ');
      return out;
    }
    default: return text;
  }
}

}  // namespace

std::string FormatPicture(std::string_view picture, const std::vector<PictureValue>& values) {
  std::string out;
  size_t next = 0;
  while (true) {
    bool field_seen = false;
    size_t i = 0;
    while (i < picture.size()) {
      if (picture[i] == '_') {
        out += i + 1 < picture.size() ? picture[i + 1] : '_';
        i += 2;
        continue;
      }
      const Field f = FieldAt(picture, i);
      if (f.type == Field::kNone) {
        out += picture[i++];
        continue;
      }
      if (next == values.size()) return out;
      const PictureValue& v = values[next++];
      field_seen = true;
      if ((f.type == Field::kNumber) == v.is_text()) return detail::Refuse(kTypeMismatch, out);
      out += f.type == Field::kNumber ? FormatNumber(f, v.number()) : FormatText(f, v.text());
      i += f.length;
    }
    if (next == values.size()) return out;
    if (!field_seen) return detail::Refuse(kIllegalFunctionCall, out);
  }
}

// ---------------------------------------------------------------------------------------------
// Text operations

int CompareText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  if (common > 0) {
    const int c = std::memcmp(a.data(), b.data(), common);  // memcmp compares unsigned bytes
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string LeftPart(std::string_view text, long long n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<size_t>(std::min<long long>(n, text.size()))));
}

std::string RightPart(std::string_view text, long long n) {
  if (n <= 0) return {};
  const size_t count = static_cast<size_t>(std::min<long long>(n, text.size()));
  return std::string(text.substr(text.size() - count));
}

std::string MidPart(std::string_view text, long long start) {
  if (start < 1) return detail::Refuse(kIllegalFunctionCall, std::string());
  if (start > static_cast<long long>(text.size())) return {};
  return std::string(text.substr(static_cast<size_t>(start - 1)));
}

std::string MidPart(std::string_view text, long long start, long long length) {
  if (start < 1 || length < 0) return detail::Refuse(kIllegalFunctionCall, std::string());
  if (start > static_cast<long long>(text.size())) return {};
  const size_t from = static_cast<size_t>(start - 1);
  const size_t count =
      static_cast<size_t>(std::min<long long>(length, static_cast<long long>(text.size() - from)));
  return std::string(text.substr(from, count));
}

long long FindText(std::string_view text, std::string_view what, long long start) {
  if (start < 1) return detail::Refuse(kIllegalFunctionCall, 0LL);
  const long long size = static_cast<long long>(text.size());
  if (what.empty()) {
    if (text.empty()) return start == 1 ? 1 : 0;
    return start <= size ? start : 0;
  }
  if (start > size) return 0;
  const size_t at = text.find(what, static_cast<size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
}

int CharCode(std::string_view text) {
  if (text.empty()) return detail::Refuse(kIllegalFunctionCall, 0);
  return static_cast<unsigned char>(text[0]);
}

// ---------------------------------------------------------------------------------------------
// Code page 437

namespace {

// The bytes outside printable ASCII; 32-126 are ASCII itself.
// clang-format off
constexpr char32_t kLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

constexpr char32_t kHigh[128] = {
    // 128-143: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 144-159: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 160-175: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 176-191: ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 192-207: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 208-223: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 224-239: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 240-255: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ and the no-break space
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t Cp437ToUnicode(unsigned char byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return 0x2302;
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte == 0 ? U' ' : Cp437ToUnicode(byte));
  }
  return out;
}

int UnicodeToCp437(char32_t ch) {
  if (ch < 128) return static_cast<int>(ch);
  // The table reversed once, sorted by character.
  static const auto reverse = [] {
    std::array<std::pair<char32_t, unsigned char>, 31 + 1 + 128> r{};
    size_t k = 0;
    for (int b = 1; b < 32; ++b) r[k++] = {kLow[b], static_cast<unsigned char>(b)};
    r[k++] = {0x2302, 127};
    for (int b = 128; b < 256; ++b) r[k++] = {kHigh[b - 128], static_cast<unsigned char>(b)};
    std::sort(r.begin(), r.end());
    return r;
  }();
  auto it = std::lower_bound(reverse.begin(), reverse.end(),
                             std::make_pair(ch, static_cast<unsigned char>(0)));
  return it != reverse.end() && it->first == ch ? it->second : 0;
}

int Utf8Length(unsigned char lead) {
  if (lead < 0xC2 || lead > 0xF4) return 0;
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

bool Utf8CharacterValid(char32_t ch, int length) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return length >= 2 && length <= 4 && ch >= kLeast[length] && ch <= 0x10FFFF &&
         (ch < 0xD800 || ch > 0xDFFF);
}

namespace {

// The length of the valid UTF-8 character of two to four bytes at `at`, its value in `ch`; 0
// when the bytes there are none (a stray or cut sequence, an overlong form, a surrogate).
size_t Utf8Character(std::string_view text, size_t at, char32_t* ch) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const int length = Utf8Length(lead);
  if (length == 0 || text.size() - at < static_cast<size_t>(length)) return 0;
  char32_t value = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  if (!Utf8CharacterValid(value, length)) return 0;
  *ch = value;
  return static_cast<size_t>(length);
}

}  // namespace

std::string ScreenName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  size_t at = 0;
  while (at < name.size()) {
    const unsigned char byte = static_cast<unsigned char>(name[at]);
    char32_t ch = 0;
    const size_t length = byte < 0x80 ? 1 : Utf8Character(name, at, &ch);
    if (length == 0) {
      shown += '?';  // this byte, and the next one on its own
      ++at;
      continue;
    }
    // Only the glyphs of 32-126 and 128-255. A name goes to writes that act on control bytes
    // (ConsoleWrite: a line end, a tab, the cursor moves, a clear screen) as well as to those
    // that show glyphs, so a control byte (0-31, 127) is "?", as is the character of its glyph.
    if (length == 1) {
      shown += IsControlByte(static_cast<char>(byte)) ? '?' : static_cast<char>(byte);
    } else {
      const int glyph = UnicodeToCp437(ch);
      shown += glyph >= 128 ? static_cast<char>(glyph) : '?';
    }
    at += length;
  }
  return shown;
}

}  // namespace sup
