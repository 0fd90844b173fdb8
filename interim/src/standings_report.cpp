// The interim standings: computed once per section load, then printed to the destination.
#include "common/screen_routines.h"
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
  return rules;
}

namespace {

// Steps 12200 to 6690.
void ComputeStandings(Interim& f) {
  SetStep(12200);
  f.standings_computed = true;
  ShowWait();
  const common::Section& s = f.section;
  common::ComputeStandings(common::SectionStandings(s, f.scores), Rules(s.planned_rounds),
                           f.standings);
}

// Characters 2-3 and 4-5 of the marks; missing characters are 0.
int MarkNumber(const std::string& marks, int column) {
  return static_cast<int>(sup::TextNumber(sup::MidPart(marks, column, 2)));
}

// Steps 7045 to 7075.
Next Report(Interim& f) {
  SetStep(7045);
  sup::ClearScreen();
  f.in_report = true;
  const common::Section& s = f.section;
  const common::Standings& st = f.standings;
  auto line = [&f](std::string_view text) { f.destination.OutputLine(text, f.in); };
  line(s.title + std::string(9, ' ') + f.date_text + "  - TURNI" +
       sup::NumberText(s.planned_rounds));
  line(std::string(6, ' ') + "CLASSIFICA" + " DOPO " + "TURNO" + sup::NumberText(s.current_round) +
       " " + f.config.names[s.index]);
  SetStep(7047);
  line(std::string(12, ' ') + "nome" + std::string(18, ' ') + "ctg.  punti " + st.KindText() +
       "  ps  id  nv  cc   elo perf");
  SetStep(7048);
  line(std::string(78, '-'));
  SetStep(7050);
  for (int p = 1; p <= s.count; ++p) {
    const int player = st.player[p];
    f.report_place = p;
    f.report_player = player;
    const std::string& record = s.records[player];
    if (common::IsDummy(record)) continue;  // its place is not given to the next player
    const std::string& marks = st.marks[player];
    const std::string mark = marks.empty() ? " " : marks.substr(0, 1);
    const int compared = static_cast<int>(st.LastStageValue(player));
    // The printed tie-break is the Buchholz or Sonneborn-Berger value alone, without the
    // stages' fractions.
    const float tie_break = static_cast<float>(double(st.tie_break[player]) - 0.04);
    f.destination.OutputPart(sup::FormatPicture(
        "###! ###!\\                            \\ ##.# \\\\###.#",
        {p, "'", player, "-", record, static_cast<float>(f.scores[player]) / 2, " ", tie_break}));
    f.destination.OutputPart(sup::FormatPicture(
        "  #.# ! ## ",
        {static_cast<float>(MarkNumber(marks, 2) * 0.5), mark, MarkNumber(marks, 4)}));
    f.destination.OutputPart(
        compared == 0 ? std::string(5, ' ')
                      : sup::RightPart(std::string(40, ' ') + sup::NumberText(compared), 4) + "'");
    line(sup::NumberText(s.national[player]) + sup::NumberText(0));
  }
  SetStep(7072);
  if (f.destination.number() != 0)
    f.destination.OutputBlankLine(f.in);
  else
    common::WaitAnyKey(f.in);
  f.in_report = false;
  SetStep(4640);
  return Next::kSectionMenu;
}

}  // namespace

Next StandingsRequest(Interim& f) {
  SetStep(6000);
  if (!f.standings_computed) ComputeStandings(f);
  return Report(f);
}

}  // namespace interim
