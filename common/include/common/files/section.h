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
  float average = 0;  // average national rating (sections A to C)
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

// The rating files of the section in memory, read as a load reads them with the section
// (LoadSectionFile). A missing national rating file leaves the section unrated; a missing
// international rating file of sections A to D is written at once; a short one ends the
// reading there.
void LoadRatings(std::string_view code, Section& section);

// The section saved with its ratings, in one sup::FileSet: CODE.S whole by WriteSectionFile at
// step 3300, then, when it holds records, CODE.SEL at steps 3320 to 3335 and the CODE.SFI of
// sections A to D at steps 4000 to 4010.
void SaveSection(std::string_view code, const Section& section);

}  // namespace common
