/*
 * Prints the pairings with ratings in two layouts: one with the results entered so far, the other
 * for boards still in play. Both walk the pairing list two entries at a time and format each board
 * through the same lookups, which replace an entry or player number out of range by 0 and the
 * empty record, so a damaged list still prints.
 */
#include "common/print/rated_pairings.h"

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

constexpr const char* kBoardWithResult =
    "###! \\                          \\ \\   \\ ! \\                          \\ \\   \\";
// Its last one-character field is never reached: the values end before it.
constexpr const char* kBoardInPlay =
    "##! \\                          \\ \\  \\ !\\                          \\ \\  \\ !";

// Only the position is checked. The player number it yields may still be out of range, so it has
// to go through Record and the rating lookups, which check it again.
int Entry(const Section& s, int k) { return k >= 1 && k <= s.count ? s.pairing[k] : 0; }

const std::string& Record(const Section& s, int p) {
  return p >= 1 && p <= s.count ? s.records[p] : s.records[0];
}

}  // namespace

void PrintPairingsWithResults(const PrintDestination& out, InputState& in, const Section& s,
                              const RatedPairingsSource& source) {
  auto rating = [&](int p) {
    return p >= 1 && p <= s.count && source.rating_texts ? (*source.rating_texts)[p]
                                                         : std::string();
  };
  out.OutputLine("  TORNEO " + std::string(source.section_name));
  out.OutputLine(std::string(16, ' ') + " - TURNO" + sup::NumberText(s.current_round) + "-");
  out.OutputLine(kRule78);
  BoardResultRules rules;
  rules.adjourned_points = source.adjourned_points;
  // Covers every full pair of the section, not just the active players. Board i takes entries 2i -
  // 1 and 2i, so with an odd count the last entry is left out.
  for (int i = 1; i <= s.count / 2; ++i) {
    const int first = Entry(s, 2 * i - 1), second = Entry(s, 2 * i);
    const std::string& a = Record(s, first);
    const std::string& b = Record(s, second);
    out.OutputPart(
        sup::FormatPicture(kBoardWithResult, {i, "'", a, rating(first), "-", b, rating(second)}));
    // The first player's record decides for the whole board whether a result exists. Either branch
    // ends the line opened by OutputPart above; without a result it ends empty.
    if (!RecordView(a).HasResult(s.current_round)) {
      out.OutputBlankLine(in);
    } else {
      out.OutputLine(" " + BoardResultText(a, b, 0, rules).text);
    }
  }
  out.OutputLine(kRule78);
  out.OutputLine(source.credit);
  if (out.number() == 0) WaitAnyKey(in);
}

void PrintPairingsInPlay(const PrintDestination& out, InputState& in, const Section& s,
                         const RatedPairingsSource& source) {
  out.OutputLine(std::string(6, ' ') + std::string(source.section_name) + std::string(5, ' ') +
                     "TURNO" + sup::NumberText(s.current_round),
                 in);
  out.OutputLine(kRule78, in);
  auto rating = [&](int p) -> std::string {
    // Sections after the second show a blank where the rating would be.
    if (s.index > 2) return " ";
    const int value = p >= 1 && p <= s.count && source.ratings ? (*source.ratings)[p] : 0;
    std::string text = sup::NumberText(value);
    // A number that is not negative starts with a blank in the place of the sign. Dropping it lets
    // 1850 fill the four-column field exactly, where otherwise its last digit would be lost.
    return value >= 0 ? text.substr(1) : text;
  };
  for (int i = 2; i <= source.active_count; i += 2) {
    const int white = Entry(s, i - 1), black = Entry(s, i);
    out.OutputLine(sup::FormatPicture(kBoardInPlay, {i / 2, "'", Record(s, white), rating(white),
                                                     "-", Record(s, black), rating(black)}));
  }
  out.OutputLine(kRule78, in);
  if (out.number() == 0) WaitAnyKey(in);
}

}  // namespace common
