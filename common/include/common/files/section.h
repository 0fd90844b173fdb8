// One section of a tournament in memory, loaded from and saved to its files.
#pragma once
#include <array>
#include <string>

#include "common/files/tournament.h"
#include "support/errors.h"

namespace common {

struct Section {
  char letter = '=';  // "A" to "E"; "=" when no section is loaded
  int index = 0;      // 1 to 5
  std::string title;
  int planned_rounds = kMaxRounds;
  int current_round = 0;
  int count = 0;  // records, dummies included
  // Tables indexed from 1 to count; entry 0 unused.
  std::array<std::string, kMaxRecords + 1> records;
  std::array<int, kMaxRecords + 1> pairing{};
  std::array<int, kMaxRecords + 1> national{};
  std::array<int, kMaxRecords + 1> k_factor{};
  std::array<std::string, kMaxRecords + 1> international;
  float average = 0;     // average national rating (sections A to C)
  bool refused = false;  // the program may not work on this section
};

// How a program's load differs from the others'.
struct LoadRules {
  // The section is refused when a round has been made (registration works on round 0 only).
  bool refuse_paired = true;
  // The pairing list is kept in memory (else read and discarded).
  bool keep_pairing = false;
  // A last record beginning "ZZ" is dropped.
  bool drop_last_filler = true;
  // A section whose name begins "--" is refused without opening anything.
  bool refuse_disabled = true;
  // The rating files are read (and a missing international one written) with the section;
  // a program that changes no file reads the ratings it needs itself.
  bool read_ratings = true;
  // The steps an error of the reading shows: the open, the header, a record count beyond the
  // tables, the pairing list and the records.
  int open_step = 3402;
  int header_step = 3405;
  int count_step = 3405;
  int pairing_step = 3410;
  int records_step = 3415;
};

// The section file of a section in use is not there: the tournament's files are not all
// there. Raised with the code (53) and step of the failed open.
class SectionFileMissing : public sup::Error {
 public:
  using sup::Error::Error;
  explicit SectionFileMissing(const sup::Error& error) : sup::Error(error) {}
};
bool IsSectionFileMissing(const sup::Error& error);

// The rounds a section plans, one fact for every program: the configuration's where its line
// plans some, else the section header's (typed at "NUMERO TURNI", or a new tournament's).
inline int PlannedRounds(int configured, int header) {
  return configured > 0 ? configured : header;
}

// Reads CODE.S and its rating files (file number 1). A letter outside A to E ends the
// program; a disabled section ("--" name) is refused without opening anything. A missing
// national rating file leaves the section unrated; a missing international rating file of
// sections A to D is written at once; a short one ends the reading there. A section file that
// is not there is SectionFileMissing (at the open step); other errors, the open of a file that
// is there but cannot be read included, reach the caller with the step label in force.
void LoadSection(std::string_view code, const Config& config, char letter, Section& section,
                 const LoadRules& rules = {});
void LoadRatings(std::string_view code, Section& section);

// Writes CODE.S and, when it holds records, its rating files (CODE.SFI for A to D only).
void SaveSection(std::string_view code, const Section& section);
void SaveRatings(std::string_view code, const Section& section);

}  // namespace common
