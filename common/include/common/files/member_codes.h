// The member-code file CODE.SID: one quoted item a player, the federation's 7-character member
// code followed by the first 15 characters of the player's record for a reader's eye.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"

namespace common {

constexpr int kMemberCodeLength = 7;
inline constexpr const char* kUnknownMemberCode = "0000000";

std::string MemberCodeFileName(std::string_view code, char letter);  // CODE.AID

using MemberCodes = std::array<std::string, kMaxRecords + 1>;

// Reads the codes of players 1 to the record count as file number `number` (the first 7
// characters of each item). A missing file leaves every code empty; a short one the codes
// after its last whole line (a last line cut short holds no code). False when the file is
// missing. A file that is there but cannot be opened or read raises its error at the step in
// force.
bool ReadMemberCodes(std::string_view code, const Section& section, MemberCodes& codes, int number);
// Every code made 7 characters (padded on the left with "0", an empty one "0000000") and
// stored back, then the whole file written as file number `number`.
void WriteMemberCodes(std::string_view code, const Section& section, MemberCodes& codes,
                      int number);

}  // namespace common
