// The open section: its load, the state derived from its records, its two saved forms and the
// previous-pairing file.
#include <algorithm>

#include "common/rating_files.h"
#include "common/section_file.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// ROUNDS works on the rounds before the last; the header is read at steps 100 to 110.
constexpr common::InPlayRules kInPlay{common::InPlayRules::Round::kBeforeTheLast, 100, true};

}  // namespace

bool LoadSection(Rounds& r, char letter) {
  SetStep(3400);
  if (!common::LoadSectionInPlay(r.code, r.config, letter, r.section, kInPlay)) return false;
  r.pairing_system = common::SystemOf(r.section.title);
  r.system_name = SystemName(r.pairing_system);
  RebuildSectionState(r);
  return true;
}

void RebuildSectionState(Rounds& r) {
  SetStep(3437);
  common::Section& s = r.section;
  const int n = s.count;
  r.record_length = common::RecordLength(s.current_round);
  int adjourned = 0;
  for (int p = 1; p <= n; ++p) {
    int score = 0;
    for (int round = 1; round <= s.current_round; ++round) {
      const char result = common::RecordView(s.records[p]).Stored(round).Result(' ');
      if (result == 'S') {
        ++adjourned;
        score += r.AdjournedPoints();
      } else {
        score += common::ResultHalfPoints(result);
      }
    }
    r.scores[p] = score;
  }
  r.adjourned_count = static_cast<int>(sup::RoundToInteger(adjourned * 0.5));

  SetStep(3450);
  r.withdrawn.clear();
  for (int k = n; k >= 1; --k) {
    int p = s.pairing[k];
    const std::string& record = s.records[p];
    if (common::IsWithdrawn(record)) r.withdrawn.insert(r.withdrawn.begin(), PlayerChar(p));
  }
  r.withdrawn_count = static_cast<int>(r.withdrawn.size());

  SetStep(3460);
  // With every player withdrawn there is no start player; the section still opens, so that
  // players can be readmitted.
  const int active = r.ActiveCount();
  int start = active + active % 2 - 1;
  r.start_player = start >= 1 ? s.pairing[start] : 0;

  // ROUNDS never changes ratings: the national ones are kept as the file writes them, for the
  // lists; a section may have no international rating file.
  common::ReadNationalTexts(r.code, s, {.open_step = 3470, .must_exist = true}, r.list_ratings);
  SetStep(3480);
  for (int p = 1; p <= n; ++p) s.international[p].clear();
  common::ReadInternationalRatings(r.code, s, {.open_step = 3480});
  for (int p = 1; p <= n; ++p)
    if (sup::TextNumber(r.list_ratings[p]) == 0) r.list_ratings[p] = s.international[p] + "f";
  SetStep(3487);
}

void SaveSection(const Rounds& r, SaveForm form) {
  if (form == SaveForm::kFull) {
    SetStep(3300);
    common::WriteSectionFile(r.code, r.section, common::SectionFileForm::kFull);
    SetStep(3310);
    return;
  }
  SetStep(3320);
  // The dummies stand last; in the round-0 form they are dropped, so that none of them
  // becomes a registered player when round 1 is made again.
  common::Section heads = r.section;
  while (heads.count > 0 && common::IsDummy(heads.records[heads.count])) --heads.count;
  common::WriteSectionFile(r.code, heads, common::SectionFileForm::kRecordHeads);
  SetStep(3330);
}

std::string PreviousPairingFileName(std::string_view code, char letter) {
  return common::PreviousPairingFileName(code, letter);
}

void WritePreviousPairing(Rounds& r) {
  r.previous_pairing = r.section.pairing;
  r.previous_pairing_taken = true;
}

void WriteTakenPairing(Rounds& r) {
  if (!r.previous_pairing_taken) return;
  common::Section previous;
  previous.letter = r.section.letter;
  previous.count = r.section.count;
  previous.pairing = r.previous_pairing;
  common::WritePreviousPairing(r.code, previous);
  r.previous_pairing_taken = false;
}

void SaveConfirmedRound(Rounds& r) {
  sup::FileSet files;
  WriteTakenPairing(r);
  SaveSection(r);
  files.Commit();
}

}  // namespace rounds
