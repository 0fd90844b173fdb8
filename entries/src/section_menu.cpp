// The section menu and the registration screens: new entries, cancellations, corrections.
#include <algorithm>
#include <cmath>

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using common::MenuRow;
using sup::SetStep;

constexpr const char* kTitle = " TORNEO DI SCACCHI (FESTIVAL) - Sist.ITALOSV. e SVIZZERO (LIM)";
// The status row of this screen carries no text: only its reverse-video blank shows.
constexpr const char* kStatus = "";
// Columns 1-28 of a record, its category, national rating, K and international rating.
constexpr const char* kListLine = "\\                          \\ \\ \\  ei ####  k##  ef \\  \\";
const std::string kBlanks(30, ' ');

// A field of the registration form, on the row of the player typed, with the help shown at
// row 24, column 5 while it is typed.
struct RegistrationField {
  common::FormField field;
  int help_step;
  std::string_view help;
};
enum RegistrationPart { kName, kProvince, kCategory, kNational, kK, kInternational };
const std::string kNameHelp = "COGNOME e Nome" + std::string(50, ' ');
constexpr const char* kProvinceHelp = "Sigla di Provincia: per gli stranieri Sigla di Stato  ";
constexpr const char* kCategoryHelp = "Se occorre, cancellare la categoria e cambiarla       ";
constexpr const char* kNationalHelp = "Campo obbligatorio se il giocatore  NON  ha   Elo Fide";
constexpr const char* kKHelp = "Kappa uguale a Zero per chi non ha Elo Italia         ";
constexpr const char* kInternationalHelp = "Zero o niente per chi non ha Elo Fide                 ";
const RegistrationField kRegistration[] = {
    {{.column = 1, .label = "### Nome:", .width = 25}, 4400, kNameHelp},
    {{.column = 35, .label = "Prov.", .width = 3}, 4402, kProvinceHelp},
    {{.column = 44, .label = "Catg.", .width = 2}, 4404, kCategoryHelp},
    {{.column = 52, .label = "Elo I.", .width = 4}, 4406, kNationalHelp},
    {{.column = 62, .label = " K.", .width = 2}, 4408, kKHelp},
    {{.column = 68, .label = "Elo F.", .width = 4}, 4410, kInternationalHelp},
};

// The correction of a player: his name on row 12 with the category beside it, the ratings on
// the rows below, one after the other.
enum CorrectionPart { kNewName, kNewCategory, kNewNational, kNewK, kNewInternational };
const common::FormField kCorrection[] = {
    {.row = 12, .column = 1, .label = "Cognome, Nome e Citta': ", .width = 28},
    {.column = 55, .label = "Cat. ", .width = 2},
    {.column = 10, .label = "Elo It: ", .width = 4},
    {.label = "    K.", .width = 2},
    {.label = "  Elo Fide ", .width = 4},
};

// The help of a registration field; the step stays the form's.
void Help(const RegistrationField& field) {
  SetStep(field.help_step);
  sup::MoveCursor(24, 5);
  sup::WriteItem(field.help);
  SetStep(5525);
}

// Text that came from a file: every byte shown as its glyph.
void ShowText(std::string_view text) {
  sup::FitItem(text.size());
  sup::ConsoleWriteGlyphs(text, false);
}

std::string Letter(char letter) { return std::string(1, letter); }

// A numeric field after its label, edited from `start`. A value the field's width cannot hold
// without an exponent ("9E9") is refused with a beep and the field is asked again: it would
// overflow the stored integer and stop the program with the run's entries unsaved.
int AskNumber(Entries& entries, const common::FormField& field, const std::string& start,
              int form_row = 0) {
  common::ShowLabel(field, form_row);
  const int width = field.width;
  const double highest = std::pow(10.0, width) - 1, lowest = -(std::pow(10.0, width - 1) - 1);
  const std::string typed =
      common::EditUntilAccepted(entries.in, width, start, {}, [&](std::string_view text) {
        const double value = common::TypedValue(text);
        return value >= lowest - 0.5 && value < highest + 0.5;
      });
  return static_cast<int>(sup::RoundToInteger(common::TypedValue(typed)));
}

// A name field after its label, edited from an empty text. Names beginning "ZZ" or "ZX" mark
// the dummy records, which every program leaves out: a real player may not have one, so it is
// refused with a beep and asked again.
std::string AskName(Entries& entries, const common::FormField& field, int form_row = 0) {
  common::ShowLabel(field, form_row);
  return common::EditUntilAccepted(entries.in, field.width, {}, {},
                                   [](std::string_view name) { return !common::IsDummy(name); });
}

// Rows 9 to 18 of the menu: its choices, and the print destination in reverse.
std::vector<MenuRow> MenuLines(const Entries& entries) {
  return {
      {9, 17,
       "ISCRIZIONI        .........   1          (" + sup::NumberText(entries.section.count) + " )",
       '1'},
      {10, 17, "CANCELLAZIONI     .........   2", '2'},
      {11, 17, "CORREZIONI        .........   3", '3'},
      {12, 17, "ELENCO ISCRITTI   .........   4", '4'},
      {13, 17, "SELEZIONE STAMPA  : .......   5 ", '5'},
      {.row = 13,
       .column = 57,
       .text = entries.destination.name(),
       .look = MenuRow::Look::kReverse},
      {14, 17, "SORTEGGIO         .........   6", '6'},
      {15, 17, "FORMAZIONE 1' TURNO  ......   7", '7'},
      {16, 17, "1'TURNO SIST.SVIZZERO .....   8", '8'},
      {17, 16, "ISCRIZIONI DA ARCHIVIO   ..   /", '/'},
      {18, 17, "CAMBIA  SERIE    ..........   0", '0'},
  };
}

// The menu's lines from `from_row` on: 9, or 13 after a change of destination.
void DrawMenuLines(const Entries& entries, int from_row) {
  const std::vector<MenuRow> rows = MenuLines(entries);
  auto first = std::find_if(rows.begin(), rows.end(),
                            [from_row](const MenuRow& row) { return row.row >= from_row; });
  common::DrawMenu({first, rows.end()});
}

void DrawSectionMenu(const Entries& entries) {
  const common::Section& s = entries.section;
  common::DrawFrame(kStatus, kTitle);
  sup::MoveCursor(4, 11);
  sup::WriteItem(" NOME FESTIVAL: ");
  ShowText(s.title);
  sup::WriteItem(" - Turni:");
  sup::WriteItem(sup::NumberText(s.planned_rounds) + " ");
  sup::WriteItem("  ELO MEDIO");
  sup::WriteItem(sup::NumberText(s.average) + " ");
  sup::MoveCursor(6, 17);
  sup::WriteItem("ISCRIZIONI  ");
  sup::WriteItem("SERIE");
  sup::WriteItem(" ");
  sup::SetColour(0, 7);
  sup::WriteItem(" " + Letter(s.letter) + " ");
  sup::SetColour(7, 0);
  sup::MoveCursor(6, 55);
  common::WriteTextItem(entries.config.names[s.index]);
  DrawMenuLines(entries, 9);
}

void Save(const Entries& entries) { common::SaveSection(entries.code, entries.section); }

// Step 5525: a run of registrations, ended by an empty name.
Next RegistrationForm(Entries& entries) {
  SetStep(5525);
  common::Section& s = entries.section;
  sup::ClearScreen();
  sup::TabTo(14);
  sup::WriteItem("ISCRIZIONI ");
  sup::WriteItem("SERIE");
  sup::WriteItem(" ");
  sup::WriteItem(Letter(s.letter), true);
  // On a hang-up the run ends as an empty name ends it: the players registered are saved,
  // the one being typed is not.
  int registered = s.count;
  sup::OnLeave leave([&entries, &registered] {
    entries.section.count = registered;
    Save(entries);
  });
  for (;;) {
    registered = s.count;
    const int row = sup::CursorRow();
    Help(kRegistration[kName]);
    common::FormField name_field = kRegistration[kName].field;
    const std::string numbered = sup::FormatPicture(name_field.label, {s.count + 1});
    name_field.label = numbered;  // the label numbers the player
    std::string name = AskName(entries, name_field, row);
    if (name.empty()) {
      Save(entries);
      return Next::kSectionMenu;
    }
    if (s.count >= common::kMaxRecords) {
      // The name is dropped; what this run registered is kept.
      sup::Beep();
      Save(entries);
      return Next::kSectionMenu;
    }
    const int i = ++s.count;
    s.records[i] = common::RecordHead(name, "", "");

    Help(kRegistration[kProvince]);
    const std::string province =
        common::AskField(entries.in, kRegistration[kProvince].field, {}, row);
    s.records[i] = common::RecordHead(name, province, "");

    Help(kRegistration[kCategory]);
    const std::string category =
        common::AskField(entries.in, kRegistration[kCategory].field,
                         common::kDefaultCategories[std::clamp(s.letter - 'A', 0, 4)], row);
    s.records[i] = common::RecordHead(name, province, category);

    Help(kRegistration[kNational]);
    s.national[i] = AskNumber(entries, kRegistration[kNational].field, "", row);

    Help(kRegistration[kK]);
    s.k_factor[i] = AskNumber(entries, kRegistration[kK].field, "30", row);

    Help(kRegistration[kInternational]);
    s.international[i] = common::AskField(entries.in, kRegistration[kInternational].field, {}, row);

    // A player with an international rating above 1799 has no national rating change.
    if (common::RatingTextAbove(s.international[i], 1799) && s.k_factor[i] > 0) {
      s.k_factor[i] = 0;
      sup::MoveCursor(row, 65);
      sup::WriteItem(sup::NumberText(s.k_factor[i]) + " ");
    }
    // Each player registered is on disk, with his ratings, before the next name is asked.
    Save(entries);
    if (row > 20) sup::ClearScreen();
    sup::ConsoleWrite("", true);
  }
}

// The screen of a cancellation or correction: the player typed, asked again while the answer
// names nobody; 0 when the operator gives an empty answer.
int PickPlayer(Entries& entries, int step, const char* title, int column) {
  for (;;) {
    SetStep(step);
    sup::ClearScreen();
    sup::MoveCursor(5, 10);
    sup::WriteItem(title, true);
    sup::MoveCursor(10, column);
    const std::optional<int> player = common::AskPlayer(entries.in, entries.section);
    if (!player) return 0;
    if (*player != 0) return *player;
    sup::Beep();
  }
}

// Step 5750: the last record takes the place of the one cancelled.
Next CancellationScreen(Entries& entries) {
  common::Section& s = entries.section;
  for (;;) {
    const int p = PickPlayer(entries, 5750, "PER CANCELLARE CONCORR. GIA' ISCRITTO", 10);
    if (p == 0) return Next::kSectionMenu;
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
    sup::WriteItem("Cancellazione di ");
    ShowText(s.records[p]);
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
    sup::WriteItem("CONFERMA        S / N", true);
    std::string key;
    do key = common::GetMenuKey(entries.in);
    while (key != "S" && key != "N");
    if (key == "N") continue;
    const int last = s.count;
    s.records[p] = s.records[last];
    s.national[p] = s.national[last];
    s.k_factor[p] = s.k_factor[last];
    s.international[p] = s.international[last];
    s.count = last - 1;
    Save(entries);
    return Next::kSectionMenu;
  }
}

// Step 5680: name, province and category, then the ratings. Unlike a registration, a
// correction leaves K as typed whatever the international rating.
Next CorrectionScreen(Entries& entries) {
  common::Section& s = entries.section;
  for (;;) {
    const int p = PickPlayer(entries, 5680, "CORREZIONE  NOME e CATEGORIA", 11);
    if (p == 0) return Next::kSectionMenu;
    // A hang-up saves the fields answered, as the end of the correction does.
    sup::OnLeave leave([&entries] { Save(entries); });
    std::string& record = s.records[p];
    sup::MoveCursor(10, 25);
    const common::RecordView shown(record);
    ShowText(sup::FormatPicture(kListLine, {shown.NameProvince(), shown.Category(), s.national[p],
                                            s.k_factor[p], s.international[p]}));
    std::string answer = AskName(entries, kCorrection[kNewName]);
    if (answer.empty()) continue;
    answer.resize(28, ' ');
    // Taken at once, so that a hang-up in a later field keeps it.
    common::RecordWriter(record).SetNameProvince(answer);
    const std::string category = common::CategoryColumn(common::AskField(
        entries.in, kCorrection[kNewCategory], common::RecordView(record).Category()));
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
    common::RecordWriter(record).SetCategory(category);

    s.national[p] = AskNumber(entries, kCorrection[kNewNational],
                              sup::RightPart(kBlanks + sup::NumberText(s.national[p]), 4));
    s.k_factor[p] = AskNumber(entries, kCorrection[kNewK],
                              sup::RightPart(kBlanks + sup::NumberText(s.k_factor[p]), 2));
    if (s.letter >= 'A' && s.letter <= 'C')
      s.international[p] = common::AskField(entries.in, kCorrection[kNewInternational],
                                            sup::RightPart(kBlanks + s.international[p], 4));
    Save(entries);
    return Next::kSectionMenu;
  }
}

}  // namespace

Next SectionMenu(Entries& entries) {
  SetStep(5600);
  DrawSectionMenu(entries);
  for (;;) {
    switch (
        common::PollForKey(entries.in, common::MenuKeys(MenuLines(entries)), common::ShowClock)) {
      case '0': return Next::kProgramMenu;
      case '/': return RegisterFromLists(entries);
      case '1': return RegistrationForm(entries);
      case '2': return CancellationScreen(entries);
      case '3': return CorrectionScreen(entries);
      case '4': return SectionList(entries);
      case '5':
        entries.destination.Select(entries.code);
        DrawMenuLines(entries, 13);
        SetStep(5600);
        break;
      case '6': return DrawOrder(entries);
      case '7': return ItaloFirstRound(entries);
      case '8': return SwissFirstRound(entries);
      default: break;
    }
  }
}

}  // namespace entries
