// The national rating change after a round with the performance, the rating-change file, and
// the check of section A's players for the master-title norm.
#include "common/files/rating_change_file.h"
#include "common/print/player_order.h"
#include "common/rating/rating.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

const std::string kChangeHeading =
    "num.   nome                citta'      elo in.   K           diff.  perf:";

// The national rating of an opponent named in a record: slot 0 is an unrated opponent; a
// number beyond the section is error 9.
int OpponentRating(const common::Section& s, int opponent) {
  if (opponent < 0 || opponent > s.count) sup::Fail(sup::kSubscriptOutOfRange);
  return s.national[opponent];
}

struct NormFigures {
  double average = 0;     // MAV: the opponents' average national rating
  double percentage = 0;  // PERC
  int games = 0;          // NPA
  int unplayed = 0;       // PNG
};

NormFigures NormFiguresOf(const Natrate& natrate, int p) {
  const common::Section& s = natrate.section;
  const common::RecordView record(s.records[p]);
  NormFigures f;
  long sum = 0;
  for (int r = 1; r <= s.current_round; ++r) {
    const common::RoundGroup g = record.Group(r);
    sum += OpponentRating(s, g.opponent);
    // A group holding its kind letter: a round without a game over the board, as a bye against
    // a dummy is whatever was typed for it.
    const bool over_the_board =
        (g.kind == 'B' || g.kind == 'N') && !common::WithDummy(s, p, g.opponent);
    if (record.Held(r) >= common::GroupHeld::kAwaitingResult && !over_the_board) ++f.unplayed;
  }
  f.average = static_cast<double>(sum) / s.current_round;
  f.games = s.current_round;
  if (!record.HasResult(s.current_round)) f.games = s.current_round - 1;
  if (f.games == 0) f.games = 1;
  f.percentage = natrate.table.scores[p] * 0.5 * 100 / f.games;
  return f;
}

bool NormCategory(const std::string& record) {
  const std::string_view category = common::RecordView(record).Category();
  if (category.find('M') != std::string::npos && category != "CM") return false;
  return category.find('G') == std::string::npos;
}

}  // namespace

// Steps 3000 to 3045: the listing in alphabetical order and CODE.SIV, then the norm check.
Next ListRatingChanges(Natrate& natrate) {
  const common::Section& s = natrate.section;
  const common::PrintDestination& out = natrate.destination;
  SetStep(3000);
  sup::ClearScreen();
  out.OutputLine(s.title + "     " + natrate.date_text);
  out.OutputLine(std::string(15, ' ') + "VARIAZIONE ELO dopo " + kRoundWord +
                 sup::NumberText(natrate.completed_round) + " - (solo su partite finite)");
  out.OutputBlankLine(natrate.in);
  const std::vector<int> order = common::NameOrder(s);
  SetStep(3005);
  sup::File changes(common::RatingChangeFileName(natrate.code, s.letter), sup::FileMode::kOutput,
                    3);
  out.OutputLine(kChangeHeading);
  out.OutputLine(common::kRule78);
  if (out.number() == 0) sup::SetScrollRegion(7, 25);
  for (const int p : order) {
    SetStep(3010);
    if (s.k_factor[p] == 0) continue;
    out.OutputPart(PlayerLinePrefix(natrate, p));
    if (common::RatingOfText(s.international[p]) > 0) {
      out.OutputBlankLine(natrate.in);
      continue;
    }
    SetStep(3020);
    const common::RatingOutcome r =
        common::RatingChange(s, p, natrate.table.scores[p], common::kNationalRatingRules);
    if (r.counted_rounds == 0) {
      out.OutputBlankLine(natrate.in);
      continue;
    }
    const int change = r.new_rating - s.national[p];
    if (out.number() == 2) out.OutputPart("    ");
    out.OutputPart(sup::FormatPicture("   ###+", {change}));
    out.OutputPart(" = " + sup::NumberText(r.performance));
    out.OutputBlankLine(natrate.in);
    SetStep(3040);
    changes.WriteText(common::RatingChangeLine(p, change), true);
  }
  SetStep(3045);
  changes.Close();
  out.OutputBlankLine(natrate.in);
  out.OutputLine(common::kRule78);
  return Next::kMasterNorms;
}

// Steps 3050 to 3080: after every listing; section A only.
Next CheckMasterNorms(Natrate& natrate) {
  const common::Section& s = natrate.section;
  const common::PrintDestination& out = natrate.destination;
  SetStep(3050);
  common::PauseForKey(natrate.in);
  if (s.letter != 'A') return Next::kRatingMenu;
  sup::ResetScrollRegion();
  sup::ClearScreen();
  common::WriteAt(10, 10, "NORMA per il conseguimento del TITOLO di MAESTRO FSI:", true);
  common::EndLine();
  sup::WriteItem("Alcuni concorrenti tra quelli di seguito elencati, potrebbero aver raggiunto",
                 true);
  sup::WriteItem("la norma.   Compito dell'arbitro verificarne i requisiti.", true);
  sup::MoveCursor(20, 20);
  common::PauseForKey(natrate.in);
  sup::ClearScreen();
  out.OutputLine(" VERIFICARE EVENTUALI NORME MAESTRO FSI");
  sup::WriteItem("MAV=media avvers. PERC=percentuale NPA=numero partite  PNG=partite non gioc.",
                 true);
  common::EndLine();
  SetStep(3060);
  // Before the first round there is nothing to average.
  for (int p = 1; s.current_round > 0 && p <= s.count; ++p) {
    if (!NormCategory(s.records[p])) continue;
    const NormFigures f = NormFiguresOf(natrate, p);
    if (f.average < 2051 || f.percentage < 30) continue;
    if (f.percentage < 64 && f.average < 2175) continue;
    out.OutputLine(sup::FormatPicture(
        "\\                            \\  MAV=####   PERC=###.#   NPA=##   PNG=##",
        {common::RecordView(s.records[p]).Head(), f.average, f.percentage, f.games, f.unplayed}));
  }
  SetStep(3080);
  out.OutputBlankLine(natrate.in);
  out.OutputLine(common::kRule78);
  common::PauseForKey(natrate.in);
  return Next::kRatingMenu;
}

}  // namespace natrate
