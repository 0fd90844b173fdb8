// The rating cards: every round of a player with the expected score, the national rating
// change at the foot and the performance, which the standings' performance variant reads.
#include "cards_state.h"
#include "common/rating/rating.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "support/support.h"

namespace finals {

namespace {

// Prints rating cards for the two players of a board or for the whole section, and leaves each
// performance in finals.performances for ComputeStandings. PairSheetMenu picks between these cards
// and the plain sheets; both paths ask through AskPlayerOrAll and find the pair through BoardOf.
// The cards must therefore be produced before the standings that are to use their performances.
constexpr const char* kRoundLine = "## \\             \\ #### ####  #.##  #.#";
// Spaced so that the expected and scored totals fall under the last two columns of kRoundLine;
// both pictures are 39 columns wide, and a change to one has to be matched in the other.
constexpr const char* kFooter = "\\         \\+####         \\  \\ #.##  #.#";

}  // namespace

// The player's number is searched as a single byte in the pairing text, where each board takes two
// neighbouring entries. Positions 1 and 2 give board 1, positions 3 and 4 give board 2.
int BoardOf(const Finals& finals, int player) {
  const long long p = sup::FindText(finals.pairing_text, std::string(1, static_cast<char>(player)));
  return static_cast<int>((p + 1) / 2);
}

Next PairSheetMenu(Finals& finals) {
  sup::ClearScreen();
  sup::MoveCursor(5, 25);
  sup::WriteItem("SCHEDE COPPIA GIOCATORI", true);
  sup::WriteItem(common::kRule78, true);
  sup::MoveCursor(10, 18);
  sup::WriteItem("SCHEDA CON VARIAZIONI ELO (+performance)  . 1", true);
  sup::MoveCursor(12, 18);
  sup::WriteItem("SCHEDA SENZA VARIAZIONI ELO . . . . . . . . 2", true);
  // Other keys are ignored and the menu stays as drawn; the chosen screen's return value passes
  // straight to the caller.
  for (;;) {
    const std::string key = common::GetMenuKey(finals.in);
    if (key == "1") return PairRatingCards(finals);
    if (key == "2") return PlainPairSheets(finals);
  }
}

// An empty answer means leave and is passed up as it is; a nonzero one is the player. For 0 the
// number typed decides: 999 becomes kEveryRecord, and anything else clears the screen and asks
// again.
std::optional<int> AskPlayerOrAll(Finals& finals, int column, const char* hint) {
  for (;;) {
    sup::ClearScreen();
    sup::MoveCursor(5, column);
    sup::WriteItem(hint, true);
    sup::WriteItem("", true);
    const std::optional<int> player = common::AskPlayer(finals.in, finals.section, kFindRules);
    if (!player || *player != 0) return player;
    if (finals.in.number == 999) return kEveryRecord;
  }
}

Next PairRatingCards(Finals& finals) {
  for (;;) {
    const std::optional<int> answer = AskPlayerOrAll(
        finals, 1, "Se scrivi 999 stampa tutti i cartellini ELO e calcola performance");
    if (!answer) return Next::kSectionMenu;
    if (*answer == kEveryRecord) {
      // Going through every record fills the performances of the whole section in one pass; the
      // question then returns, so leaving takes an empty answer.
      for (int i = 1; i <= finals.section.count; ++i) {
        RatingCard(finals, i);
        finals.destination.OutputBlankLine(finals.in);
      }
      continue;
    }
    int white = 0, black = 0;
    common::BoardPlayers(finals.section, BoardOf(finals, *answer), &white, &black);
    for (int player : {white, black}) {
      if (player < 1 || player > finals.section.count) continue;  // a list that names no record
      RatingCard(finals, player);
      finals.destination.OutputBlankLine(finals.in);
      // RatingCard starts by clearing the screen, so without this wait White's card would vanish
      // as Black's is drawn.
      if (finals.destination.number() == 0) common::WaitAnyKey(finals.in);
    }
    return Next::kSectionMenu;
  }
}

// The rating change and performance come ready from RatingChange; the loop over RatedRounds only
// lays out the rounds and sums the expected scores for the foot.
void RatingCard(Finals& finals, int i) {
  const common::Section& s = finals.section;
  const common::RatingOutcome outcome = common::RatingChange(s, i, finals.scores[i]);
  sup::WriteItem(sup::NumberText(outcome.new_rating) + " ");
  sup::ClearScreen();
  const common::PrintDestination& out = finals.destination;
  const std::string& record = s.records[i];
  const int own = s.national[i];
  Output(finals, " - " + s.title + "- " + finals.date_text);
  Output(finals, "n'" + sup::NumberText(i) + " - " +
                     sup::LeftPart(common::RecordView(record).Name(), 15) + " - K" +
                     sup::NumberText(s.k_factor[i]) + "- E" + sup::NumberText(own));
  sup::ConsoleWrite(std::string(39, '-'), true);
  Output(finals, "tur - avversario   elo - diff-p.a.- ris");
  // Kept as whole hundredths so that no rounding builds up: 64 and 50 add to 114, divided only
  // when printed, as 1.14.
  int expected_hundredths = 0;
  for (const common::RatedRound& round : common::RatedRounds(s, i)) {
    const std::string name =
        sup::LeftPart(common::RecordView(s.records[round.opponent]).Name(), 15);
    // An uncounted round shows just its number and the opponent's name, and adds nothing to the
    // expected total.
    if (!round.counted) {
      out.OutputLine(sup::FormatPicture(kRoundLine, {round.round, name}));
      continue;
    }
    const int theirs = s.national[round.opponent];
    // Against an unrated opponent no difference is computed: the column shows 0.
    int difference = 0;
    // Returns hundredths of a point and fills difference through the pointer, so it must run
    // before the line is formatted.
    const int expected = common::ExpectedScore(own, theirs, &difference);
    out.OutputPart(
        sup::FormatPicture(kRoundLine, {round.round, name, theirs, difference, expected / 100.0f,
                                        common::ResultHalfPoints(round.result) * 0.5f}));
    out.OutputBlankLine(finals.in);
    expected_hundredths += expected;
  }
  out.OutputBlankLine(finals.in);
  // The change is the new rating less the player's own: 1500 becoming 1512 prints +12. Points are
  // held as half points, so 7 prints as 3.5.
  out.OutputPart(sup::FormatPicture(
      kFooter, {"variazione:", outcome.new_rating - own, "tot.", expected_hundredths / 100.0f,
                outcome.rated_half_points * 0.5f}));
  out.OutputBlankLine(finals.in);
  // Stored whatever the number of rated rounds, while the line below is shown only when there were
  // some. LoadSection resets the array to 0.
  finals.performances[i] = static_cast<float>(outcome.performance);
  // A player who met no rated opponent has no performance, as one without a counted round.
  if (outcome.performance_rounds > 0)
    sup::ConsoleWrite("Performance = " + sup::NumberText(outcome.performance) + " ", true);
}

}  // namespace finals
