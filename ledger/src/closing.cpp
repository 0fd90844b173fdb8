// The closing screens: the federation report, the account summary with the payment
// statement, the promotions and their forecast.
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "promotions.h"
#include "report.h"
#include "state.h"
#include "statement.h"
#include "support/support.h"

namespace ledger {

namespace {

constexpr int kListFile = 5;

// A message on the last row, then a key: the menu is shown again after it.
void Notice(Ledger& ledger, std::string_view message) {
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite(std::string(message) + "  ", false);
  PauseForKey(ledger);
}

// The menu entry set the destination: "CARTA" or "VIDEO".
bool OnPaper(const Ledger& ledger) { return ledger.destination.number() == 1; }

}  // namespace

std::string PromotedListName(std::string_view code) { return std::string(code) + ".APR"; }
std::string ForecastListName(std::string_view code) { return std::string(code) + ".PRV"; }

// --- The federation report --------------------------------------------------------------

Next FederationReport(Ledger& ledger) {
  sup::SetStep(OnPaper(ledger) ? 2750 : 2770);
  sup::ClearScreen();
  const common::Section& s = ledger.last_read.section;
  sup::SetStep(2790);
  OutputLine(ledger, s.title);
  OutputBlankLine(ledger);
  sup::SetStep(2795);
  OutputLine(ledger, std::string(15, ' ') + "TORNEO DI CATEGORIA        " +
                         ledger.config.names[ledger.chosen]);
  OutputBlankLine(ledger);
  sup::SetStep(2800);
  OutputLine(ledger, kFederationColumns);
  OutputLine(ledger, common::kRule78);
  FeeTotals totals;
  int participants = 0;
  for (int i = 1; i <= s.count; ++i) {
    // Dummy records are no players: they pay nothing and are not reported.
    if (common::IsDummy(s.records[i])) continue;
    sup::SetStep(2825);
    ReadAdminRecord(i);
    const std::string address = AdminText(kAddress);
    if (address.empty() || static_cast<unsigned char>(address[0]) < ' ') {
      // A record never filled in: its place holders, so that the line shows "0".
      sup::PutFieldRight(kAdminFile, kAddress, "0");
      sup::PutFieldRight(kAdminFile, kPostcode, "0");
      sup::PutFieldRight(kAdminFile, kCardOrBirth, "0");
      WriteAdminRecord(i);
    }
    sup::SetStep(2830);
    FederationEntry e;
    e.player = i;
    e.name_province = AdminText(kNameProvince);
    e.category = AdminText(kCategory);
    e.card = AdminText(kCardOrBirth);
    e.card_fee = AdminText(kOnSiteCardFee);
    e.federation_fee = AdminText(kFederationFee);
    e.promotion_fee = AdminText(kPromotionFee);
    e.score_half_points = ledger.last_read.scores[i];
    e.rating_before = s.national[i];
    e.rating_after = RatingAfter(s, i, ledger.last_read.scores[i]);
    sup::SetStep(2832);
    OutputLine(ledger, FederationLine(e));
    OutputBlankLine(ledger);
    sup::SetStep(2870);
    totals.Add(e.card_fee, e.federation_fee, e.promotion_fee);
    ++participants;
  }
  sup::SetStep(3060);
  OutputLine(ledger, common::kRule78);
  sup::SetStep(3065);
  OutputLine(ledger, FederationTotalsLine(participants, totals));
  OutputLine(ledger, common::kRule78);
  sup::SetStep(3070);
  OutputBlankLine(ledger);
  OutputBlankLine(ledger);
  sup::SetStep(3080);
  PauseForKey(ledger);
  return Next::kSectionMenu;
}

// --- The account summary and the payment statement ---------------------------------------

namespace {

// Each amount edited from its text of last time; one written with an exponent beeps and is
// asked again from that text.
void AskAmounts(Ledger& ledger) {
  for (int k = 0; k < kTypedAmounts; ++k) {
    sup::SetStep(2320 + 10 * k);
    sup::MoveCursor(kAmountPrompts[k].row, 1);
    sup::ConsoleWrite(kAmountPrompts[k].prompt, false);
    ledger.typed_amounts[k] = common::EditUntilAccepted(ledger.in, 7, ledger.typed_amounts[k],
                                                        kEditRules, common::WithoutExponent);
  }
}

}  // namespace

Next AccountSummary(Ledger& ledger) {
  const bool printer = OnPaper(ledger);
  if (ledger.chosen == 0) {
    // Nothing to sum before a section is opened.
    Notice(ledger, "Scegliere prima la categoria (tasti da 1 a 5)");
    return Next::kProgramMenu;
  }
  sup::SetStep(2200);
  sup::ClearScreen();
  sup::MoveCursor(2, 30);
  sup::ConsoleWrite("\r", true);
  const std::vector<std::string> heading = SummaryHeading(ledger.last_read.section.title);
  sup::SetStep(2205);
  for (const std::string& line : heading) OutputLine(ledger, line);
  sup::SetStep(2230);
  LoadSection(ledger, static_cast<char>(64 + ledger.chosen));
  OpenAdminFile(ledger);
  FeeTotals sums;
  for (int i = 1; i <= ledger.last_read.section.count; ++i) {
    sup::SetStep(2240);
    if (common::IsDummy(ledger.last_read.section.records[i])) continue;
    ReadAdminRecord(i);
    sums.Add(AdminText(kOnSiteCardFee), AdminText(kFederationFee), AdminText(kPromotionFee));
  }
  sup::SetStep(2275);
  float grand_total = 0;
  for (const std::string& line :
       SummaryBody(ledger.config.names[ledger.chosen], sums, &grand_total))
    OutputLine(ledger, line);
  for (;;) {
    AskAmounts(ledger);
    sup::SetStep(2400);
    sup::MoveCursor(24, 1);
    sup::ConsoleWrite(" R = Ricontrolla         C = Conferma                           ", false);
    const char key = common::PollForKey(ledger.in, "RrCc");
    if (key == 'C' || key == 'c') break;
    sup::MoveCursor(24, 1);
    sup::ConsoleWrite(" Confermare con INVIO oppure cancellare e correggere", false);
  }
  sup::SetStep(2420);
  OutputBlankLine(ledger);
  sup::ClearScreen();
  sup::SetStep(2425);
  OutputLines(ledger, StatementLines(grand_total, ledger.typed_amounts));
  sup::SetStep(2515);
  if (!printer) {
    WaitForKey(ledger);
    return Next::kProgramMenu;
  }
  OutputLines(ledger, SignatureBlock());
  return Next::kProgramMenu;
}

// --- Promotions and forecast ------------------------------------------------------------

namespace {

// The lines the computation shows for each player tried, over the last player's.
void ShowTrial(const common::Section& s, const PromotionTrial& t) {
  sup::MoveCursor(3, 68);
  sup::ConsoleWrite(sup::NumberText(t.player) + " " + sup::NumberText(t.points) + " ", true);
  sup::ConsoleWrite("Media avv.incontr." + sup::NumberText(t.average) + " " + "   Punti fatti" +
                        sup::NumberText(t.points) + "  ",
                    true);
  sup::ConsoleWrite("Percent. raggiunta:" + sup::NumberText(t.percentage) + " " + "  ", true);
  const std::string head(common::RecordView(s.records[t.player]).Head());
  if (t.third) {
    sup::MoveCursor(7, 1);
    sup::ConsoleWriteGlyphs("Promosso 3'Naz. " + head, true);
  }
  if (t.second) {
    sup::MoveCursor(9, 1);
    sup::ConsoleWriteGlyphs("Promosso 2'Naz. " + head, true);
  }
}

void ComputePromotedList(Ledger& ledger) {
  sup::SetStep(16480);
  sup::ClearScreen();
  const common::Section& s = ledger.last_read.section;
  const std::vector<Promotion> list = ComputePromotions(
      s, ledger.last_read.scores, [&](const PromotionTrial& t) { ShowTrial(s, t); });
  sup::SetStep(16500);
  sup::File file(PromotedListName(ledger.code), sup::FileMode::kOutput, kListFile);
  for (const Promotion& p : list)
    file.WriteFields({p.head, p.average, p.points, p.percentage, p.word});
  file.Close();
  WaitForKey(ledger);
}

void ComputeForecastList(Ledger& ledger) {
  sup::SetStep(17480);
  sup::ClearScreen();
  const common::Section& s = ledger.last_read.section;
  const std::vector<Forecast> list = ComputeForecast(
      s, ledger.last_read.scores, [&](const PromotionTrial& t) { ShowTrial(s, t); });
  sup::SetStep(17900);
  sup::File file(ForecastListName(ledger.code), sup::FileMode::kOutput, kListFile);
  for (const Forecast& p : list)
    file.WriteFields({p.head, p.average, p.words[0], p.words[1], p.words[2]});
  file.Close();
}

// The line of the list file read next: name and province, category, the average, then the
// promotion's points, percentage and word, or the forecast's three words.
std::string PromotedLine(const std::string& name_province, const std::string& category,
                         float average) {
  const float points = static_cast<float>(sup::ReadNumber(kListFile));
  const float percentage = static_cast<float>(sup::ReadNumber(kListFile));
  const std::string word = sup::ReadField(kListFile);
  return sup::FormatPicture(kPromotedListTemplate,
                            {name_province, category, average, points, percentage, word});
}

std::string ForecastLine(const std::string& name_province, const std::string& category,
                         float average) {
  const std::string lost = sup::ReadField(kListFile);
  const std::string drawn = sup::ReadField(kListFile);
  const std::string won = sup::ReadField(kListFile);
  return sup::FormatPicture(kForecastListTemplate,
                            {name_province, category, average, lost, drawn, won});
}

// The menu of the promotions or of their forecast, with what its keys do.
struct ListScreen {
  int step;       // the entry's step label; the menu is at step + 5, the list at step + 24
  int first_row;  // the first menu row; the rows follow two apart
  std::array<const char*, 4> menu;
  const char* warning[2];  // above the menu, or none
  std::string (*list_name)(std::string_view code);
  const char* heading;  // of the list shown or printed
  void (*compute)(Ledger& ledger);
  std::string (*list_line)(const std::string& name_province, const std::string& category,
                           float average);
};

const ListScreen kPromotionsScreen = {
    16400,
    5,
    {"CALCOLO DELLE PROMOZIONI   . . . . . . 1", "LETTURA          ELENCO PROMOSSI . . . 2",
     "          STAMPA ELENCO PROMOSSI . . . 3", "TORNA A MENU            . . . 0"},
    {nullptr, nullptr},
    PromotedListName,
    kPromotedListHeading,
    ComputePromotedList,
    PromotedLine};
const ListScreen kForecastScreen = {
    17400,
    7,
    {"CALCOLO DELLE PROMOZIONI possibili . . 1", "LETTURA          ELENCO PROMOVIBILI . . . 2",
     "          STAMPA ELENCO PROMOVIBILI . . . 3", "TORNA A MENU            . . . 0"},
    {"Questa previsione si puo' fare solo prima dell'ultimo turno, prima di inserire",
     "     i risultati dell'ultimo turno. Diversamente non e' attendibile."},
    ForecastListName,
    kForecastListHeading,
    ComputeForecastList,
    ForecastLine};

char ListMenu(Ledger& ledger, const ListScreen& screen) {
  sup::SetStep(screen.step + 5);
  sup::ClearScreen();
  for (int w = 0; w < 2; ++w)
    if (screen.warning[w]) common::WriteAt(w + 1, 1, screen.warning[w], true);
  for (int k = 0; k < 4; ++k) common::WriteAt(screen.first_row + 2 * k, 10, screen.menu[k], true);
  return common::PollForKey(ledger.in, "0123");
}

// The computation cannot divide by the rounds before the first round is made.
bool RoundsMade(Ledger& ledger) {
  if (ledger.last_read.section.current_round > 0) return true;
  sup::ClearScreen();
  Notice(ledger, "Nessun turno effettuato: le promozioni non si possono calcolare");
  return false;
}

// Shows or prints a list file line by line under its heading; false when the list was never
// computed. A list that is there but cannot be read raises its error at the open.
bool ShowList(Ledger& ledger, const ListScreen& screen, bool printer) {
  const std::string name = screen.list_name(ledger.code);
  if (sup::FileMissing(name)) {
    sup::ClearScreen();
    Notice(ledger, "Elenco non ancora calcolato: calcolarlo prima con il tasto 1");
    return false;
  }
  const int step = screen.step + 24;
  sup::SetStep(step);
  sup::ClearScreen();
  if (printer)
    ledger.destination.ChoosePrinter();
  else
    ledger.destination.Reset();
  OutputLine(ledger, screen.heading);
  sup::SetStep(step + 6);
  sup::OpenFile(name, sup::FileMode::kInput, kListFile);
  while (!sup::AtEndOfFile(kListFile)) {
    const std::string head = sup::ReadField(kListFile);
    const float average = static_cast<float>(sup::ReadNumber(kListFile));
    const common::RecordView listed(head);
    OutputLine(ledger, screen.list_line(std::string(listed.NameProvince()),
                                        std::string(listed.Category()), average));
  }
  sup::CloseFile(kListFile);
  WaitForKey(ledger);
  return true;
}

// Section A loaded with its ratings, then the menu until a list is shown or key 0.
Next ListScreens(Ledger& ledger, const ListScreen& screen) {
  sup::SetStep(screen.step);
  sup::ClearScreen();
  LoadSection(ledger, 'A');
  LoadRatings(ledger);
  for (;;) {
    switch (const char key = ListMenu(ledger, screen)) {
      case '1':
        if (RoundsMade(ledger)) screen.compute(ledger);
        break;
      case '2':
      case '3':
        if (ShowList(ledger, screen, key == '3')) return Next::kProgramMenu;
        break;
      default: return Next::kProgramMenu;
    }
  }
}

}  // namespace

Next Promotions(Ledger& ledger) { return ListScreens(ledger, kPromotionsScreen); }

Next PromotionForecast(Ledger& ledger) { return ListScreens(ledger, kForecastScreen); }

}  // namespace ledger
