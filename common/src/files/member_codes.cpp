#include "common/files/member_codes.h"

#include <optional>

#include "support/support.h"

namespace common {

std::string MemberCodeFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "ID";
}

bool ReadMemberCodes(std::string_view code, const Section& section, MemberCodes& codes,
                     int number) {
  for (std::string& c : codes) c.clear();
  std::optional<sup::File> file =
      sup::File::TryInput(MemberCodeFileName(code, section.letter), number);
  if (!file) return false;
  try {
    for (int p = 1; p <= section.count; ++p) {
      const std::string item = file->ReadField();
      // A last line cut short holds no whole code: the file ends before it.
      if (file->EndedInsideLine()) break;
      codes[p] = sup::LeftPart(item, kMemberCodeLength);
    }
  } catch (const sup::Error& error) {
    // A short file: the players after its last line have no member code. Any other failure
    // of the read is no end of the file.
    if (error.code() != sup::kInputPastEnd) throw;
  }
  file->Close();
  return true;
}

void WriteMemberCodes(std::string_view code, const Section& section, MemberCodes& codes,
                      int number) {
  sup::File file(MemberCodeFileName(code, section.letter), sup::FileMode::kOutput, number);
  for (int p = 1; p <= section.count; ++p) {
    codes[p] = sup::RightPart(kUnknownMemberCode + codes[p], kMemberCodeLength);
    file.WriteFields({codes[p] + sup::LeftPart(section.records[p], 15)});
  }
  file.Close();
}

}  // namespace common
