// The final standings: their computation under the chosen variant, the report and the
// final-position file.
#include <algorithm>
#include <vector>

#include "common/print/standings_page.h"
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
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  sup::WriteItem("Per avere in classifica anche i valori delle performances, occorre", true);
  sup::WriteItem("lanciare la stampa (anche solo a2 video) di tutte le schede giocatori (999)",
                 true);
  if (!finals.standings_computed) ComputeStandings(finals);
  const common::Section& s = finals.section;
  common::PrintStandings(
      finals, {.caption = finals.title_prefix + " FINALE  -  " + finals.config.names[s.index] +
                          " : " + VariantText(finals.variant),
               .tie_break_picture = "##.#",
               .performances = finals.performances,
               .heading_step = 7010,
               .rows_step = 7020,
               .after_rows = [&finals] { WriteFinalPositions(finals); }});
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
