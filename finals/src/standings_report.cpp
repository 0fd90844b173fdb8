// The final standings: their computation under the chosen variant, the report and the
// final-position file.
#include <algorithm>
#include <vector>

#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

constexpr const char* kScratchFile = "CLK";

common::StandingsRules RulesOf(Variant variant) {
  common::StandingsRules rules;
  if (variant == Variant::kItalianPerformance)
    rules.stages.back() = common::StandingsStage::kPerformance;
  return rules;
}

// The player's stage marks as the report columns read them.
struct Marks {
  std::string mark = " ";
  int discarded = 0;
  int wins = 0;
};
Marks ReadMarks(const std::string& marks) {
  Marks m;
  if (!marks.empty()) m.mark = marks.substr(0, 1);
  m.discarded = static_cast<int>(sup::TextNumber(sup::MidPart(marks, 2, 2)));
  m.wins = static_cast<int>(sup::TextNumber(sup::MidPart(marks, 4, 2)));
  return m;
}

// The text to the destination without a line end, as the templates' lines go.
void Part(Finals& f, std::string_view text) { f.destination.OutputPart(text); }

}  // namespace

void ComputeStandings(Finals& f) {
  SetStep(6000);
  f.standings_computed = true;
  ShowWait();
  const common::Section& s = f.section;
  // The unplayed games count as draws from the records as they stand now.
  f.adjustments.fill(0);
  if (f.variant == Variant::kFide)
    for (int i = 1; i <= s.count; ++i)
      f.adjustments[i] = common::UnplayedAdjustment(s.records[i], s.current_round);
  common::StandingsInput input = common::SectionStandings(s, f.scores);
  input.adjustments = f.adjustments;
  input.performances = f.performances;
  common::ComputeStandings(input, RulesOf(f.variant), f.standings);
}

Next FinalStandingsReport(Finals& f) {
  SetStep(7000);
  const common::Section& s = f.section;
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  sup::WriteItem("Per avere in classifica anche i valori delle performances, occorre", true);
  sup::WriteItem("lanciare la stampa (anche solo a2 video) di tutte le schede giocatori (999)",
                 true);
  if (!f.standings_computed) ComputeStandings(f);
  SetStep(7010);
  sup::ClearScreen();
  const common::Standings& st = f.standings;
  Output(f, s.title + std::string(9, ' ') + f.date_text + "  - TURNI" +
                sup::NumberText(s.planned_rounds));
  Output(f, std::string(6, ' ') + "CLASSIFICA" + f.title_prefix + " FINALE  -  " +
                f.config.names[s.index] + " : " + VariantText(f.variant));
  Output(f, std::string(12, ' ') + "nome" + std::string(18, ' ') + "ctg.  punti " + st.KindText() +
                "  ps  id  nv  cc   elo perf");
  Output(f, std::string(78, '-'));
  SetStep(7020);
  for (int p = 1; p <= s.count; ++p) {
    const int player = st.player[p];
    const std::string& record = s.records[player];
    if (common::IsDummy(record)) continue;  // the places of the others keep counting
    Marks marks = ReadMarks(st.marks[player]);
    const float stage_value = st.LastStageValue(player);
    // The printed tie-break is the Buchholz or Sonneborn-Berger value alone.
    const float tie_break = static_cast<float>(double(st.tie_break[player]) - 0.04);
    Part(f, sup::FormatPicture("###! ###!\\                            \\ ##.# \\\\##.#",
                               {p, "'", player, "-", record,
                                static_cast<float>(f.scores[player]) / 2, " ", tie_break}));
    Part(f, sup::FormatPicture("  #.# ! ## ", {static_cast<float>(marks.discarded * 0.5),
                                               marks.mark, marks.wins}));
    Part(f, stage_value == 0
                ? std::string(5, ' ')
                : sup::RightPart(std::string(40, ' ') + sup::NumberText(stage_value), 4) + "'");
    Output(f, sup::NumberText(s.national[player]) + sup::NumberText(f.performances[player]));
  }
  WriteFinalPositions(f);
  if (f.destination.number() != 0)
    f.destination.OutputBlankLine(f.in);
  else
    common::WaitAnyKey(f.in);
  // AfterStandingsReport.
  if (!f.pre_standings) return Next::kMenu2;
  f.pre_standings = false;
  f.title_prefix.clear();
  f.standings_computed = false;
  return Next::kSectionMenu;
}

std::string FinalPositionFileName(std::string_view code, char letter) {
  return common::SectionFileName(code, letter) + "CL";
}

// "CLK" in place order, then the final-position file sorted by player number; each is
// written whole or not at all, and a failure reaches the error trap.
void WriteFinalPositions(Finals& f) {
  SetStep(7080);
  const common::Standings& st = f.standings;
  std::vector<std::string> lines;
  for (int p = 1; p <= f.section.count; ++p)
    lines.push_back(sup::FormatPicture("#### ####", {st.player[p], p}));
  sup::CloseFile(1);  // what an error may have left open under the number
  sup::File scratch(kScratchFile, sup::FileMode::kOutput, 1);
  for (const std::string& line : lines) scratch.WriteText(line, true);
  scratch.Close();
  SetStep(7085);
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return sup::CompareText(a, b) < 0;
  });
  sup::File positions(FinalPositionFileName(f.code, f.section.letter), sup::FileMode::kOutput, 1);
  for (const std::string& line : lines) positions.WriteText(line, true);
  positions.Close();
}

Next ChooseStandingsVariant(Finals& f) {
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
  f.variant = Variant::kItalianComparison;
  f.standings_computed = false;
  f.adjustments.fill(0);
  const std::string key = common::GetMenuKey(f.in);
  if (key == "2") {
    f.variant = Variant::kItalianPerformance;
  } else if (key != "1") {
    // Any other key: the FIDE variant (its adjustment is made with each computation).
    f.variant = Variant::kFide;
  }
  return Next::kMenu2;
}

}  // namespace finals
