// A section loaded into LEDGER: its file, its rating files, its member codes and the opening of
// a chosen section with its administration records.
#include "common/files/member_codes.h"
#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "state.h"
#include "support/support.h"

namespace ledger {

namespace {

using sup::SetStep;

// An international rating stands for the national one from 1200 on, compared by value: a
// text such as "999" or "12" is no rating above the threshold.
constexpr int kLowestInternational = 1200;

}  // namespace

// Steps 3400 to 3455. A section named "--" is read like any other; a last dummy is kept.
void LoadSection(Ledger& ledger, char letter) {
  LoadedSection& l = ledger.last_read;
  common::Section& s = l.section;
  // A missing result counts nothing; an adjourned game counts 2 half points.
  common::LoadRatedSection(ledger.code, ledger.config, letter, s, l.scores);
  SetStep(3450);
  l.record_length = common::RecordLength(s.current_round);
}

// The players' ratings and member codes, and the administration file opened (steps 3490 to 3537).
void LoadRatings(Ledger& ledger) {
  LoadedSection& l = ledger.last_read;
  common::Section& s = l.section;
  for (int i = 0; i <= common::kMaxRecords; ++i) {
    s.national[i] = s.k_factor[i] = 0;
    s.international[i].clear();
    l.member_codes[i].clear();
  }
  if (!common::ReadNationalRatings(ledger.code, s, {.open_step = 3500, .read_step = 3505})) {
    // Everybody unrated, every line "0,0"; neither the international ratings nor the member
    // codes this time.
    common::WriteNationalRatings(ledger.code, s, 4000, 4010);
    return;
  }
  // Without the file nobody has an international rating.
  if (common::ReadInternationalRatings(
          ledger.code, s, {.open_step = 3530, .read_step = 3532, .close_step = 3534})) {
    for (int i = 1; i <= s.count; ++i) {
      const int rating = common::RatingOfText(s.international[i]);
      if (rating >= kLowestInternational) s.national[i] = rating;
    }
  }
  SetStep(3535);
  OpenAdminFile(ledger);
  // A missing or short member-code file gives the codes as far as it goes.
  SetStep(3536);
  common::ReadMemberCodes(ledger.code, s, l.member_codes, /*number=*/1);
  SetStep(3537);
  CopyMemberCodes(ledger);
  OpenAdminFile(ledger);
}

// Steps 490, 900 to 910 and 492 to 499. The member codes are copied once the records have
// their values, so a first opening has them too.
void OpenChosenSection(Ledger& ledger, int number) {
  SetStep(490);
  LoadSection(ledger, static_cast<char>(64 + number));
  LoadRatings(ledger);
  SetStep(900);
  OpenAdminFile(ledger);
  ledger.chosen = number;
  RefreshAdminRecords(ledger);
  CopyMemberCodes(ledger);
  SetStep(910);
}

}  // namespace ledger
