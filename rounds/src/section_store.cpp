// The open section: its load, the state derived from its records, its two saved forms, the
// previous-pairing file and the withdrawals waiting for the next pairing.
#include <algorithm>

#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// ROUNDS works on the rounds before the last, its pairing list kept; the header is read at
// steps 100 to 110.
constexpr common::SectionLoadRules kInPlay{.round = common::SectionLoadRules::Round::kBeforeTheLast,
                                           .each_player_once = true,
                                           .open_step = 100,
                                           .header_step = 100};

void WriteSection(const Rounds& rounds, SaveForm form) {
  if (form == SaveForm::kFull) {
    SetStep(3300);
    common::WriteSectionFile(rounds.code, rounds.section, common::SectionFileForm::kFull);
    SetStep(3310);
    return;
  }
  SetStep(3320);
  // The dummies stand last; in the round-0 form they are dropped, so that none of them
  // becomes a registered player when round 1 is made again.
  common::Section heads = rounds.section;
  while (heads.count > 0 && common::IsDummy(heads.records[heads.count])) --heads.count;
  common::WriteSectionFile(rounds.code, heads, common::SectionFileForm::kRecordHeads);
  SetStep(3330);
}

// Step 3490: the withdrawals and returns typed since the records' last round, when CODE.SRT
// holds them for this round. The start player stays the records': the pairing list's tail is
// theirs, and a change typed in menu 2 leaves the start of the pairing as it was.
void TakeHeldWithdrawals(Rounds& rounds) {
  SetStep(3490);
  rounds.withdrawals_file_stale = false;
  rounds.withdrawals_refused = false;
  PlayerString held;
  switch (common::ReadWithdrawals(rounds.code, rounds.section, held)) {
    case common::WithdrawalsFound::kNone: return;
    case common::WithdrawalsFound::kThisRound:
      rounds.withdrawn_players = held;
      rounds.withdrawn_count = static_cast<int>(held.size());
      return;
    case common::WithdrawalsFound::kNotThisSection:
      rounds.withdrawals_refused = true;
      [[fallthrough]];
    case common::WithdrawalsFound::kOtherRound: rounds.withdrawals_file_stale = true; return;
  }
}

}  // namespace

bool LoadSection(Rounds& rounds, char letter) {
  SetStep(3400);
  if (common::LoadSectionFile(rounds.code, rounds.config, letter, rounds.section, kInPlay) !=
      common::SectionLoad::kLoaded)
    return false;
  rounds.pairing_system = common::SystemOf(rounds.section.title);
  rounds.system_name = SystemName(rounds.pairing_system);
  RebuildSectionState(rounds);
  TakeHeldWithdrawals(rounds);
  return true;
}

PlayerString RecordedWithdrawals(const common::Section& s) {
  PlayerString withdrawn;
  for (int k = s.count; k >= 1; --k) {
    int p = s.pairing[k];
    if (common::IsWithdrawn(s.records[p])) withdrawn.insert(withdrawn.begin(), PlayerChar(p));
  }
  return withdrawn;
}

int DeriveFromRecords(const common::Section& s, SectionState& state) {
  SetStep(3437);
  const int n = s.count;
  state.record_length = common::RecordLength(s.current_round);
  int adjourned = 0;
  for (int p = 1; p <= n; ++p) {
    int score = 0;
    for (int round = 1; round <= s.current_round; ++round) {
      const char result = common::RecordView(s.records[p]).Stored(round).Result(' ');
      if (result == 'S') {
        ++adjourned;
        score += state.AdjournedPoints();
      } else {
        score += common::ResultHalfPoints(result);
      }
    }
    state.scores[p] = score;
  }

  SetStep(3450);
  state.withdrawn_players = RecordedWithdrawals(s);
  state.withdrawn_count = static_cast<int>(state.withdrawn_players.size());

  SetStep(3460);
  // With every player withdrawn there is no start player; the section still opens, so that
  // players can be readmitted.
  const int active = n - state.withdrawn_count;
  int start = active + active % 2 - 1;
  state.start_player = start >= 1 ? s.pairing[start] : 0;
  return static_cast<int>(sup::RoundToInteger(adjourned * 0.5));
}

void ReadListRatings(Rounds& rounds) {
  common::Section& s = rounds.section;
  const int n = s.count;
  // ROUNDS never changes ratings: the national ones are kept as the file writes them, for the
  // lists; a section may have no international rating file.
  common::ReadNationalTexts(rounds.code, s, {.open_step = 3470, .must_exist = true},
                            rounds.list_ratings);
  SetStep(3480);
  for (int p = 1; p <= n; ++p) s.international[p].clear();
  common::ReadInternationalRatings(rounds.code, s, {.open_step = 3480});
  for (int p = 1; p <= n; ++p)
    if (sup::TextNumber(rounds.list_ratings[p]) == 0)
      rounds.list_ratings[p] = s.international[p] + "f";
  SetStep(3487);
}

void RebuildSectionState(Rounds& rounds) {
  rounds.adjourned_count = DeriveFromRecords(rounds.section, rounds);
  ReadListRatings(rounds);
}

void SaveSection(Rounds& rounds, SaveForm form) {
  if (!rounds.withdrawals_file_stale) {
    WriteSection(rounds, form);
    return;
  }
  sup::FileSet files;
  WriteSection(rounds, form);
  sup::RemoveFile(common::WithdrawalsFileName(rounds.code, rounds.section.letter));
  files.Commit();
  rounds.withdrawals_file_stale = false;
}

void SaveWithdrawals(Rounds& rounds) {
  const bool held = rounds.withdrawn_players != RecordedWithdrawals(rounds.section);
  sup::FileSet files;
  WriteSection(rounds, SaveForm::kFull);
  SetStep(3312);
  if (held)
    common::WriteWithdrawals(rounds.code, rounds.section, rounds.withdrawn_players);
  else
    sup::RemoveFile(common::WithdrawalsFileName(rounds.code, rounds.section.letter));
  files.Commit();
  rounds.withdrawals_file_stale = false;
}

void TakePreviousPairing(Rounds& rounds) {
  rounds.previous_pairing = rounds.section.pairing;
  rounds.previous_pairing_taken = true;
}

void WriteTakenPairing(Rounds& rounds) {
  if (!rounds.previous_pairing_taken) return;
  common::Section previous;
  previous.letter = rounds.section.letter;
  previous.count = rounds.section.count;
  previous.pairing = rounds.previous_pairing;
  common::WritePreviousPairing(rounds.code, previous);
  rounds.previous_pairing_taken = false;
}

void SaveConfirmedRound(Rounds& rounds) {
  sup::FileSet files;
  WriteTakenPairing(rounds);
  // The records now carry the withdrawals.
  ReleaseWithdrawals(rounds);
  SaveSection(rounds);
  files.Commit();
}

}  // namespace rounds
