// The single international rating card: a player's games against internationally rated
// opponents with the score over the expected one, and the change for the three K factors or
// the tranche performance reached.
#include "common/print/box_tables.h"
#include "common/rating/rating.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

// Four fields filled in the order PrintCard passes them: round number, opponent's name, rating
// text and the one-character result symbol.
constexpr const char* kCardLine = "###  \\                            \\  \\    \\   !";
constexpr int kCardRule = 53;

// The card of one player, to the print destination.
void PrintCard(Intrate& intrate, int p) {
  const common::Section& s = intrate.section;
  const common::PrintDestination& out = intrate.destination;
  const InternationalName name = InternationalNameOf(intrate, p);
  out.OutputLine(sup::CurrentDate() + " - " + s.title + "- " + "    cl." +
                     sup::NumberText(intrate.table.places[p]),
                 intrate.in);
  out.OutputLine("n'" + sup::NumberText(p) + "- " + name.surname + " " + name.given + " " +
                     name.title + " - " + name.federation + " - " + s.international[p],
                 intrate.in);
  const std::string rule(kCardRule, '-');
  out.OutputLine(rule, intrate.in);
  out.OutputLine("tur -    avversario         stato  -  elo - ris - chg", intrate.in);
  // Hundredths of a point, so that the sum is exact.
  int change_sum = 0;
  // Zero means that the player has no international rating; the rounds are still listed, but the
  // closing lines then depend on a stored tranche.
  const int own = InternationalValue(intrate, p);
  for (int r = 1; r <= s.current_round; ++r) {
    const common::BoxRound cell = common::RoundCell(s, p, r);
    const int o = cell.opponent;
    const bool rated = InternationalValue(intrate, o) != 0;
    // The line is left open here: either the blank line for an unrated opponent or the change
    // printed below ends it.
    out.OutputPart(
        sup::FormatPicture(kCardLine, {r, common::RecordView(s.records[o]).Head(),
                                       rated ? s.international[o] : std::string(), cell.symbol}));
    // A game against an unrated opponent is listed without a change and adds nothing to the sum.
    if (!rated) {
      out.OutputBlankLine(intrate.in);
      continue;
    }
    // The cell value counts half points, so times 50 gives hundredths: a win is 2 * 50 = 100, and
    // with an expected score of 64 the change is 36, printed as 0.36.
    const int over_expected =
        cell.value * 50 - common::ExpectedScore(own, InternationalValue(intrate, o));
    out.OutputLine(sup::FormatPicture(" ##.##", {over_expected / 100.0}));
    change_sum += over_expected;
  }
  out.OutputLine(rule, intrate.in);
  const RatedAverage average = RatedOpponentsAverage(intrate, p);
  out.OutputLine("partite" + sup::NumberText(average.games) + " - media avversari " + average.text +
                     "  - punti" + sup::NumberText(average.points / 2.0f),
                 intrate.in);
  const int tranche = intrate.table.tranche_performances[p];
  // An unrated player with no stored tranche performance has no change to show, so the card ends
  // after the averages.
  if (own == 0 && tranche == 0) return;
  // A stored tranche performance takes the place of the K factor lines, whatever the player's own
  // rating.
  if (tranche > 0) {
    out.OutputLine("raggiunta tranche con performance " + sup::NumberText(tranche), intrate.in);
    return;
  }
  // Back to whole points before the K factors: a sum of 36 becomes 0.36, giving 9.00, 5.40 and
  // 3.60 for K 25, 15 and 10.
  const double sum = change_sum / 100.0;
  out.OutputLine(sup::FormatPicture("Variazione elo Fide:  ###.##  ###.##  ###.##",
                                    {sum * 25, sum * 15, sum * 10}));
  out.OutputLine(sup::FormatPicture("###.## change.     con K=25    K=15    K=10", {sum}));
}

}  // namespace

// Menu key "6": one card after the other until an empty answer.
Next PrintRatingCard(Intrate& intrate) {
  for (;;) {
    SetStep(6000);
    sup::ClearScreen();
    common::WriteAt(5, 10, "STAMPA CARTELLINO FIDE");
    sup::MoveCursor(10, 1);
    const std::optional<int> player = common::AskPlayer(intrate.in, intrate.section, kFindRules);
    if (!player) return Next::kProgramMenu;
    const int p = *player;
    if (intrate.destination.number() == 1) {
      sup::WriteItem("Stampa in corso . . .", true);
      common::PauseForKey(intrate.in);
      common::EndLine();
    }
    common::EndLine();
    common::EndLine();
    SetStep(6010);
    PrintCard(intrate, p);
    // Without this wait the next pass would clear the screen before the card could be read.
    if (intrate.destination.number() == 0) common::WaitAnyKey(intrate.in);
  }
}

}  // namespace intrate
