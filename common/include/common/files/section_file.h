// The section file as every program loads and writes it, and the previous-pairing file from
// which the latest round is cancelled.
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

// What a screen needs of a section's header without loading the section.
struct SectionHeader {
  int planned_rounds = 0;  // as the header holds them
  int count = 0;
};
// The header of CODE.S read on its own and checked as LoadSectionFile checks it (a count
// outside 0 to 254 or a current round outside 0 to 11 refused, a header that ends inside its
// line when there are no records), under a file number no screen holds open; none where the
// file is not there, cannot be read or holds no whole header. It raises nothing.
std::optional<SectionHeader> PeekSectionHeader(std::string_view code, char letter);

// What the reader does with the pairing list of a paired section.
enum class PairingList {
  kChecked,     // kept, every entry within 1 to the record count (error 9 else)
  kPassedOver,  // read past, as numbers, and not kept
};

// How a program's load of a section differs from the others'.
struct SectionLoadRules {
  // The rounds the program works on.
  enum class Round {
    kNone,           // round 0 only: a paired section is read whole, then refused
    kBeforeTheLast,  // a paired section before its last round
    kTheLast,        // a paired section at its last round
    kAnyPaired,      // a paired section at any round
    kAny,            // any section, paired or not
  };
  Round round = Round::kAny;
  // The current round must lie within 0 to 11 (error 9); else it is taken as the file holds
  // it: a program that never works on the rounds only refuses a paired section.
  bool round_in_table = true;
  PairingList pairing = PairingList::kChecked;
  // Every player stands once in a kept list, or the list is not this section's: error 9 at the
  // records' step, once they are read.
  bool each_player_once = false;
  // A section whose name begins "--" is refused without opening anything.
  bool refuse_disabled = false;
  // The letter and the index are set only once the section file has been read: until then the
  // letter is "=" and the count 0, so that a trap that goes on only with a section loaded ends
  // on a failed read. Else they are set first.
  bool letter_once_read = false;
  // A last record beginning "ZZ" is dropped.
  bool drop_last_filler = false;
  // The rating files are read with the section, by LoadRatings; a program that changes no file
  // reads the ratings it needs itself.
  bool read_ratings = false;
  // The steps an error of the reading shows: the open, the header, a record count beyond the
  // tables (0: the header's step), the pairing list and the records.
  int open_step = 3400;
  int header_step = 3400;
  int count_step = 0;
  int pairing_step = 3410;
  int records_step = 3410;
};

// The load of a section open to registration: round 0 only (the round of a paired section
// taken as the file holds it, its pairing list read past, the section refused), a disabled
// section refused, a last filler dropped, the rating files read; the file opens at step 3402,
// its header is read at 3405, the pairing list at 3410 and the records at 3415.
inline constexpr SectionLoadRules kRegistrationLoad{.round = SectionLoadRules::Round::kNone,
                                                    .round_in_table = false,
                                                    .pairing = PairingList::kPassedOver,
                                                    .refuse_disabled = true,
                                                    .drop_last_filler = true,
                                                    .read_ratings = true,
                                                    .open_step = 3402,
                                                    .header_step = 3405,
                                                    .count_step = 3405,
                                                    .pairing_step = 3410,
                                                    .records_step = 3415};

// What a load came to.
enum class SectionLoad {
  kLoaded,
  kRefused,     // disabled (nothing opened, the count 0), or paired where the program works on
                // round 0 only (read whole all the same)
  kNotPaired,   // no records or no round made, where the program works on a paired section:
                // closed after the header, whose values stay in `section`
  kOtherRound,  // paired, but not at the round the program works on: as kNotPaired
};

// Reads CODE.S as file number 1: the header, the planned rounds by PlannedRounds, then (where
// the section holds records and the rules take it) the pairing list of a paired section and
// the records, and its rating files where the rules say so. The step 3400 first; a letter
// outside A to E ends the program. A count outside 0 to 254, or a current round outside 0 to 11
// where the rules check it, is error 9 with the file closed. A section file that is not there is
// SectionFileMissing (at the open step); a file that ends inside its last line (the header of a
// section without records, else the last record) is error 62, as one that ends before it; other
// errors, the open of a file that is there but cannot be read included, reach the caller with the
// step label in force.
SectionLoad LoadSectionFile(std::string_view code, const Config& config, char letter,
                            Section& section, const SectionLoadRules& rules);

// Each player's score in half points over the rounds up to the current one, in entries 1 to
// the count; entry 0 is nought. An adjourned game ("S") counts `adjourned`.
void ScoreSection(const Section& section, std::array<int, kMaxRecords + 1>& half_points,
                  int adjourned = 0);
// The section as the rating programs keep it: read whole by LoadSectionFile, the letter set
// once the read has succeeded (the header at step 3400, the pairing list and the records at
// 3410), every record past the count and record 0 emptied, and `half_points` the players'
// scores (an adjourned game counting 2), nought past the count.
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

// What the section file holds of the records.
enum class SectionFileForm {
  kFull,         // each record as the section holds it
  kRecordHeads,  // the first 30 characters of each: a section taken back to round 0
};
// The one writer of CODE.S, for every program, as file number 1: the header, the pairing list
// where a round has been made (a current round other than 0, as LoadSectionFile reads it), the
// records in `form`. The rating files are not touched: SaveSection writes them with it. The
// step in force is the caller's.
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
