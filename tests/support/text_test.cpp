/*
 * Checks the sup:: text routines: numbers to text and back, rounding, picture formatting, slicing
 * and searching strings, and code page 437 conversion. Expectations are exact strings, values or
 * error codes, listed either in tables that a loop walks or as single calls. EXPECT rather than
 * ASSERT is used, so one failing row does not hide those after it. Calls that must fail run in a
 * lambda passed to ErrorOf, whose result is compared with a sup:: error constant. The tests share
 * no state and can run in any order.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "harness/error_of.h"
#include "support/errors.h"

namespace {

using harness::ErrorOf;

// --- NumberText --------------------------------------------------------------------------------

struct SingleCase {
  // The field must stay a float: its type is what selects the single-precision form of NumberText.
  // Held as a double, 12345678 would print in full instead of as 1.234568E+07.
  float value;
  const char* text;
};

// The first character is the sign place, a blank for zero and positive values, and a zero before
// the point is dropped. At most seven digits are kept: 12345678 needs eight, so it is rounded to
// 1.234568 and takes an exponent. 1/30 takes one too, because .03333333 would need eight places
// after the point.
TEST(NumberText, SinglePrecision) {
  const SingleCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {-1.25f, "-1.25"},
      {0.1f, " .1"},  // its stored value is .100000001...: seven digits hide it
      {123.456f, " 123.456"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {12345678.0f, " 1.234568E+07"},
      {1e7f, " 1E+07"},
      {-1e7f, "-1E+07"},
      {1e-7f, " .0000001"},  // seven digits counting the zeros after the point
      {1e-8f, " 1E-08"},
      {1.0f / 3, " .3333333"},
      // The float nearest 1/30 is .033333335...; the float written 3.333333E-02 reads back.
      {1.0f / 30, " 3.333334E-02"},
      {3.333333E-02f, " 3.333333E-02"},
      {-2.0f / 3, "-.6666667"},
      {1e38f, " 1E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(sup::NumberText(c.value), c.text) << c.value;
}

struct DoubleCase {
  double value;
  const char* text;
};

// The same layout with sixteen digits and D as the exponent letter. 9007199254740992 has sixteen
// digits and stays fixed, while 1e16 has seventeen and does not. On the small side 1e-16 just fits
// in sixteen places and 1e-17 does not.
TEST(NumberText, DoublePrecision) {
  const DoubleCase cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {0.1, " .1"},
      {-1234.5, "-1234.5"},
      {1.0 / 3, " .3333333333333333"},
      {1.0 / 30, " 3.333333333333333D-02"},
      {1234567890123456.0, " 1234567890123456"},
      {9007199254740992.0, " 9007199254740992"},
      {1e16, " 1D+16"},
      {1e17, " 1D+17"},
      {1e100, " 1D+100"},
      {1e-300, " 1D-300"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {12345678.0, " 12345678"},  // fixed in double where single needs an exponent
  };
  for (const auto& c : cases) EXPECT_EQ(sup::NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, Integers) {
  EXPECT_EQ(sup::NumberText(0LL), " 0");
  EXPECT_EQ(sup::NumberText(-7), "-7");
  EXPECT_EQ(sup::NumberText(1234567), " 1234567");
  EXPECT_EQ(sup::NumberText(static_cast<short>(-32768)), "-32768");
  // The lowest long long has no positive counterpart in its type, so writing a minus and then
  // negating the value would overflow here.
  EXPECT_EQ(sup::NumberText(LLONG_MIN), "-9223372036854775808");
}

// A PictureValue keeps the type it was built from, and Text() follows it: 12345678 as a float gets
// an exponent, as an int it prints in full.
TEST(NumberText, PictureValueUsesItsOwnPrecision) {
  EXPECT_EQ(sup::PictureValue(0.1f).Text(), " .1");
  EXPECT_EQ(sup::PictureValue(1.0f / 3).Text(), " .3333333");
  EXPECT_EQ(sup::PictureValue(1.0 / 3).Text(), " .3333333333333333");
  EXPECT_EQ(sup::PictureValue(12345678.0f).Text(), " 1.234568E+07");
  EXPECT_EQ(sup::PictureValue(-42).Text(), "-42");
  EXPECT_EQ(sup::PictureValue(12345678).Text(), " 12345678");
  EXPECT_EQ(sup::PictureValue(12345678).kind(), sup::PictureValue::kInteger);
}

// --- TextNumber --------------------------------------------------------------------------------

struct ReadCase {
  const char* text;
  double value;
};

// Blanks and tabs before the number are skipped, then reading stops at the first character that
// cannot continue it. An exponent mark without digits is ignored, so "1E+" gives 1. A blank after
// the sign leaves no number at all, so "- 5" gives 0. Too small a value, such as 1e-400, becomes 0
// and not an error.
TEST(TextNumber, ReadsTheLeadingNumber) {
  const ReadCase cases[] = {
      {"12", 12},    {"-7", -7},        {"+3", 3},     {" .5", 0.5},   {"\t 2.25", 2.25},
      {"5.", 5},     {"-1.25E2", -125}, {"1D3", 1000}, {"1e-2", 0.01}, {"2d+2", 200},
      {"12abc", 12}, {"1.5.3", 1.5},    {"1E", 1},     {"1E+", 1},     {"1 2", 1},
      {"- 5", 0},    {"", 0},           {"abc", 0},    {"-", 0},       {".", 0},
      {"+.", 0},     {"1e-400", 0},     {"0.1", 0.1},
  };
  // Equality is exact, with no tolerance, so "0.1" has to come back as the same double the
  // compiler makes of 0.1.
  for (const auto& c : cases) EXPECT_EQ(sup::TextNumber(c.text), c.value) << '"' << c.text << '"';
  // Needs signbit because -0.0 == 0.0 holds, so an equality check would not notice a negative
  // zero.
  EXPECT_FALSE(std::signbit(sup::TextNumber("-0")));
}

TEST(TextNumber, TooLargeIsOverflow) {
  EXPECT_EQ(ErrorOf([] { sup::TextNumber("1E400"); }), sup::kOverflow);
  // The exponent does not fit in 32 bits. It must still be reported as overflow and not wrap round
  // to some small exponent.
  EXPECT_EQ(ErrorOf([] { sup::TextNumber("-1D999999999999"); }), sup::kOverflow);
  EXPECT_EQ(sup::TextNumber("0.0000001E-400"), 0);
}

// --- Rounding ----------------------------------------------------------------------------------

TEST(RoundToInteger, TiesGoToEven) {
  // A half goes to the even neighbour, unlike in FormatPicture, which rounds it away from zero.
  // The last row defeats rounding by adding 0.5 and taking the floor: doubles of that size are 1
  // apart, so 4503599627370497.5 would itself be stored as 4503599627370498.
  const std::pair<double, long long> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {2.4999, 2},
      {0.5, 0},
      {-0.5, 0},
      {1.5, 2},
      {2.6, 3},
      {-2.6, -3},
      {4503599627370497.0, 4503599627370497},  // 2^52 + 1: no fraction left
  };
  for (auto [value, expected] : cases) EXPECT_EQ(sup::RoundToInteger(value), expected) << value;
}

// The range is judged on the rounded value. 32767.4 becomes 32767 and fits, while 32767.5 is a tie
// that goes to 32768 and does not.
TEST(RoundToShort, OverflowAfterRounding) {
  EXPECT_EQ(sup::RoundToShort(32767.4), 32767);
  EXPECT_EQ(sup::RoundToShort(-32768.5), -32768);  // the even neighbour is in range
  EXPECT_EQ(sup::RoundToShort(-32768.4), -32768);
  EXPECT_EQ(ErrorOf([] { sup::RoundToShort(32767.5); }), sup::kOverflow);
  EXPECT_EQ(ErrorOf([] { sup::RoundToShort(-32769); }), sup::kOverflow);
  // Comparisons with NaN are false, so a test for "below the least or above the greatest" alone
  // would let it through.
  EXPECT_EQ(ErrorOf([] { sup::RoundToShort(NAN); }), sup::kOverflow);
  EXPECT_EQ(ErrorOf([] { sup::RoundToInteger(1e19); }), sup::kOverflow);
}

// --- FormatPicture -----------------------------------------------------------------------------

struct PictureCase {
  const char* picture;
  // The type of each literal decides the kind of value built, so {0.05f}, {0.05}, {5} and {"x"}
  // are different inputs even where the numbers look alike.
  std::vector<sup::PictureValue> values;
  const char* text;
};

// A failure is reported at the line inside this loop, not at the row that caused it, so the
// picture is added to the message to help find the row.
void ExpectPictures(const std::vector<PictureCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(sup::FormatPicture(c.picture, c.values), c.text) << '"' << c.picture << '"';
}

TEST(FormatPicture, Digits) {
  // The width comes from the picture: a comma takes a place even when no group needs it, so
  // "#,###" pads 12 to five characters. A zero is written before the point only if a # stands
  // there, which is why 0.5 gives " 0.5" in "##.#" but ".50" in ".##".
  ExpectPictures({
      {"###", {12}, " 12"},
      {"###", {0}, "  0"},
      {"##.##", {3.14159}, " 3.14"},
      {"##.#", {5}, " 5.0"},
      {"##.#", {0.5}, " 0.5"},
      {".##", {0.5}, ".50"},
      {"##.", {12.4}, "12."},
      {"#,###", {1234}, "1,234"},
      {"#,###", {12}, "   12"},
      {"##,###.##", {12345.678}, "12,345.68"},
      {"#,###,###", {1234567}, "1,234,567"},
  });
}

TEST(FormatPicture, RoundsHalfAwayFromZeroOnTheStoredValue) {
  // The digits rounded are those of the exact binary value, not of the number as typed. 0.15 is
  // stored a little below the tie and gives 0.1, while 0.15f is stored a little above and gives
  // 0.2. A carry can also outgrow the field: 9.96 becomes 10.0, one character too many for "#.#".
  ExpectPictures({
      {"##.#", {0.05f}, " 0.1"},  // .0500000007...
      {"##.#", {0.05}, " 0.1"},   // .05000000000000000277...
      {"##.#", {0.15}, " 0.1"},   // .14999999999999999444...
      {"##.#", {0.15f}, " 0.2"},  // .150000006...
      {"#.##", {1.005}, "1.00"},  // 1.00499999999999989...
      {".##", {0.125}, ".13"},    // an exact tie
      {"#", {2.5}, "3"},
      {"##", {-2.5}, "-3"},
      {"##", {9.5}, "10"},  // the carry makes a new digit
      {"#.#", {9.96}, "%10.0"},
  });
}

TEST(FormatPicture, Signs) {
  // Without a sign mark the minus uses up a digit place, so -12 fills "###". A leading + keeps its
  // sign at the left edge, before the padding. A trailing + shows either sign, and a trailing -
  // shows a blank for a positive value.
  ExpectPictures({
      {"###", {-12}, "-12"},
      {"##.#", {-1.5}, "-1.5"},
      {"+####", {12}, "+  12"},
      {"+####", {-12}, "-  12"},
      {"+.##", {0.5}, "+.50"},
      {"##+", {12}, "12+"},
      {"##+", {-12}, "12-"},
      {"##-", {12}, "12 "},
      {"##-", {-12}, "12-"},
      {"##.#-", {-1.25}, " 1.3-"},
      // With no room for "-0" the zero goes, not the decimals.
      {"#.#", {-0.5}, "-.5"},
  });
}

// A value that rounds to zero from below is written as zero is, in every kind of field; the
// smallest value that does not keeps its minus.
TEST(FormatPicture, RoundedToZeroHasNoMinus) {
  // The sign has to be settled after rounding, not before. In "#.#" an early minus for -0.04 would
  // also push out the zero and give "-.0" instead of "0.0".
  ExpectPictures({
      {"##.#", {-0.04}, " 0.0"},
      {"##.#", {-0.04f}, " 0.0"},
      {"##.#", {-0.0}, " 0.0"},
      {"##.#", {-0.05}, "-0.1"},
      {"#.#", {-0.04}, "0.0"},
      {"###.#", {-0.049}, "  0.0"},
      {"#.##", {-0.004}, "0.00"},
      {".##", {-0.004}, ".00"},
      {"###", {-0.4}, "  0"},
      {"###", {-0.5}, " -1"},
      {"+###", {-0.4}, "+  0"},
      {"##+", {-0.4}, " 0+"},
      {"##-", {-0.4}, " 0 "},
      {"##.#-", {-0.04}, " 0.0 "},
      {"#,###.##", {-0.001}, "    0.00"},
  });
}

TEST(FormatPicture, TooWideGoesWholeAfterPercent) {
  // Digits are never cut off to fit: the field grows, keeping its commas, decimals and sign. The
  // 1e20 row has 21 digits, more than a 64-bit integer can hold, so the whole part cannot pass
  // through one.
  ExpectPictures({
      {"##", {123}, "%123"},
      {"##.##", {123.456}, "%123.46"},
      {"###", {-123}, "%-123"},
      {"#,###", {12345}, "%12,345"},
      {"+##", {-1234}, "%-1234"},
      {"##-", {-123}, "%123-"},
      {".##", {1.5}, "%1.50"},
      {"[##]", {1e20}, "[%100000000000000000000]"},
  });
}

TEST(FormatPicture, TextFieldsAndLiterals) {
  // A pair of backslashes takes as many characters as it spans, counting both marks and the blanks
  // between: four in the first such row, two when they touch. An underscore makes the next
  // character literal, and at the very end it stands for itself.
  ExpectPictures({
      {"!", {"abc"}, "a"},
      {"!", {""}, " "},
      {"\\  \\", {"abcdef"}, "abcd"},
      {"\\  \\|", {"ab"}, "ab  |"},
      {"\\\\", {"abc"}, "ab"},
      {"<&>", {"whole text"}, "<whole text>"},
      {"_##", {5}, "#5"},
      {"_&&", {"x"}, "&x"},
      {"a_", {}, "a_"},
      {"__!", {"y"}, "_y"},
      {"\\ x #", {3}, "\\ x 3"},  // a backslash without its pair is literal
      {"a+b-c, d. #", {7}, "a+b-c, d. 7"},
      {"Totale: #### punti", {42}, "Totale:   42 punti"},
  });
}

TEST(FormatPicture, ValuesAndTheTemplateRestart) {
  // The template starts again only while values remain. After 3 the closing "]" is still written,
  // but no new "[". Once values have run out, output ends at the next field.
  ExpectPictures({
      {"[##]", {1, 2, 3}, "[ 1][ 2][ 3]"},
      {"N. ## & ", {1, "Rossi", 2, "Bianchi"}, "N.  1 Rossi N.  2 Bianchi "},
      {"# e #!", {1}, "1 e "},  // stops at the field with no value
      {"Ciao ## a tutti", {}, "Ciao "},
      {"solo testo", {}, "solo testo"},
  });
}

TEST(FormatPicture, Errors) {
  // Returns the error code of one formatting call, whose text is discarded.
  auto code = [](const char* picture, std::vector<sup::PictureValue> values) {
    return ErrorOf([&] { sup::FormatPicture(picture, values); });
  };
  EXPECT_EQ(code("##", {"testo"}), sup::kTypeMismatch);
  EXPECT_EQ(code("&", {5}), sup::kTypeMismatch);
  // The first value suits its field, so the mismatch comes up only at the second.
  EXPECT_EQ(code("# !", {1, 2}), sup::kTypeMismatch);
  // Values with no field to take them must be an error, since restarting the template would never
  // use one up. An escaped # is not a field either, as the last case shows.
  EXPECT_EQ(code("senza campi", {1}), sup::kIllegalFunctionCall);
  EXPECT_EQ(code("", {"x"}), sup::kIllegalFunctionCall);
  EXPECT_EQ(code("_#", {1}), sup::kIllegalFunctionCall);
}

// --- Text operations ---------------------------------------------------------------------------

int Sign(int v) { return (v > 0) - (v < 0); }

// Only the sign of the result is checked, through Sign, so CompareText may return any magnitude.
TEST(CompareText, BytesInCodePageOrder) {
  EXPECT_EQ(sup::CompareText("abc", "abc"), 0);
  EXPECT_EQ(sup::CompareText("", ""), 0);
  EXPECT_EQ(Sign(sup::CompareText("abc", "abd")), -1);
  EXPECT_EQ(Sign(sup::CompareText("a", "B")), 1);  // case is not folded
  EXPECT_EQ(Sign(sup::CompareText("ab", "abc")), -1);
  EXPECT_EQ(Sign(sup::CompareText("abc", "ab")), 1);
  EXPECT_EQ(Sign(sup::CompareText("", "a")), -1);
  // Byte 0x82 is 130, above 'z' at 122. Read as a signed char it would be -126 and sort first.
  EXPECT_EQ(Sign(sup::CompareText("\x82", "z")), 1);  // bytes above 127 are unsigned
  // The explicit length keeps the zero byte inside the string. A comparison that stopped at it
  // would call the two equal.
  EXPECT_EQ(Sign(sup::CompareText(std::string("a\0b", 3), "a")), 1);
}

// A count of zero or less gives empty text and one past the end gives the whole text, neither
// being an error.
TEST(TextParts, LeftAndRight) {
  EXPECT_EQ(sup::LeftPart("Torneo", 3), "Tor");
  EXPECT_EQ(sup::LeftPart("Torneo", 0), "");
  EXPECT_EQ(sup::LeftPart("Torneo", -2), "");
  EXPECT_EQ(sup::LeftPart("Torneo", 99), "Torneo");
  EXPECT_EQ(sup::RightPart("Torneo", 3), "neo");
  EXPECT_EQ(sup::RightPart("Torneo", 0), "");
  EXPECT_EQ(sup::RightPart("Torneo", 99), "Torneo");
}

// Positions count from 1. A start past the end gives empty text and a length past the end is
// clipped, but a start of 0 or a negative length is an error, where LeftPart accepts a negative
// count.
TEST(TextParts, Mid) {
  EXPECT_EQ(sup::MidPart("Torneo", 2), "orneo");
  EXPECT_EQ(sup::MidPart("Torneo", 2, 3), "orn");
  EXPECT_EQ(sup::MidPart("Torneo", 5, 10), "eo");
  EXPECT_EQ(sup::MidPart("Torneo", 6, 0), "");
  EXPECT_EQ(sup::MidPart("Torneo", 7), "");
  EXPECT_EQ(sup::MidPart("Torneo", 70, 2), "");
  EXPECT_EQ(ErrorOf([] { sup::MidPart("Torneo", 0); }), sup::kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([] { sup::MidPart("Torneo", 0, 2); }), sup::kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([] { sup::MidPart("Torneo", 2, -1); }), sup::kIllegalFunctionCall);
}

// The result is a position counted from 1 in the whole text, even when the search starts later; 0
// means not found. Empty text is found at the start position if that lies within the text, so 3
// gives 3 and 4 gives 0 in "abc". Empty within empty still gives 1.
TEST(TextParts, Find) {
  EXPECT_EQ(sup::FindText("abcabc", "bc"), 2);
  EXPECT_EQ(sup::FindText("abcabc", "bc", 3), 5);
  EXPECT_EQ(sup::FindText("abcabc", "bc", 6), 0);
  EXPECT_EQ(sup::FindText("abcabc", "x"), 0);
  EXPECT_EQ(sup::FindText("abc", "abcd"), 0);
  EXPECT_EQ(sup::FindText("abc", "a", 9), 0);
  EXPECT_EQ(sup::FindText("abc", "", 3), 3);
  EXPECT_EQ(sup::FindText("abc", "", 4), 0);
  EXPECT_EQ(sup::FindText("", "", 1), 1);
  EXPECT_EQ(sup::FindText("", "a", 1), 0);
  EXPECT_EQ(ErrorOf([] { sup::FindText("abc", "a", 0); }), sup::kIllegalFunctionCall);
}

TEST(TextParts, CharCode) {
  EXPECT_EQ(sup::CharCode("A"), 65);
  // Only the first byte counts, and it is read as unsigned: 0xC9 is 201, not -55.
  EXPECT_EQ(sup::CharCode("\xC9z"), 201);
  EXPECT_EQ(ErrorOf([] { sup::CharCode(""); }), sup::kIllegalFunctionCall);
}

// --- Code page 437 -----------------------------------------------------------------------------

std::string Bytes(int from, int to) {
  // Builds a string of consecutive bytes, both ends included. The counter is an int so that it can
  // pass the end even when that is 255.
  std::string s;
  for (int b = from; b <= to; ++b) s += static_cast<char>(b);
  return s;
}

TEST(CodePage437, AccentedLettersAndBoxes) {
  // Written as the glyphs themselves, apart from the table in the code.
  EXPECT_EQ(sup::Cp437ToUtf8(Bytes(128, 165)), "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑ");
  EXPECT_EQ(sup::Cp437ToUtf8(Bytes(176, 223)), "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
  EXPECT_EQ(sup::Cp437ToUtf8(Bytes(224, 254)), "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■");
  EXPECT_EQ(sup::Cp437ToUtf8(Bytes(1, 31)), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  // In a string, byte 0 comes out as a blank, although Cp437ToUnicode gives U+0000 for it. The
  // length of 4 keeps that byte from ending the literal.
  EXPECT_EQ(sup::Cp437ToUtf8(std::string("A\0~\x7F", 4)), "A ~⌂");
  EXPECT_EQ(sup::Cp437ToUnicode(255), U'\u00A0');
  EXPECT_EQ(sup::Cp437ToUnicode(0), U'\0');
}

TEST(CodePage437, RoundTrip) {
  // Starts at 1 because UnicodeToCp437 returns 0 for a character that has no byte. Passing also
  // proves that no two of these bytes share a character.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(sup::UnicodeToCp437(sup::Cp437ToUnicode(static_cast<unsigned char>(b))), b) << b;
  EXPECT_EQ(sup::UnicodeToCp437(U'a'), 'a');
  // Two dots that look alike have separate bytes, and swapping them would go unnoticed by eye.
  EXPECT_EQ(sup::UnicodeToCp437(U'\u00B7'), 250);
  EXPECT_EQ(sup::UnicodeToCp437(U'\u2219'), 249);
  EXPECT_EQ(sup::UnicodeToCp437(U'\u20AC'), 0);  // the euro has no byte
  EXPECT_EQ(sup::UnicodeToCp437(U'\U0001F600'), 0);
}

// A name from the file system, as the screen shows it: one CP437 byte per character.
TEST(ScreenName, Utf8NamesInCodePage437) {
  struct Case {
    // Printed on failure to name the row, since the names themselves hold control and malformed
    // bytes.
    const char* what;
    std::string name;   // as the file system gives it
    std::string shown;  // CP437 bytes
  };
  // A well-formed character that cannot be shown gives one "?", while malformed input gives one
  // per byte. The number of marks therefore tells whether the sequence was decoded: U+D7FF gives
  // one, the surrogate after it three. Reading resumes at the first byte that does not fit, so in
  // "A\xC3\xC3\xA9Z" the first C3 becomes "?" and the second still joins A9 to give 0x82.
  const Case cases[] = {
      {"ASCII unchanged", "T1-open_2026.A", "T1-open_2026.A"},
      {"a folder path", "Tornei citt\xC3\xA0/2026", "Tornei citt\x85/2026"},
      {"the accented vowels", "\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9\xC3\xA9",
       "\x85\x8A\x8D\x95\x97\x82"},
      {"capitals and a box line", "\xC3\x87\xC3\x89\xE2\x95\x90", "\x80\x90\xCD"},
      {"the last glyph, the no-break space", "a\xC2\xA0z", "a\xFFz"},
      {"no glyph: the euro", "\xE2\x82\xACx", "?x"},
      {"no glyph: four bytes, one character", "x\xF0\x9F\x98\x80y", "x?y"},
      // The glyphs of 1-31 and 127 would reach the screen as control bytes.
      {"a glyph of the control bytes", "\xE2\x98\xBA\xE2\x8C\x82", "??"},
      // Nor may a control byte of the name itself: a write that acts on it would move the
      // cursor.
      {"CR", "a\rb", "a?b"},
      {"LF", "a\nb", "a?b"},
      {"a tab", "a\tb", "a?b"},
      {"ESC", "a\x1b[2J", "a?[2J"},
      {"byte 1", "\x01z", "?z"},
      {"byte 127", "a\x7F", "a?"},
      {"byte 31, and 32 and 126 beside the control bytes", "\x1F ~", "? ~"},
      {"a byte of Latin-1, not UTF-8", "citt\xE0", "citt?"},
      {"a stray continuation byte", "a\x85z", "a?z"},
      {"cut at the end", "citt\xC3", "citt?"},
      {"cut by another character", "\xE2\x82Z", "??Z"},
      {"overlong form of a slash", "\xC0\xAF", "??"},
      {"overlong three bytes", "\xE0\x80\xAF", "???"},
      {"a surrogate", "\xED\xA0\x80", "???"},
      {"the last surrogate", "\xED\xBF\xBF", "???"},
      {"a lead byte where a continuation belongs", "A\xC3\xC3\xA9Z", "A?\x82Z"},
      {"past the last character", "\xF4\x90\x80\x80", "????"},
      {"a lead byte never used", "\xFF\xFE", "??"},
      // Each bound of the forms read: the first character of each length, the last below and
      // the first above the surrogates, the last character, the first lead past it.
      {"U+0080, the least of two bytes", "\xC2\x80", "?"},
      {"the last overlong lead of two bytes", "\xC1\xBF", "??"},
      {"U+0800, the least of three bytes", "\xE0\xA0\x80", "?"},
      {"the last overlong of three bytes", "\xE0\x9F\xBF", "???"},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", "?"},
      {"U+E000, above them", "\xEE\x80\x80", "?"},
      {"U+10000, the least of four bytes", "\xF0\x90\x80\x80", "?"},
      {"the last overlong of four bytes", "\xF0\x8F\xBF\xBF", "????"},
      {"U+10FFFF, the last character", "\xF4\x8F\xBF\xBF", "?"},
      {"the first lead past it", "\xF5\x80\x80\x80", "????"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(sup::ScreenName(c.name), c.shown) << c.what;
}

}  // namespace
