// The single international rating card: a player's games against internationally rated
// opponents with the score over the expected one, and the change for the three K factors or
// the tranche performance reached.
#include "common/box_tables.h"
#include "common/rating.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr const char* kCardLine = "###  \\                            \\  \\    \\   !";
constexpr int kCardRule = 53;

// The card of one player, to the print destination.
void PrintCard(Intrate& n, int p) {
  const common::Section& s = n.section;
  const common::PrintDestination& out = n.destination;
  const InternationalName name = InternationalNameOf(n, p);
  out.OutputLine(
      sup::CurrentDate() + " - " + s.title + "- " + "    cl." + sup::NumberText(n.table.places[p]),
      n.in);
  out.OutputLine("n'" + sup::NumberText(p) + "- " + name.surname + " " + name.given + " " +
                     name.title + " - " + name.federation + " - " + s.international[p],
                 n.in);
  const std::string rule(kCardRule, '-');
  out.OutputLine(rule, n.in);
  out.OutputLine("tur -    avversario         stato  -  elo - ris - chg", n.in);
  // Hundredths of a point, so that the sum is exact.
  int change_sum = 0;
  const int own = InternationalValue(n, p);
  for (int r = 1; r <= s.current_round; ++r) {
    const common::BoxRound cell = common::RoundCell(s, p, r);
    const int o = cell.opponent;
    const bool rated = InternationalValue(n, o) != 0;
    out.OutputPart(
        sup::FormatPicture(kCardLine, {r, common::RecordView(s.records[o]).Head(),
                                       rated ? s.international[o] : std::string(), cell.symbol}));
    if (!rated) {
      out.OutputBlankLine(n.in);
      continue;
    }
    const int over_expected =
        cell.value * 50 - common::ExpectedScore(own, InternationalValue(n, o));
    out.OutputLine(sup::FormatPicture(" ##.##", {over_expected / 100.0}));
    change_sum += over_expected;
  }
  out.OutputLine(rule, n.in);
  const RatedAverage average = RatedOpponentsAverage(n, p);
  out.OutputLine("partite" + sup::NumberText(average.games) + " - media avversari " + average.text +
                     "  - punti" + sup::NumberText(average.points / 2.0f),
                 n.in);
  const int tranche = n.table.tranche_performances[p];
  if (own == 0 && tranche == 0) return;
  if (tranche > 0) {
    out.OutputLine("raggiunta tranche con performance " + sup::NumberText(tranche), n.in);
    return;
  }
  const double sum = change_sum / 100.0;
  out.OutputLine(sup::FormatPicture("Variazione elo Fide:  ###.##  ###.##  ###.##",
                                    {sum * 25, sum * 15, sum * 10}));
  out.OutputLine(sup::FormatPicture("###.## change.     con K=25    K=15    K=10", {sum}));
}

}  // namespace

// Menu key "6": one card after the other until an empty answer.
Next PrintRatingCard(Intrate& n) {
  for (;;) {
    SetStep(6000);
    sup::ClearScreen();
    common::WriteAt(5, 10, "STAMPA CARTELLINO FIDE");
    sup::MoveCursor(10, 1);
    const std::optional<int> player = common::AskPlayer(n.in, n.section, kFindRules);
    if (!player) return Next::kMenu;
    const int p = *player;
    if (n.destination.number() == 1) {
      sup::WriteItem("Stampa in corso . . .", true);
      common::PauseForKey(n.in);
      common::EndLine();
    }
    common::EndLine();
    common::EndLine();
    SetStep(6010);
    PrintCard(n, p);
    if (n.destination.number() == 0) common::WaitAnyKey(n.in);
  }
}

}  // namespace intrate
