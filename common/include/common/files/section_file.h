// The section file as the programs that run the rounds read and write it (the pairing list
// always kept), and the previous-pairing file from which the latest round is cancelled.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/files/section.h"

namespace common {

// The confirmation typed without echo before the delicate actions, and named by their
// prompts: a guard against slips, not a password.
inline constexpr std::string_view kConfirmationCode = "~~~";

// The number the section file is read under: the reading runs from the header to the records
// over several routines, and a program that meets an error on the way closes it by number.
inline constexpr int kSectionFileNumber = 1;

// Opens CODE.S as file number 1 and reads its header into the section (title, planned rounds
// as the header holds them, current round, record count); the file stays open. A count
// outside 0 to 254 or a current round outside 0 to 11 is error 9, the file closed. A file that
// ends inside its last line (the header of a section without records, else the last record)
// is error 62, as a file that ends before it. Errors carry the step label in force.
void OpenSectionFile(std::string_view code, char letter, Section& section);
// The header of the section file open as file number 1, as OpenSectionFile reads it; without
// `check_round` the current round is taken as the file holds it (a program that never works
// on the rounds only refuses a paired section). A `count_step` other than 0 is the step at
// which a record count beyond the tables is refused (where the program's tables overflow).
void ReadSectionHeader(Section& section, bool check_round = true, int count_step = 0);
// What a screen needs of a section's header without loading the section.
struct SectionHeader {
  int planned_rounds = 0;  // as the header holds them
  int count = 0;
};
// The header of CODE.S read on its own and checked as OpenSectionFile checks it, under a file
// number no screen holds open; none where the file is not there, cannot be read or holds no
// whole header. It raises nothing.
std::optional<SectionHeader> PeekSectionHeader(std::string_view code, char letter);

// What the reader does with the pairing list of a paired section.
enum class PairingList {
  kNone,        // the file holds none (round 0)
  kChecked,     // kept, every entry within 1 to the record count (error 9 else)
  kPassedOver,  // read past, as numbers, and not kept
};
// Reads the pairing list of file 1 as `pairing` says.
void ReadPairingList(Section& section, PairingList pairing);
// Reads the records of file 1, then closes it; a last record cut short is error 62.
void ReadRecords(Section& section);
// Reads the pairing list (checked, when `with_pairing`) and the records from file 1, then
// closes it.
void ReadSectionBody(Section& section, bool with_pairing);
// The whole section as the rating programs read it: the header at step 3400, then the pairing
// list (when a round was made) and the records at step 3410; the letter, the index and the
// planned rounds (by PlannedRounds) are set only once the read has succeeded.
void ReadRatedSection(std::string_view code, const Config& config, char letter, Section& section);
// Each player's score in half points over the rounds up to the current one, in entries 1 to
// the count; entry 0 is nought. An adjourned game ("S") counts `adjourned`.
void ScoreSection(const Section& section, std::array<int, kMaxRecords + 1>& half_points,
                  int adjourned = 0);
// The section as the rating programs keep it: read as ReadRatedSection reads it, every record
// past the count and record 0 emptied, and `half_points` the players' scores (an adjourned
// game counting 2), nought past the count.
void LoadRatedSection(std::string_view code, const Config& config, char letter, Section& section,
                      std::array<int, kMaxRecords + 1>& half_points);
// The end of a load in the programs that show the standings: the ratings read by `load_ratings`
// at step 5495 under the Italo-Swiss system's name, then the section's own system named at
// step 5496.
void LoadRatingsNamingSystem(const Section& section, std::string& system_name,
                             const std::function<void()>& load_ratings);

// The rounds section `letter` plans, for a screen that lists them without loading it: by
// PlannedRounds, its header peeked at only where the configuration plans none. A header that
// cannot be had (PeekSectionHeader) gives the configuration's figure: the load says why.
int SectionPlannedRounds(std::string_view code, const Config& config, char letter);

// Every player stands once in the pairing list, or the list is not this section's (error 9).
void CheckPairingList(const Section& section);

// The section in play, as the programs that work on its rounds load it.
struct InPlayRules {
  // The round a program works on: any round before the last, the last one, or any round
  // that has been paired.
  enum class Round { kBeforeTheLast, kTheLast, kAny } round = Round::kBeforeTheLast;
  // The step of the open and the header, the one an error there shows.
  int open_step = 3400;
  // The pairing list kept and checked, or (for a program that goes by the records alone)
  // passed over at step 3405.
  PairingList pairing = PairingList::kChecked;
  // The step at which a record count beyond the tables is refused; 0: the open step.
  int count_step = 0;
};
// Opens CODE.S and reads the header, the planned rounds by PlannedRounds. A section
// without records or rounds, or not at the round the program works on, is closed again and
// false returned (the header's values left in `section`). Else the pairing list and the records
// are read at step 3410, a kept list checked, and true returned.
bool LoadSectionInPlay(std::string_view code, const Config& config, char letter, Section& section,
                       const InPlayRules& rules);

enum class SectionFileForm {
  kFull,         // header, the pairing list, the records
  kRecordHeads,  // header, the first 30 characters of each record, no pairing list
};
// Writes CODE.S as file number 1; the rating files are not touched.
void WriteSectionFile(std::string_view code, const Section& section, SectionFileForm form);

// CODE.STP: line k = pairing-list entry k.
std::string PreviousPairingFileName(std::string_view code, char letter);
void WritePreviousPairing(std::string_view code, const Section& section);
// Reads `section.count` entries of CODE.STP (file number 1) into `pairing`; every entry must
// lie in 1 to the count (error 9). Errors carry the step label in force; nothing of
// `pairing` changes unless the whole file was good.
void ReadPreviousPairing(std::string_view code, const Section& section,
                         std::array<int, kMaxRecords + 1>& pairing);

// CODE.SRT: the withdrawn players of ROUNDS' next pairing, from the moment a withdrawal or a
// return is typed until that pairing is confirmed or a round is cancelled; no other program
// reads it. Line 1 holds the section's current round, then one line per withdrawn player, in
// the order of the withdrawn list (the latest withdrawal first): numbers without a leading
// blank, each line ended by CR LF. A file of the round line alone: every player readmitted.
std::string WithdrawalsFileName(std::string_view code, char letter);
// `players`: a player string, one byte per player, its code the player number.
void WriteWithdrawals(std::string_view code, const Section& section, std::string_view players);
enum class WithdrawalsFound {
  kNone,            // no file
  kThisRound,       // the list of the section's current round, in `players`
  kOtherRound,      // the list of another round, no longer in force
  kNotThisSection,  // a round that is no number, a player outside the count or twice, a line
                    // cut short or anything else that no save of this section wrote
};
// Reads CODE.SRT as file number 1; `players` changes only with kThisRound. A file that is there
// but cannot be opened or read raises its error at the step in force, as every reader's.
WithdrawalsFound ReadWithdrawals(std::string_view code, const Section& section,
                                 std::string& players);

}  // namespace common
