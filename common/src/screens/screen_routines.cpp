/*
 * Reads keys, edits typed fields in place and draws the text screens, then builds on these to ask
 * for a player by number or name. A field is edited where the cursor stands, so callers place the
 * cursor first. AskPlayer repeats one question, which runs the field editor and tries the answer
 * as a number before trying it as a name. The key last accepted is left in InputState for later
 * steps.
 */
#include "common/screens/screen_routines.h"

#include <cmath>

#include "common/screens/menus.h"
#include "support/support.h"

namespace common {

namespace {

// Bytes of the text are shown as their glyphs: a control byte taken into it never acts.
void ShowField(const std::string& text, int length) {
  // The cast keeps this signed: a text longer than the field gives a negative count and no
  // underscores, and is written uncut. Length 12 with ROSSI gives 7.
  int missing = length - static_cast<int>(text.size());
  sup::ConsoleWriteGlyphs(text + std::string(missing > 0 ? missing : 0, '_'), false);
}

void CursorAfter(int row, int column, size_t length) {
  int at = column + static_cast<int>(length);
  sup::MoveCursor(row, at > sup::kColumns ? sup::kColumns : at, true);
}

// Expects c after any change to upper case. The double quote is refused even under any_byte, and a
// full text refuses every further byte.
bool Refused(unsigned char c, const std::string& text, int length, const EditRules& rules) {
  if (c == '"') return true;
  if (!rules.any_byte && (c < 32 || c > 122)) return true;
  if (rules.digits_only && (c < '0' || c > '9')) return true;
  if (!rules.accept_separators && (c == '+' || c == ',' || c == ':')) return true;
  if (c == ' ' && text.empty()) return true;
  if (static_cast<int>(text.size()) >= length) return true;
  // Fields of exactly 7 characters take no blank, and a point only when seven_takes_point is set,
  // unless any_byte holds.
  if (!rules.any_byte && length == 7 && (c == ' ' || (c == '.' && !rules.seven_takes_point)))
    return true;
  return false;
}

}  // namespace

double TypedValue(std::string_view text) {
  // The number's own characters as the reading takes them: blanks, a sign, digits, a point.
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else {
      break;
    }
  }
  // Digits followed by an exponent letter are refused before the conversion: 12E5 gives
  // kRefusedValue, while E12 stops at its first letter without digits and goes on to TextNumber.
  if (digits && i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos)
    return kRefusedValue;
  return sup::TextNumber(text);
}

std::optional<std::string> EditOrEscape(InputState& in, int length, std::string_view start,
                                        const EditRules& rules) {
  const int row = sup::CursorRow();
  const int column = sup::CursorColumn();
  std::string text(start);
  ShowField(text, length);
  CursorAfter(row, column, text.size());
  for (;;) {
    WaitAnyKey(in);
    const std::string& key = in.key;
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (rules.upper_case && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    // Tested before Refused, which under any_byte would take code 13 as text. An empty text is
    // returned as it is.
    if (key.size() == 1 && (c == 13 || c == 141)) return text;
    if (rules.escape_cancels && key.size() == 1 && c == sup::kEscape) return std::nullopt;
    // Any two-character key erases like Backspace. The whole field is redrawn so that an
    // underscore takes the place of the lost character.
    if (key.size() == 2 || c == sup::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      sup::ShowCursor(false);
      sup::MoveCursor(row, column);
      ShowField(text, length);
      CursorAfter(row, column, text.size());
      continue;
    }
    if (Refused(c, text, length, rules)) continue;
    text += static_cast<char>(c);
    sup::ConsoleWriteGlyphs(std::string(1, static_cast<char>(c)), false);
  }
}

// A cancelled edit comes back as an empty string, just like Enter on an empty field; callers that
// must tell them apart use EditOrEscape.
std::string EditLine(InputState& in, int length, std::string_view start, const EditRules& rules) {
  return EditOrEscape(in, length, start, rules).value_or(std::string());
}

std::string EditUntilAccepted(InputState& in, int length, std::string_view start,
                              const EditRules& rules,
                              const std::function<bool(std::string_view)>& accepts) {
  const int row = sup::CursorRow(), column = sup::CursorColumn();
  for (;;) {
    // Each retry begins with the original start text, not with the one just refused.
    std::string typed = EditLine(in, length, start, rules);
    if (accepts(typed)) return typed;
    sup::Beep();
    sup::MoveCursor(row, column);
  }
}

int FirstWordLength(std::string_view text) {
  const size_t blank = text.find(' ');
  return static_cast<int>(blank == std::string_view::npos ? text.size() : blank);
}

std::string GetMenuKey(InputState& in) {
  std::string key = sup::WaitKeys(1);
  if (key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  in.key = key;
  return key;
}

void PauseForKey(InputState& in) {
  sup::WriteItem("batti un tasto");
  WaitAnyKey(in);
}

void WaitAnyKey(InputState& in) {
  for (;;) {
    std::string key = sup::ReadKey();
    if (!key.empty()) {
      in.key = key;
      return;
    }
    sup::IdleWait();
  }
}

// Letters must match keys in their exact case, as nothing is changed to upper case here, unlike in
// GetMenuKey. Keys not listed are dropped without touching in.key, and each_poll, when given, runs
// before each read.
char PollForKey(InputState& in, std::string_view keys, void (*each_poll)()) {
  for (;;) {
    if (each_poll) each_poll();
    std::string key = sup::ReadKey();
    if (key.empty()) {
      sup::IdleWait();
      continue;
    }
    if (key.size() == 1 && keys.find(key[0]) != std::string_view::npos) {
      in.key = key;
      return key[0];
    }
  }
}

void ShowWait(int row, std::string_view text) {
  sup::ClearScreen();
  sup::MoveCursor(row, 35);
  sup::ConsoleWrite(text, true);
}

void ShowStandingsStage(const StandingsStageStart& start) {
  if (start.beep) sup::Beep();
  sup::ConsoleWrite(start.name, true);
}

void WriteAt(int row, int column, std::string_view text, bool end_line) {
  sup::MoveCursor(row, column);
  sup::WriteItem(text, end_line);
}

void EndLine() { sup::ConsoleWrite("", true); }

void ShowClock() {
  sup::MoveCursor(20, 65);
  sup::ConsoleWrite(sup::CurrentTime(), false);
}

void DrawFrame(std::string_view status, std::string_view title, int title_column) {
  const std::string h(1, static_cast<char>(205)), v(1, static_cast<char>(186));
  const std::string sh(1, static_cast<char>(196)), sv(1, static_cast<char>(179));
  auto at = [](int row, int column, const std::string& text) {
    sup::MoveCursor(row, column);
    sup::ConsoleWrite(text, false);
  };
  auto repeat = [](const std::string& c, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += c;
    return text;
  };
  sup::ClearScreen();
  sup::SetColour(0, 7);
  sup::MoveCursor(25, 1, false);
  // The status starts in column 2; the credit, written last from column 47, covers what runs past
  // 45 characters.
  sup::ConsoleWrite(" " + std::string(status), false);
  sup::SetColour(7, 0);
  at(1, 1, "\xC9" + repeat(h, 78) + "\xBB");
  for (int r = 2; r <= 22; ++r) {
    at(r, 1, v);
    at(r, 80, v);
  }
  sup::SetColour(0, 7);
  at(2, title_column, std::string(title));
  sup::SetColour(7, 0);
  at(23, 1, "\xC8" + repeat(h, 78) + "\xBC");
  at(5, 3, "\xDA" + repeat(sh, 74) + "\xBF");
  for (int r = 6; r <= 22; ++r) {
    at(r, 3, sv);
    at(r, 78, sv);
  }
  at(22, 3, "\xC0" + repeat(sh, 74) + "\xD9");
  at(25, 47, kCredit);
}

void ShowTitleAndRule(int column, std::string_view title) {
  sup::ClearScreen();
  WriteAt(5, column, title, true);
  EndLine();
  sup::ConsoleWrite(std::string(kRule78) + "\r", true);
}

namespace {

// One question and answer: the player, 0 for a miss, none for an empty answer.
std::optional<int> AskOnce(InputState& in, const Section& section, const FindRules& rules) {
  if (rules.ask_at_column_one) sup::MoveCursor(sup::CursorRow(), 1);
  sup::WriteItem("Nome (o num.) ");
  // Always empty: a text another question left would turn the number typed into another.
  const std::string answer = EditLine(in, 12, {}, rules.edit);
  auto not_found = [&] {
    if (rules.beep_when_not_found) sup::Beep();
    return 0;
  };
  if (answer.empty()) return std::nullopt;
  double value = TypedValue(answer);
  in.number = value;
  // A value whose whole part is 0 is not taken as a number: the answer goes to the name search
  // below.
  if (std::trunc(value) != 0) {
    // Numbers beyond any record name no player; they never overflow.
    if (rules.truncate_number) {
      const double whole = std::trunc(value);
      if (whole < 1 || whole > section.count) return not_found();
      return static_cast<int>(whole);
    }
    // This bound comes before the conversion to int, which a huge value would overflow; the
    // rounded number is then checked exactly. With 20 records, 20.6 passes here but is refused
    // once rounded to 21.
    if (value < 1 || value > section.count + 1) return not_found();
    const int player = static_cast<int>(sup::RoundToInteger(value));
    if (player < 1 || player > section.count) return not_found();
    return player;
  }
  // The answer must match the start of a record exactly, case included; among several matches the
  // lowest number wins.
  for (int i = 1; i <= section.count; ++i)
    if (section.records[i].compare(0, answer.size(), answer) == 0) return i;
  return not_found();
}

}  // namespace

std::optional<int> AskPlayer(InputState& in, const Section& section, const FindRules& rules) {
  std::optional<int> player;
  // An empty answer is not equal to 0, so it ends the loop even under ask_again.
  do player = AskOnce(in, section, rules);
  while (player == 0 && rules.ask_again);
  // An empty optional compares below 0, so nothing is echoed for it. Column 15 follows the
  // 14-character prompt when that began in column 1.
  if (player > 0 && rules.echo_characters > 0) {
    sup::MoveCursor(sup::CursorRow(), 15);
    sup::ConsoleWriteGlyphs(section.records[*player].substr(0, rules.echo_characters),
                            rules.echo_line_end);
  }
  return player;
}

}  // namespace common
