// The cell model: line fitting, print zones, wrapping, scrolling and control bytes.
#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/support.h"

namespace {

// Runs `body` on a fresh support layer with no keys.
void OnScreen(const std::function<void()>& body) {
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [&] {
    body();
    return 0;
  });
}

std::string Row(int r) {
  std::string text = sup::TheScreen().RowText(r);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(Screen, ItemThatWouldPassColumn80StartsANewLine) {
  OnScreen([] {
    sup::MoveCursor(1, 75);
    sup::WriteItem("abcdef");  // would end at column 80: fits
    EXPECT_EQ(Row(1).substr(74), "abcdef");
    sup::MoveCursor(2, 76);
    sup::WriteItem("abcdef");  // would end at 81: next line
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(Row(3), "abcdef");
    sup::MoveCursor(5, 1);
    sup::WriteItem(std::string(85, 'x'));  // longer than a row from column 1: wraps
    EXPECT_EQ(Row(5), std::string(80, 'x'));
    EXPECT_EQ(Row(6), "xxxxx");
  });
}

TEST(Screen, EightyCharacterLineAndLineEndTakeOneRow) {
  OnScreen([] {
    sup::ConsoleWrite(std::string(80, '-'), false);
    EXPECT_EQ(sup::CursorRow(), 1);
    EXPECT_EQ(sup::CursorColumn(), 80);
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("next", true);
    EXPECT_EQ(Row(2), "next");
    // Any item after a full row goes to the next row.
    sup::ConsoleWrite(std::string(80, '='), false);
    sup::WriteItem("a");
    EXPECT_EQ(Row(4), "a");
  });
}

TEST(Screen, PrintZones) {
  struct Case {
    int from;
    int expected;  // column after NextZone; 0: start of the next row
  };
  for (Case c : {Case{1, 15}, Case{14, 15}, Case{15, 29}, Case{28, 29}, Case{30, 43}, Case{43, 57},
                 Case{56, 57}, Case{57, 0}, Case{70, 0}, Case{80, 0}}) {
    OnScreen([&] {
      sup::MoveCursor(3, c.from);
      sup::NextZone();
      sup::ConsoleWrite("X", false);
      if (c.expected == 0) {
        EXPECT_EQ(Row(4), "X") << c.from;
      } else {
        EXPECT_EQ(sup::TheScreen().At(3, c.expected).ch, 'X') << c.from;
      }
    });
  }
  OnScreen([] {
    // A section line of a program menu: "  turni" at column 43 after a 33-column name.
    sup::ConsoleWrite("A  =  TORNEO " + std::string(20, 'N'), false);
    sup::NextZone();
    sup::ConsoleWrite("  turni", true);
    EXPECT_EQ(Row(1).substr(42), "  turni");
  });
}

TEST(Screen, TabTo) {
  OnScreen([] {
    sup::ConsoleWrite("abc", false);
    sup::TabTo(6);
    sup::ConsoleWrite("d", false);
    sup::TabTo(3);  // behind the cursor: next row
    sup::ConsoleWrite("e", false);
    sup::ConsoleWrite("  f", true);
    EXPECT_EQ(Row(1), "abc  d");
    EXPECT_EQ(Row(2), "  e  f");
  });
}

TEST(Screen, ScrollingInsideTheScrollRegion) {
  OnScreen([] {
    sup::MoveCursor(1, 1);
    sup::ConsoleWrite("heading", false);
    sup::SetScrollRegion(7, 25);
    EXPECT_EQ(sup::CursorRow(), 7);
    for (int i = 1; i <= 20; ++i) sup::ConsoleWrite("line " + std::to_string(i), true);
    EXPECT_EQ(Row(1), "heading");  // above the region: untouched
    EXPECT_EQ(Row(7), "line 3");
    EXPECT_EQ(Row(24), "line 20");
    EXPECT_EQ(Row(25), "");
    sup::ClearScreen();  // clears the region only
    EXPECT_EQ(Row(1), "heading");
    EXPECT_EQ(Row(7), "");
    EXPECT_EQ(sup::CursorRow(), 7);
    sup::ResetScrollRegion();
    sup::ClearScreen();
    EXPECT_EQ(Row(1), "");
  });
  OnScreen([] {
    // Without a region, a line end on row 25 scrolls the whole screen; writing up to
    // column 80 of row 25 does not.
    sup::MoveCursor(1, 1);
    sup::ConsoleWrite("top", false);
    sup::MoveCursor(25, 1);
    sup::ConsoleWrite(std::string(80, 's'), false);
    EXPECT_EQ(Row(1), "top");
    sup::ConsoleWrite("", true);
    EXPECT_EQ(Row(24), std::string(80, 's'));
    EXPECT_EQ(Row(1), "");
  });
}

TEST(Screen, ControlBytes) {
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [] {
    sup::ConsoleWrite("a\tb", false);  // tab to column 9
    EXPECT_EQ(sup::TheScreen().At(1, 9).ch, 'b');
    sup::ConsoleWrite("\rc\nd", false);  // 13 and 10: new lines
    EXPECT_EQ(Row(2), "c");
    EXPECT_EQ(Row(3), "d");
    sup::ConsoleWrite(
        "\x1e\x1e"
        "e",
        false);  // 30 up twice
    EXPECT_EQ(sup::TheScreen().At(1, 2).ch, 'e');
    sup::ConsoleWrite(
        "\x1f\x1d\x1d"
        "f",
        false);  // 31 down, 29 left twice
    EXPECT_EQ(sup::TheScreen().At(2, 1).ch, 'f');
    sup::ConsoleWrite("\x1cg", false);  // 28 right
    EXPECT_EQ(sup::TheScreen().At(2, 3).ch, 'g');
    sup::ConsoleWrite("\x07", false);   // beeps
    sup::ConsoleWrite("\x0bh", false);  // 11 home
    EXPECT_EQ(sup::TheScreen().At(1, 1).ch, 'h');
    sup::ConsoleWriteGlyphs("\x0c\x07", false);  // as glyphs: nothing acts
    EXPECT_EQ(sup::TheScreen().At(1, 2).ch, 12);
    sup::ConsoleWrite("\x0c", false);  // 12 clears
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Row(2), "");
    return 0;
  });
  EXPECT_EQ(backend.beeps(), 1);
}

TEST(Screen, ColoursAndCursor) {
  OnScreen([] {
    sup::SetColour(0, 7);
    sup::ConsoleWrite("R", false);
    sup::SetColour(31, 0);
    sup::ConsoleWrite("B", false);
    sup::SetColour(7, 0);
    EXPECT_EQ(sup::TheScreen().At(1, 1).attr, 0x70);
    EXPECT_EQ(sup::TheScreen().At(1, 2).attr, 0x8F);
    sup::MoveCursor(10, 20, true);
    EXPECT_TRUE(sup::TheScreen().cursor_visible());
    sup::InstallHandler(true);
    EXPECT_THROW(sup::SetColour(32, 0), sup::Error);
    EXPECT_THROW(sup::MoveCursor(26, 1), sup::Error);
    EXPECT_THROW(sup::SetScrollRegion(10, 5), sup::Error);
  });
}

}  // namespace
