// The federation member codes: typed by hand or taken from the national rating list, and
// written to the member-code file.
#include "common/files/member_codes.h"

#include <cmath>

#include "common/files/rating_list.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

constexpr int kListFile = 5;

// The member-code file from `codes`, each filled to 7 characters as it is written.
void WriteCodes(const Natrate& natrate, common::MemberCodes& codes) {
  SetStep(6500);
  common::WriteMemberCodes(natrate.code, natrate.section, codes, /*number=*/3);
}

void WriteCodes(Natrate& natrate) { WriteCodes(natrate, natrate.table.member_codes); }

// The first record of the national list whose name field is the record's first 25
// characters, byte for byte; 0 when none is.
long long FindInNationalList(const std::string& record, long long list_records) {
  const std::string name(common::RecordView(record).Name());
  return common::FindListRecord(kListFile, 1, list_records, [&] {
    return sup::FieldText(kListFile, common::kNationalName) == name;
  });
}

}  // namespace

// Menu key "4".
Next MemberCodesMenu(Natrate& natrate) {
  sup::ClearScreen();
  common::WriteAt(5, 23, "IMMISSIONE CODICE ID  FSI ", true);
  common::EndLine();
  static const common::MenuRow kRows[] = {
      {12, 18, "  1 = IMMISSIONE CODICE ID  FSI   (automatica)", '1'},
      {14, 18, "  2 = IMMISSIONE CODICE ID  FSI   (manuale)", '2'},
      {16, 18, "  0 = TORNA A MENU PRECEDENTE", '0'},
  };
  common::DrawMenu(kRows);
  switch (common::PollForKey(natrate.in, common::MenuKeys(kRows))) {
    case '1': return Next::kAcquireMemberCodes;
    case '2': return Next::kEnterMemberCodes;
    default: return Next::kRatingMenu;
  }
}

// Menu key "/" and key "2" of the member-code menu: player after player until an empty
// answer, then the file.
Next EnterMemberCodes(Natrate& natrate) {
  // A hang-up writes the codes given, as the empty answer does.
  sup::OnLeave leave([&natrate] { WriteCodes(natrate); });
  for (;;) {
    SetStep(6000);
    common::ShowTitleAndRule(15, "IMMISSIONE CODICE ID  FSI ");
    const std::optional<int> player = common::AskPlayer(natrate.in, natrate.section, kFindRules);
    if (!player) break;
    std::string& code = natrate.table.member_codes[*player];
    sup::MoveCursor(11, 1);
    common::WriteTextItem("Codice FSI gia' inserito   : " + code);
    common::WriteAt(13, 1, "Cod.FSI corretto (0000000) : ");
    const std::string typed = common::EditLine(natrate.in, common::kMemberCodeLength);
    if (!typed.empty()) code = typed;
    // On disk at once: a crash loses at most the code being typed. Filled on a copy: until its
    // end the entry shows a code as it was typed.
    common::MemberCodes filled = natrate.table.member_codes;
    WriteCodes(natrate, filled);
  }
  WriteCodes(natrate);
  return Next::kRatingMenu;
}

// Key "1" of the member-code menu: every player's code from the national list, "0000000"
// for a player the list does not hold. Escape at the explanation changes nothing.
Next AcquireMemberCodes(Natrate& natrate) {
  const common::Section& s = natrate.section;
  sup::ClearScreen();
  for (const char* line :
       {"ACQUISIZIONE automatica CODICE ID FSI da archivio DUDAVARA", common::kRule78,
        "   Questa procedura si puo' fare se e' disponibile nella directory di lavoro",
        "l'archivio DUDAVARA.TXT della FSI. ", "",
        "    Se l'acquisizione automatica non riesce al completo, si completera' con ",
        "il sistema manuale .", ""})
    sup::WriteItem(line, true);
  sup::TabTo(55);
  sup::WriteItem(" batti un tasto  (ESC  per non eseguire)");
  if (common::GetMenuKey(natrate.in) == std::string(1, sup::kEscape)) return Next::kRatingMenu;
  SetStep(6100);
  // A missing list is read as an empty one and never created.
  long long list_records = 0;
  float list_count = 0;
  if (common::OpenRatingList(common::RatingList::kNational, common::kNationalListFile, kListFile)) {
    list_count = static_cast<float>(sup::FileLength(kListFile)) / common::kNationalRecordLength;
    // A last record without its line end is read too.
    list_records = static_cast<long long>(std::ceil(list_count));
  }
  for (int p = 1; p <= s.count; ++p) {
    SetStep(6110);
    sup::ClearScreen();
    sup::WriteItem("INSERIMENTO AUTOMATICO CODICE E DATA NASCITA dei GIOCATORI di SERIE A", true);
    common::EndLine();
    sup::WriteItem("Giocatore iscritto: ");
    common::WriteTextItem(common::RecordView(s.records[p]).NameProvince());
    sup::WriteItem(sup::NumberText(list_count) + " ", true);
    const long long found = list_records > 0 ? FindInNationalList(s.records[p], list_records) : 0;
    std::string& code = natrate.table.member_codes[p];
    code = found ? common::CleanListText(sup::FieldText(kListFile, common::kNationalMemberCode))
                 : common::kUnknownMemberCode;
    common::WriteTextItem("     " + code, true);
  }
  sup::CloseFile(kListFile);
  WriteCodes(natrate);
  return Next::kRatingMenu;
}

}  // namespace natrate
