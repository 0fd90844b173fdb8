// The administration file: one record of nine text fields per player, written record by
// record; what the screen took of a player is on the disk before the next question.
#include <vector>

#include "state.h"
#include "support/support.h"

namespace ledger {

namespace {

using sup::SetStep;

// A card or birth date field that holds neither: what a new record has, or nothing.
bool NoCardOrBirth(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() || text == "0" || text == common::kUnknownMemberCode;
}

}  // namespace

std::string AdminFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "DC";
}

// Opens the section's administration file (step 3600).
void OpenAdminFile(Ledger& ledger) {
  SetStep(3600);
  sup::CloseFile(kAdminFile);
  sup::OpenFile(AdminFileName(ledger.code, ledger.last_read.section.letter), sup::FileMode::kRandom,
                kAdminFile, kAdminRecordLength);
  sup::BindFields(kAdminFile, std::vector<int>(kAdminFieldWidths.begin(), kAdminFieldWidths.end()));
}

void ReadAdminRecord(int player) { sup::ReadRecord(kAdminFile, player); }

void WriteAdminRecord(int player) { sup::WriteRecord(kAdminFile, player); }

void SaveAdminRecord(int player) {
  WriteAdminRecord(player);
  sup::SyncRecords(kAdminFile);
}

std::string AdminText(int field) { return sup::FieldText(kAdminFile, field); }

void PutAdminField(int field, std::string_view text) { sup::PutField(kAdminFile, field, text); }

bool NeverWritten() {
  const std::string fee = AdminText(kFederationFee);
  return !fee.empty() && fee[0] == '\0';
}

// Every player's administration record filled with his name and category, a new one with its
// defaults (steps 492 to 499).
void RefreshAdminRecords(Ledger& ledger) {
  const common::Section& s = ledger.last_read.section;
  for (int i = 1; i <= s.count; ++i) {
    SetStep(492);
    ReadAdminRecord(i);
    if (NeverWritten()) {
      SetStep(494);
      PutAdminField(kRecordEnd, "\r ");
      PutAdminField(kAddress, "0");
      PutAdminField(kPostcode, "0");
      PutAdminField(kCardOrBirth, "0");
      PutAdminField(kOnSiteCardFee, "0");
      PutAdminField(kFederationFee, kNewRecordFee);
      PutAdminField(kPromotionFee, "0");
    }
    SetStep(496);
    PutAdminField(kNameProvince, common::RecordView(s.records[i]).NameProvince());
    PutAdminField(kCategory, common::RecordView(s.records[i]).Category());
    SetStep(498);
    WriteAdminRecord(i);
  }
  SetStep(499);
}

// Step 3536: a typed card number or birth date is never overwritten, and "0000000" (no code)
// is never copied.
void CopyMemberCodes(Ledger& ledger) {
  const LoadedSection& l = ledger.last_read;
  for (int i = 1; i <= l.section.count; ++i) {
    const std::string& code = l.member_codes[i];
    if (code.empty() || code == common::kUnknownMemberCode) continue;
    ReadAdminRecord(i);
    if (NeverWritten() || !NoCardOrBirth(AdminText(kCardOrBirth))) continue;
    PutAdminField(kCardOrBirth, code);
    WriteAdminRecord(i);
  }
}

}  // namespace ledger
