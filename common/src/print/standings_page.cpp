/*
 * Prints the standings table, one row per place, after clearing the screen whatever the
 * destination. The places come from the computed standings, names and points from the section and
 * the frame, while the page supplies the caption, tie-break picture, optional callbacks and step
 * numbers. Each row is built from parts and ended by a line that can page the screen.
 */
#include "common/print/standings_page.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

void StepUnlessZero(int step) {
  // Zero means the step set earlier stays in force.
  if (step != 0) sup::SetStep(step);
}

}  // namespace

void PrintStandings(StandingsFrame& frame, const StandingsPage& page) {
  sup::SetStep(page.heading_step);
  sup::ClearScreen();
  const Section& s = frame.section;
  const Standings& st = frame.standings;
  const PrintDestination& out = frame.destination;
  auto line = [&out, &frame](std::string_view text) { out.OutputLine(text, frame.in); };
  line(s.title + std::string(9, ' ') + frame.date_text + "  - TURNI" +
       sup::NumberText(s.planned_rounds));
  line(std::string(6, ' ') + "CLASSIFICA" + page.caption);
  StepUnlessZero(page.columns_step);
  line(std::string(12, ' ') + "nome" + std::string(18, ' ') + "ctg.  punti " + st.KindText() +
       "  ps  id  nv  cc   elo perf");
  StepUnlessZero(page.rule_step);
  line(std::string(78, '-'));
  StepUnlessZero(page.rows_step);
  const std::string picture =
      std::string("###! ###!\\                            \\ ##.# \\\\") + page.tie_break_picture;
  for (int p = 1; p <= s.count; ++p) {
    const int player = st.player[p];
    // Called before the dummy is skipped, so the callback sees every place, including those that
    // print no row.
    if (page.on_row) page.on_row(p, player);
    const std::string& record = s.records[player];
    if (IsDummy(record)) continue;  // the places of the others keep counting
    const StandingsMarks& marks = st.marks[player];
    // The comparison's place or the performance: a whole number prints without its point.
    const float stage_value = st.LastStageValue(player);
    // The printed tie-break is the Buchholz or Sonneborn-Berger value alone, without the
    // stages' fractions.
    const float tie_break = static_cast<float>(double(st.tie_break[player]) - 0.04);
    out.OutputPart(sup::FormatPicture(
        picture, {p, "'", player, "-", record, static_cast<float>(frame.scores[player]) / 2, " ",
                  tie_break}));
    out.OutputPart(sup::FormatPicture(
        "  #.# ! ## ",
        {static_cast<float>(marks.discarded * 0.5), std::string(1, marks.encounter), marks.wins}));
    // Both forms take five columns, which keeps the rating and performance aligned: a value of 12
    // prints as two blanks, 12 and the mark, and 0 leaves the place blank.
    out.OutputPart(stage_value == 0
                       ? std::string(5, ' ')
                       : sup::RightPart(std::string(40, ' ') + sup::NumberText(stage_value), 4) +
                             "'");
    // The list of performances may be empty or short; a player beyond its end gets 0.
    const float performance =
        static_cast<size_t>(player) < page.performances.size() ? page.performances[player] : 0;
    line(sup::NumberText(s.national[player]) + sup::NumberText(performance));
  }
  if (page.after_rows) page.after_rows();
  StepUnlessZero(page.end_step);
  if (out.number() != 0)
    out.OutputBlankLine(frame.in);
  else
    WaitAnyKey(frame.in);
}

}  // namespace common
