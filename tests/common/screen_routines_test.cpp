// The line editor, menu keys, the frame, the player lookup and the print destination, driven
// by key scripts.
#include "common/screens/screen_routines.h"

#include <gtest/gtest.h>

#include "common/print/print_destination.h"
#include "common/screens/menus.h"
#include "harness/program_run.h"

namespace {

using common::InputState;
using harness::ProgramRun;
using sup::KeyScript;

// What one edit leaves behind: the text returned, row 3 as drawn, and the length of the first
// word, which stays -1 if the run never got that far.
struct Edited {
  std::string text;
  std::string row;
  int first_word = -1;
};

// Edits a field of `length` at row 3, column 5, starting from `start`.
Edited Edit(int length, const std::string& start, const KeyScript& keys) {
  ProgramRun run;
  Edited out;
  run.Run(
      [&] {
        InputState in;
        sup::MoveCursor(3, 5);
        out.text = common::EditLine(in, length, start);
        out.first_word = common::FirstWordLength(out.text);
        return 0;
      },
      keys);
  // The screen can still be read after the run. The field starts at column 5, so the row begins
  // with four blanks.
  out.row = run.RowTrimmed(3);
  return out;
}

TEST(EditLine, KeyRules) {
  struct Case {
    int length;
    const char* start;
    KeyScript keys;
    const char* text;
  };
  // The field's length decides what it takes: at 7 the blank and the point are dropped, at 8 both
  // are stored. In the full field "ABC" the D finds no room, key 8 removes the C and the E takes
  // its place: "ABE". With nothing to remove, key 8 and the left arrow do no harm. Letters keep
  // the case they were typed in.
  const Case cases[] = {
      {7, "", KeyScript().Type("A1 .-b").Enter(), "A1-b"},     // 7: no blank, no point
      {8, "", KeyScript().Type(" AB C.D").Enter(), "AB C.D"},  // 8: blank (not first), point
      {10, "", KeyScript().Type("A+,:\"B").Enter(), "AB"},     // never stored
      {10, "", KeyScript().Key(27).Key(9).Key(1).Key('{').Key(130).Type("x").Enter(), "x"},
      {10, "", KeyScript().Type("ab").Key(141), "ab"},  // 141 ends like Enter
      {3, "ABC", KeyScript().Type("D").Key(8).Type("E").Enter(), "ABE"},
      {5, "", KeyScript().Key(8).Ext(sup::kLeft).Type("Z").Enter(), "Z"},
      {5, "AB", KeyScript().Ext(sup::kDelete).Ext(sup::kF1).Enter(), ""},
  };
  for (const Case& c : cases) {
    Edited e = Edit(c.length, c.start, c.keys);
    EXPECT_EQ(e.text, c.text) << c.length << " " << c.start;
  }
}

TEST(EditLine, FieldStaysDrawnAndFirstWordIsMeasured) {
  // Seven characters typed in a field of 12 leave five underscores, and they stay on the screen
  // after Enter. The first word of "ROSSI M" ends at the blank; without a blank it is the whole
  // text, and for an empty text it is 0.
  Edited e = Edit(12, "", KeyScript().Type("ROSSI M").Enter());
  EXPECT_EQ(e.row, "    ROSSI M_____");
  EXPECT_EQ(e.first_word, 5);
  EXPECT_EQ(Edit(12, "", KeyScript().Type("ROSSI").Enter()).first_word, 5);
  EXPECT_EQ(Edit(12, "", KeyScript().Enter()).first_word, 0);
  // Deleting the only character leaves the underscores alone.
  EXPECT_EQ(Edit(4, "Q", KeyScript().Key(8).Enter()).row, "    ____");
}

TEST(MenuKeys, FoldsLettersOnly) {
  ProgramRun run;
  std::vector<std::string> keys;
  run.Run(
      [&] {
        InputState in;
        for (int i = 0; i < 5; ++i) keys.push_back(common::GetMenuKey(in));
        return 0;
      },
      KeyScript().Type("az{").Key(200).Ext(sup::kUp));
  // "{" is the character right after "z", so it catches a fold whose range runs one too far. Code
  // 200 passes as its single byte. The extended key gives a string of one zero byte, built with a
  // count because the literal "\0" would make an empty string.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "Z", "{", "\xC8", std::string(1, '\0')}));
}

TEST(Menu, RowsAtTheirPlacesInTheirLooks) {
  using Look = common::MenuRow::Look;
  // The rows of text alone carry no key; the two choices carry '1' and '0'. Only the last row sets
  // the flag after its key, the one that ends the line.
  const common::MenuRow rows[] = {
      {.row = 3, .column = 10, .text = "TITOLO", .look = Look::kBright},
      {5, 12, "  1 = UNO :", '1'},
      {.row = 5, .column = 30, .text = "CARTA", .look = Look::kReverse},
      {7, 12, "  0 = FINE", '0', true},
  };
  ProgramRun run;
  std::string keys;
  run.Run([&] {
    // The plain colours, attribute 0x07, from which the looks are checked: bright gives 0x0F,
    // reverse gives 0x70, and a row without a look stays 0x07.
    sup::SetColour(7, 0);
    common::DrawMenu(rows);
    keys = common::MenuKeys(rows);
    return 0;
  });
  EXPECT_EQ(run.RowTrimmed(3), "         TITOLO");
  EXPECT_EQ(run.Attr(3, 10), 0x0F);
  // The choice starts at column 12 and is 11 characters long, so it ends at column 22; seven
  // blanks lead to CARTA in columns 30 to 34. The attributes are read at these edges, so a look
  // that spills over or stops short shows.
  EXPECT_EQ(run.RowTrimmed(5),
            std::string(11, ' ') + "  1 = UNO :" + std::string(7, ' ') + "CARTA");
  EXPECT_EQ(run.Attr(5, 22), 0x07);
  EXPECT_EQ(run.Attr(5, 30), 0x70);
  EXPECT_EQ(run.Attr(5, 34), 0x70);
  EXPECT_EQ(run.RowTrimmed(7), "             0 = FINE");
  // The last row ends its line; the plain colours are back.
  const sup::Screen& s = sup::TheScreen();
  EXPECT_EQ(s.row(), 8);
  EXPECT_EQ(s.column(), 1);
  EXPECT_EQ(s.attribute(), 0x07);
  // The keys come in the order of the rows, and rows without a key add nothing.
  EXPECT_EQ(keys, "10");
}

TEST(Form, LabelAndFieldWhereTheFieldSays) {
  struct Case {
    const char* what;
    common::FormField field;
    int form_row;
    int row, column;  // where the label is then found
  };
  // A field's own row wins over the form's, and the form's over the cursor's; 0 means not given.
  // Without a column the label goes where the cursor stands.
  const Case cases[] = {
      {"its own row and column", {.row = 3, .column = 5, .label = "A:", .width = 3}, 6, 3, 5},
      {"the form's row", {.column = 20, .label = "A:", .width = 3}, 6, 6, 20},
      {"the cursor's row", {.column = 20, .label = "A:", .width = 3}, 0, 9, 20},
      {"after the text before it", {.label = "A:", .width = 3}, 0, 9, 4},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    std::string typed;
    run.Run(
        [&] {
          InputState in;
          sup::MoveCursor(9, 1);
          // Leaves the cursor at row 9, column 4, the place the last case expects.
          sup::WriteItem("xyz");
          typed = common::AskField(in, c.field, "q", c.form_row);
          return 0;
        },
        KeyScript().Line("w"));
    EXPECT_EQ(typed, "qw") << c.what;
    // The start text "q" is kept and the "w" added to it. The width of 3 leaves one underscore,
    // and the blank after it shows that the field ends there.
    EXPECT_EQ(run.Text(c.row, c.column, 6), "A:qw_ ") << c.what;
  }
}

TEST(Frame, Cells) {
  ProgramRun run;
  run.Run([] {
    common::DrawFrame(std::string(44, 'S'), "TITOLO", 13);
    return 0;
  });
  const sup::Screen& s = sup::TheScreen();
  // The outer frame spans rows 1 to 23 and columns 1 to 80, the inner one rows 5 to 22 and columns
  // 3 to 78. Row 22 has both: the inner corners, with the outer side still at column 1.
  EXPECT_EQ(s.At(1, 1).ch, 201);
  EXPECT_EQ(s.At(1, 80).ch, 187);
  EXPECT_EQ(s.At(23, 1).ch, 200);
  EXPECT_EQ(s.At(23, 80).ch, 188);
  EXPECT_EQ(s.At(12, 1).ch, 186);
  EXPECT_EQ(s.At(5, 3).ch, 218);
  EXPECT_EQ(s.At(5, 78).ch, 191);
  EXPECT_EQ(s.At(22, 3).ch, 192);
  EXPECT_EQ(s.At(22, 78).ch, 217);
  EXPECT_EQ(s.At(22, 1).ch, 186);
  EXPECT_EQ(s.At(10, 78).ch, 179);
  EXPECT_EQ(run.Text(2, 13, 6), "TITOLO");
  EXPECT_EQ(s.At(2, 13).attr, 0x70);
  EXPECT_EQ(s.At(25, 45).attr, 0x70);  // a blank and 44 characters in reverse
  EXPECT_EQ(s.At(25, 46).attr, 0x07);
  // The credit starts one plain column after the reversed text, which ends at column 45.
  EXPECT_EQ(run.Text(25, 47, 32), common::kCredit);
  EXPECT_FALSE(s.cursor_visible());
  EXPECT_EQ(s.attribute(), 0x07);
}

TEST(FindPlayer, Answers) {
  common::Section section;
  section.count = 12;
  for (int i = 1; i <= 12; ++i) section.records[i] = "PLAYER " + std::to_string(i);
  section.records[3] = "ROSSI MARIO";
  section.records[5] = "ROSSINI LUCA";
  section.records[7] = "ZZ.ASSENTE";
  struct Case {
    const char* answer;
    int player;     // 0: not found; -1: the exit flag
    int truncated;  // the same when a number's fraction is cut off
  };
  // Without truncation a half goes to the even number: 2.5 is player 2 and 3.5 is player 4. 12.6
  // becomes 13, beyond the 12 players, and finds nobody; cut, it is 12. A number may have a letter
  // after it (12A), but exponent forms find nobody, although 1E1 would be 10 and 5d0 would be 5. A
  // name is matched by its beginning, case counts, and the first record wins: ROS gives 3, not 5.
  const Case cases[] = {{"2.5", 2, 2},   {"3.5", 4, 3}, {"12A", 12, 12},  {"12.4", 12, 12},
                        {"12.6", 0, 12}, {"ROS", 3, 3}, {"ROSSIN", 5, 5}, {"ZZ", 7, 7},
                        {"ros", 0, 0},   {"-3", 0, 0},  {"0", 0, 0},      {"0.5", 0, 0},
                        {"13", 0, 0},    {"9E9", 0, 0}, {"1E1", 0, 0},    {"5d0", 0, 0},
                        {"", -1, -1}};
  for (bool rounds : {false, true}) {
    for (bool truncate : {false, true}) {
      for (const Case& c : cases) {
        ProgramRun run;
        InputState in;
        std::optional<int> answer;
        run.Run(
            [&] {
              sup::MoveCursor(20, 5);
              answer = common::AskPlayer(
                  in, section,
                  common::FindRules{.beep_when_not_found = rounds, .truncate_number = truncate});
              return 0;
            },
            KeyScript().Line(c.answer));
        const int player = truncate ? c.truncated : c.player;
        if (player == -1) {
          EXPECT_FALSE(answer.has_value());
        } else {
          // An empty optional equals no number, so an exit taken by mistake fails here as well.
          EXPECT_EQ(answer, player) << c.answer << (truncate ? " cut" : "");
        }
        // Only a search that found nobody beeps, and only under its rule; leaving with an empty
        // answer, player -1, stays silent.
        EXPECT_EQ(run.Beeps(), rounds && player == 0 ? 1 : 0) << c.answer;
        EXPECT_EQ(run.Text(20, 5, 14), "Nome (o num.) ");
      }
    }
  }
}

TEST(PrintDestination, CycleAppendsToThePrintFile) {
  ProgramRun run;
  run.WriteFile("T1.TXT", "old line\r\n");
  std::vector<std::string> names;
  run.Run([&] {
    sup::InstallHandler(true);
    common::PrintDestination d;
    // The destination starts on VIDEO, so three changes go once round the cycle and end where they
    // began.
    for (int i = 0; i < 3; ++i) {
      d.Select("T1");
      names.push_back(d.name());
    }
    d.Select("T1");
    d.Select("T1");  // "FILE " again
    d.OutputLine("first");
    d.OutputPart("part ");
    d.OutputLine("end");
    InputState in;
    d.OutputBlankLine(in);
    d.Select("T1");  // VIDEO; this program keeps the file open
    // File number 2 is the print file. Writing to it directly succeeds only while it is open,
    // whatever the destination is by now.
    sup::WriteText(2, "still open", true);
    return 0;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"CARTA", "FILE ", "VIDEO"}));
  // The old line is still first, so the file was opened to append. OutputPart ends no line, which
  // is why "part " and "end" share one.
  EXPECT_EQ(run.ReadFile("T1.TXT"), "old line\r\nfirst\r\npart end\r\n\r\nstill open\r\n");
}

TEST(PrintDestination, RoundsClosesThePrintFileAtEveryChange) {
  ProgramRun run;
  int code = 0;
  run.Run([&] {
    sup::InstallHandler(true);
    common::PrintDestination d(common::PrintDestination::FileClosing::kAtEveryChange);
    d.Select("T1");
    d.Select("T1");
    d.OutputLine("line");
    // From FILE to VIDEO: with kAtEveryChange this closes number 2, so the direct write below must
    // raise error 52.
    d.Select("T1");
    try {
      sup::WriteText(2, "after", true);
    } catch (const sup::Error& e) {
      code = e.code();
    }
    return 0;
  });
  EXPECT_EQ(code, 52);
  EXPECT_EQ(run.ReadFile("T1.TXT"), "line\r\n");
}

TEST(PrintDestination, PrinterAndScreenLines) {
  ProgramRun run;
  run.Run([] {
    common::PrintDestination d;
    InputState in;
    d.Select("T1");  // CARTA
    d.OutputLine(std::string(70, 'p'));
    d.OutputBlankLine(in);
    d.OutputLine("x");
    d.Select("T1");
    d.Select("T1");  // VIDEO
    // Columns 75 to 80 hold six characters and the item has nine, so it is written whole on row 2.
    sup::MoveCursor(1, 75);
    d.OutputLine("long item");  // does not fit: next row
    return 0;
  });
  // An assertion that stops the test, because the next check reads the first page and there must
  // be one.
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], (std::vector<std::string>{std::string(70, 'p'), "", "x"}));
  EXPECT_EQ(run.RowTrimmed(2), "long item");
}

TEST(PrintDestination, PageIfFullPausesAtRow24WhateverTheDestination) {
  ProgramRun run;
  int rows_before_key = 0;
  run.Run(
      [&] {
        common::PrintDestination d;
        InputState in;
        d.Select("T1");  // CARTA: the screen still pages
        sup::MoveCursor(23, 1);
        // At row 23 there is still room: the cursor only moves down to row 24 and no key is taken.
        common::PageIfFull(in);
        rows_before_key = sup::CursorRow();
        // Written without ending the line, so the cursor is still on row 24 for the next call.
        sup::ConsoleWrite("bottom", false);
        common::PageIfFull(in);  // row 24: waits, clears
        sup::ConsoleWrite("top", false);
        d.Select("T1");
        d.Select("T1");  // VIDEO
        sup::MoveCursor(25, 1);
        d.OutputBlankLine(in);  // waits, clears, no empty line
        d.OutputLine("again");
        return 0;
      },
      KeyScript().Key(' ').Key(' '));
  EXPECT_EQ(rows_before_key, 24);
  // "again" stands on row 1 in place of "top": the second pause cleared the screen, and the blank
  // line asked for was not added after it.
  EXPECT_EQ(run.RowTrimmed(1), "again");
  EXPECT_EQ(run.KeysLeft(), 0u);
  // Two pauses used the two keys. A third would have found the script empty, and the run would not
  // have reached its own end.
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
}

}  // namespace
