/*
 * Keeps the member codes of a section in a text file of its own, where line p belongs to player p.
 * Reading takes the leading characters of each line, so writing has to put the code first and the
 * piece of the player's record after it.
 */
#include "common/member_codes.h"

#include "support/support.h"

namespace common {

std::string MemberCodeFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "ID";
}

bool ReadMemberCodes(std::string_view code, const Section& section, MemberCodes& codes,
                     int number) {
  // Cleared before the open, so a missing file leaves every code empty and not those of an earlier
  // read.
  for (std::string& c : codes) c.clear();
  if (!sup::TryOpenInput(MemberCodeFileName(code, section.letter), number)) return false;
  try {
    for (int p = 1; p <= section.count; ++p)
      codes[p] = sup::LeftPart(sup::ReadField(number), kMemberCodeLength);
  } catch (const sup::Error&) {
    // A short file: the players after its last line have no member code.
  }
  sup::CloseFile(number);
  return true;
}

void WriteMemberCodes(std::string_view code, const Section& section, MemberCodes& codes,
                      int number) {
  sup::OpenFile(MemberCodeFileName(code, section.letter), sup::FileMode::kOutput, number);
  for (int p = 1; p <= section.count; ++p) {
    // The filler goes in front and the right end is kept, so a short code ends up right-aligned.
    // The padded form also replaces the caller's entry.
    codes[p] = sup::RightPart(kUnknownMemberCode + codes[p], kMemberCodeLength);
    sup::WriteFields(number, {codes[p] + sup::LeftPart(section.records[p], 15)});
  }
  sup::CloseFile(number);
}

}  // namespace common
