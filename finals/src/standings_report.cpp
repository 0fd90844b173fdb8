// The final standings: their computation under the chosen variant, the report and the
// final-position file.
#include <algorithm>
#include <vector>

#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

constexpr const char* kScratchFile = "CLK";

common::StandingsRules RulesOf(Variant variant) {
  common::StandingsRules rules;
  rules.on_stage = common::ShowStandingsStage;
  if (variant == Variant::kItalianPerformance)
    rules.stages.back() = common::StandingsStage::kPerformance;
  return rules;
}

// The text to the destination without a line end, as the templates' lines go.
void Part(Finals& finals, std::string_view text) { finals.destination.OutputPart(text); }

}  // namespace

void ComputeStandings(Finals& finals) {
  SetStep(6000);
  finals.standings_computed = true;
  ShowWait();
  const common::Section& s = finals.section;
  // The unplayed games count as draws from the records as they stand now.
  finals.adjustments.fill(0);
  if (finals.variant == Variant::kFide)
    for (int i = 1; i <= s.count; ++i)
      finals.adjustments[i] = common::UnplayedAdjustment(s.records[i], s.current_round);
  common::StandingsInput input = common::SectionStandings(s, finals.scores);
  input.adjustments = finals.adjustments;
  input.performances = finals.performances;
  common::ComputeStandings(input, RulesOf(finals.variant), finals.standings);
}

Next FinalStandingsReport(Finals& finals) {
  SetStep(7000);
  const common::Section& s = finals.section;
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  sup::WriteItem("Per avere in classifica anche i valori delle performances, occorre", true);
  sup::WriteItem("lanciare la stampa (anche solo a2 video) di tutte le schede giocatori (999)",
                 true);
  if (!finals.standings_computed) ComputeStandings(finals);
  SetStep(7010);
  sup::ClearScreen();
  const common::Standings& st = finals.standings;
  Output(finals, s.title + std::string(9, ' ') + finals.date_text + "  - TURNI" +
                     sup::NumberText(s.planned_rounds));
  Output(finals, std::string(6, ' ') + "CLASSIFICA" + finals.title_prefix + " FINALE  -  " +
                     finals.config.names[s.index] + " : " + VariantText(finals.variant));
  Output(finals, std::string(12, ' ') + "nome" + std::string(18, ' ') + "ctg.  punti " +
                     st.KindText() + "  ps  id  nv  cc   elo perf");
  Output(finals, std::string(78, '-'));
  SetStep(7020);
  for (int p = 1; p <= s.count; ++p) {
    const int player = st.player[p];
    const std::string& record = s.records[player];
    if (common::IsDummy(record)) continue;  // the places of the others keep counting
    const common::StandingsMarks& marks = st.marks[player];
    const float stage_value = st.LastStageValue(player);
    // The printed tie-break is the Buchholz or Sonneborn-Berger value alone.
    const float tie_break = static_cast<float>(double(st.tie_break[player]) - 0.04);
    Part(finals,
         sup::FormatPicture("###! ###!\\                            \\ ##.# \\\\##.#",
                            {p, "'", player, "-", record,
                             static_cast<float>(finals.scores[player]) / 2, " ", tie_break}));
    Part(finals, sup::FormatPicture("  #.# ! ## ", {static_cast<float>(marks.discarded * 0.5),
                                                    std::string(1, marks.encounter), marks.wins}));
    Part(finals,
         stage_value == 0
             ? std::string(5, ' ')
             : sup::RightPart(std::string(40, ' ') + sup::NumberText(stage_value), 4) + "'");
    Output(finals,
           sup::NumberText(s.national[player]) + sup::NumberText(finals.performances[player]));
  }
  WriteFinalPositions(finals);
  if (finals.destination.number() != 0)
    finals.destination.OutputBlankLine(finals.in);
  else
    common::WaitAnyKey(finals.in);
  // Menu 2 after the standings; after the pre-standings the section menu, their title and
  // standings dropped.
  if (!finals.pre_standings) return Next::kSectionMenuTwo;
  finals.pre_standings = false;
  finals.title_prefix.clear();
  finals.standings_computed = false;
  return Next::kSectionMenu;
}

std::string FinalPositionFileName(std::string_view code, char letter) {
  return common::SectionFileName(code, letter) + "CL";
}

// "CLK" in place order, then the final-position file sorted by player number; each is
// written whole or not at all, and a failure reaches the error trap.
void WriteFinalPositions(Finals& finals) {
  SetStep(7080);
  const common::Standings& st = finals.standings;
  std::vector<std::string> lines;
  for (int p = 1; p <= finals.section.count; ++p)
    lines.push_back(sup::FormatPicture("#### ####", {st.player[p], p}));
  sup::CloseFile(1);  // what an error may have left open under the number
  sup::File scratch(kScratchFile, sup::FileMode::kOutput, 1);
  for (const std::string& line : lines) scratch.WriteText(line, true);
  scratch.Close();
  SetStep(7085);
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return sup::CompareText(a, b) < 0;
  });
  sup::File positions(FinalPositionFileName(finals.code, finals.section.letter),
                      sup::FileMode::kOutput, 1);
  for (const std::string& line : lines) positions.WriteText(line, true);
  positions.Close();
}

Next ChooseStandingsVariant(Finals& finals) {
  SetStep(6800);
  sup::ClearScreen();
  sup::MoveCursor(3, 5);
  sup::WriteItem("CONFIGURA SPAREGGIO BUCHOLZ");
  sup::MoveCursor(10, 10);
  sup::WriteItem("VARIANTE ITALIANA  . . . 1   (cut 1  ps id nv cfrclas)");
  sup::MoveCursor(12, 10);
  sup::WriteItem("VARIANTE ITALIANA  . . . 2   (cut 1  ps id nv perform)");
  sup::MoveCursor(14, 10);
  sup::WriteItem("VARIANTE FIDE      . . . 3 (vale patta quando forfait)");
  finals.variant = Variant::kItalianComparison;
  finals.standings_computed = false;
  finals.adjustments.fill(0);
  const std::string key = common::GetMenuKey(finals.in);
  if (key == "2") {
    finals.variant = Variant::kItalianPerformance;
  } else if (key != "1") {
    // Any other key: the FIDE variant (its adjustment is made with each computation).
    finals.variant = Variant::kFide;
  }
  return Next::kSectionMenuTwo;
}

}  // namespace finals
