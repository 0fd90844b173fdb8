// The interim standings: computed once per section load, then printed to the destination.
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using sup::SetStep;

}  // namespace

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
  interim.standings_computed = true;
  ShowWait();
  const common::Section& s = interim.section;
  common::ComputeStandings(common::SectionStandings(s, interim.scores), Rules(s.planned_rounds),
                           interim.standings);
}

// The interim standings, place by place, to the chosen destination (steps 7045 to 7075).
Next Report(Interim& interim) {
  SetStep(7045);
  sup::ClearScreen();
  interim.in_report = true;
  const common::Section& s = interim.section;
  const common::Standings& st = interim.standings;
  auto line = [&interim](std::string_view text) {
    interim.destination.OutputLine(text, interim.in);
  };
  line(s.title + std::string(9, ' ') + interim.date_text + "  - TURNI" +
       sup::NumberText(s.planned_rounds));
  line(std::string(6, ' ') + "CLASSIFICA" + " DOPO " + "TURNO" + sup::NumberText(s.current_round) +
       " " + interim.config.names[s.index]);
  SetStep(7047);
  line(std::string(12, ' ') + "nome" + std::string(18, ' ') + "ctg.  punti " + st.KindText() +
       "  ps  id  nv  cc   elo perf");
  SetStep(7048);
  line(std::string(78, '-'));
  SetStep(7050);
  for (int p = 1; p <= s.count; ++p) {
    const int player = st.player[p];
    interim.report_place = p;
    interim.report_player = player;
    const std::string& record = s.records[player];
    if (common::IsDummy(record)) continue;  // its place is not given to the next player
    const common::StandingsMarks& marks = st.marks[player];
    const int compared = static_cast<int>(st.LastStageValue(player));
    // The printed tie-break is the Buchholz or Sonneborn-Berger value alone, without the
    // stages' fractions.
    const float tie_break = static_cast<float>(double(st.tie_break[player]) - 0.04);
    interim.destination.OutputPart(
        sup::FormatPicture("###! ###!\\                            \\ ##.# \\\\###.#",
                           {p, "'", player, "-", record,
                            static_cast<float>(interim.scores[player]) / 2, " ", tie_break}));
    interim.destination.OutputPart(sup::FormatPicture(
        "  #.# ! ## ",
        {static_cast<float>(marks.discarded * 0.5), std::string(1, marks.encounter), marks.wins}));
    interim.destination.OutputPart(
        compared == 0 ? std::string(5, ' ')
                      : sup::RightPart(std::string(40, ' ') + sup::NumberText(compared), 4) + "'");
    line(sup::NumberText(s.national[player]) + sup::NumberText(0));
  }
  SetStep(7072);
  if (interim.destination.number() != 0)
    interim.destination.OutputBlankLine(interim.in);
  else
    common::WaitAnyKey(interim.in);
  interim.in_report = false;
  SetStep(4640);
  return Next::kSectionMenu;
}

}  // namespace

Next StandingsRequest(Interim& interim) {
  SetStep(6000);
  if (!interim.standings_computed) ComputeStandings(interim);
  return Report(interim);
}

}  // namespace interim
