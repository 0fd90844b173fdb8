// The section and its rating files: the load at a section choice, the national rating file's
// save, and the two screens that set national ratings and K by hand.
#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

// Steps 3500 to 3535. A missing national rating file is written anew with every player
// unrated; the member codes and international ratings are read all the same, so that a
// later save of the member codes cannot wipe the file that holds them.
void LoadRatings(Natrate& natrate) {
  common::Section& s = natrate.section;
  const int count = s.count;
  for (int i = 0; i <= kMaxPlayers; ++i) {
    s.national[i] = s.k_factor[i] = 0;
    s.international[i].clear();
  }
  if (!common::ReadNationalRatings(natrate.code, s, {.open_step = 3500, .read_step = 3505})) {
    SetStep(3990);
    SaveRatings(natrate);
  }
  SetStep(3511);
  common::ReadMemberCodes(natrate.code, s, natrate.table.member_codes, /*number=*/1);
  if (!common::ReadInternationalRatings(natrate.code, s,
                                        {.open_step = 3530, .read_step = 3532, .close_step = 3535}))
    return;
  // The international rating stands for the national one.
  for (int i = 1; i <= count; ++i) {
    const int rating = common::RatingOfText(s.international[i]);
    if (rating > 0) s.national[i] = rating;
  }
}

// The answer read as a rating or K: digits only (leading blanks allowed), at most `highest`;
// -1 for anything else.
int TypedNumber(std::string_view answer, int highest) {
  size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  int value = 0;
  for (char c : answer.substr(first)) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > highest) return -1;
  }
  return value;
}

// Edits a number field at the cursor starting from `shown`; a typed value that is not a
// whole number from 0 to `highest` beeps and the field starts again from `shown`. Returns
// the value, or -1 for an empty answer.
int EditNumber(Natrate& natrate, const std::string& shown, int length, int highest) {
  const std::string typed = common::EditUntilAccepted(
      natrate.in, length, shown, {},
      [highest](std::string_view text) { return text.empty() || TypedNumber(text, highest) >= 0; });
  return typed.empty() ? -1 : TypedNumber(typed, highest);
}

constexpr int kHighestRating = 9999;
constexpr int kHighestK = 99;

}  // namespace

// Steps 3400 to 3420, then the completed round and the rating files.
void LoadSection(Natrate& natrate, char letter) {
  common::Section& s = natrate.section;
  common::LoadRatedSection(natrate.code, natrate.config, letter, s, natrate.table.scores);
  natrate.completed_round = s.current_round;
  for (int i = 1; i <= s.count; ++i)
    if (!common::RecordView(s.records[i]).HasResult(s.current_round))
      natrate.completed_round = s.current_round - 1;
  LoadRatings(natrate);
}

// Writes the national ratings back (step 4000).
void SaveRatings(Natrate& natrate) {
  common::WriteNationalRatings(natrate.code, natrate.section, 4000, 4010);
}

// Steps 1000 to 1060: player after player until an empty rating.
Next EnterInitialRatings(Natrate& natrate) {
  common::Section& s = natrate.section;
  SetStep(1000);
  sup::ClearScreen();
  common::WriteAt(2, 15, "IMMISSIONE ELO ITALIA E KAPPA PRE-TORNEO", true);
  common::EndLine();
  // A hang-up saves the answers given, as the empty rating does.
  sup::OnLeave leave([&natrate] { SaveRatings(natrate); });
  for (int i = 1; i <= s.count; ++i) {
    SetStep(1010);
    common::WriteTextItem(common::RecordView(s.records[i]).Head());
    sup::WriteItem(" - Elo a inizio Torneo:  ");
    const int rating = EditNumber(natrate, "", 4, kHighestRating);
    if (rating < 0) break;
    s.national[i] = rating;
    sup::WriteItem("       K = ");
    // Unlike the correction, an emptied K is no K.
    s.k_factor[i] = std::max(EditNumber(natrate, "30", 2, kHighestK), 0);
    // On disk as soon as its K is in: a crash loses at most the player being typed.
    SaveRatings(natrate);
    common::EndLine();
  }
  SaveRatings(natrate);
  return Next::kRatingMenu;
}

// Steps 2000 to 2060: player after player until an empty answer to the player question; an
// emptied field keeps the value it showed. A hang-up saves what was taken, as the empty answer
// does.
Next CorrectRatings(Natrate& natrate) {
  common::Section& s = natrate.section;
  sup::OnLeave leave([&natrate] { SaveRatings(natrate); });
  for (;;) {
    SetStep(2000);
    common::ShowTitleAndRule(15, "CONTROLLO ELO INIZIALE E COEFFIC. K");
    const std::optional<int> player = common::AskPlayer(natrate.in, natrate.section, kFindRules);
    if (!player) break;
    const int p = *player;
    SetStep(2010);
    sup::MoveCursor(sup::CursorRow(), 36);
    sup::WriteItem("ELO INIZIALE :   ");
    std::string shown = sup::NumberText(s.national[p]);
    shown.insert(0, 30, ' ');
    shown = shown.substr(shown.size() - 4);
    const int rating = EditNumber(natrate, shown, 4, kHighestRating);
    if (rating >= 0) s.national[p] = rating;
    SetStep(2020);
    sup::WriteItem("    K: ");
    std::string k_shown = sup::NumberText(s.k_factor[p]);
    if (k_shown[0] == ' ') k_shown.erase(0, 1);
    const int k = EditNumber(natrate, k_shown, 2, kHighestK);
    if (k >= 0) s.k_factor[p] = k;
    // On disk at once, as in the initial entry.
    SaveRatings(natrate);
  }
  SaveRatings(natrate);
  return Next::kRatingMenu;
}

}  // namespace natrate
