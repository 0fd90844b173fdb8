// The interim standings: computed once per section load, then printed to the destination.
#include "common/print/standings_page.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using sup::SetStep;

}  // namespace

// Only the comparison cap depends on planned_rounds: 7 rounds give 14, 9 give 18. The other
// settings are the same for every section.
common::StandingsRules Rules(int planned_rounds) {
  common::StandingsRules rules;
  rules.order = common::StandingsOrder::kSingleKey;
  rules.stages = {common::StandingsStage::kDiscardedScore, common::StandingsStage::kDirectEncounter,
                  common::StandingsStage::kWins, common::StandingsStage::kComparison,
                  common::StandingsStage::kFurtherComparison};
  rules.wins_over_the_board_only = false;
  rules.comparison_cap = 2 * planned_rounds;
  rules.mark_draws = true;
  rules.comparison_pass = common::ComparisonPass::kBothDrawn;
  rules.ties_among_tied = true;
  rules.on_stage = common::ShowStandingsStage;
  return rules;
}

namespace {

// The standings with their tie-breaks, computed once per load (steps 12200 to 6690).
void ComputeStandings(Interim& interim) {
  SetStep(12200);
  // ProgramMenu lowers this flag after a section loads, so later reports on the same section reuse
  // interim.standings.
  interim.standings_computed = true;
  ShowWait();
  const common::Section& s = interim.section;
  // LoadSection has already cut each record after the current round and scored the section, so
  // later rounds add nothing here.
  common::ComputeStandings(common::SectionStandings(s, interim.scores), Rules(s.planned_rounds),
                           interim.standings);
}

// The interim standings, place by place, to the chosen destination (steps 7045 to 7075).
Next Report(Interim& interim) {
  // While this is up, ErrorTrap answers a printer fault with kStandingsReport instead of a menu;
  // it comes down once PrintStandings has returned.
  interim.in_report = true;
  const common::Section& s = interim.section;
  common::PrintStandings(interim, {.caption = " DOPO TURNO" + sup::NumberText(s.current_round) +
                                              " " + interim.config.names[s.index],
                                   .tie_break_picture = "###.#",
                                   .heading_step = 7045,
                                   .columns_step = 7047,
                                   .rule_step = 7048,
                                   .rows_step = 7050,
                                   .end_step = 7072,
                                   .on_row = [&interim](int place, int player) {
                                     // Kept row by row for ErrorTrap, which writes both numbers
                                     // after the step, so an error shows how far the printing had
                                     // come.
                                     interim.report_place = place;
                                     interim.report_player = player;
                                   }});
  interim.in_report = false;
  SetStep(4640);
  return Next::kSectionMenu;
}

}  // namespace

// Reached from key 1 of the section menu and again after a printer fault; the second time the flag
// is already up, so the standings are printed without being computed again.
Next StandingsRequest(Interim& interim) {
  SetStep(6000);
  if (!interim.standings_computed) ComputeStandings(interim);
  return Report(interim);
}

}  // namespace interim
