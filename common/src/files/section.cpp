#include "common/files/section.h"

#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "support/support.h"

namespace common {

namespace {

bool HasInternationalFile(char letter) { return letter >= 'A' && letter <= 'D'; }

// The section file opened for reading. Only a file that is not there is a missing section
// file; one that is there but cannot be opened is its own error.
sup::File OpenForLoad(std::string_view code, char letter) {
  try {
    return sup::File(SectionFileName(code, letter), sup::FileMode::kInput, kSectionFileNumber);
  } catch (const sup::Error& error) {
    if (sup::IsMissingFile(error)) throw SectionFileMissing(error);
    throw;
  }
}

}  // namespace

bool IsSectionFileMissing(const sup::Error& error) {
  return dynamic_cast<const SectionFileMissing*>(&error) != nullptr;
}

void LoadSection(std::string_view code, const Config& config, char letter, Section& section,
                 const LoadRules& rules) {
  sup::SetStep(3400);
  int index = letter - 64;
  if (index < 1 || index > kSections) sup::EndProgram();
  section.letter = letter;
  section.index = index;
  section.refused = false;
  if (rules.refuse_disabled && config.names[index].substr(0, 2) == "--") {
    section.refused = true;
    section.count = 0;
    return;
  }
  sup::SetStep(rules.open_step);
  sup::File file = OpenForLoad(code, letter);
  sup::SetStep(rules.header_step);
  // A program that keeps the pairing list works on the rounds: the round and the list must lie
  // within their tables. The others only refuse a paired section.
  ReadSectionHeader(section, /*check_round=*/rules.keep_pairing, rules.count_step);
  section.planned_rounds = PlannedRounds(config.rounds[index], section.planned_rounds);
  if (section.count == 0) {
    file.Close();
    return;
  }
  if (section.current_round != 0) {
    sup::SetStep(rules.pairing_step);
    ReadPairingList(section, rules.keep_pairing ? PairingList::kChecked : PairingList::kPassedOver);
    if (rules.refuse_paired) section.refused = true;
  }
  sup::SetStep(rules.records_step);
  ReadRecords(section);
  if (rules.drop_last_filler && section.records[section.count].substr(0, 2) == "ZZ")
    --section.count;
  if (rules.read_ratings) LoadRatings(code, section);
}

void LoadRatings(std::string_view code, Section& section) {
  const int n = section.count;
  // A section without rating files is unrated, whatever section was in memory before.
  for (int i = 1; i <= n; ++i) {
    section.national[i] = section.k_factor[i] = 0;
    section.international[i].clear();
  }
  if (!ReadNationalRatings(code, section,
                           {.open_step = 3430, .read_step = 3435, .close_step = 3440}))
    sup::SetStep(3440);
  if (n == 0) {
    // nothing to average: the previous value stays
  } else if (section.letter >= 'A' && section.letter <= 'C') {
    long sum = 0;
    for (int i = 1; i <= n; ++i) sum += section.national[i];
    float average = static_cast<float>(sum) / static_cast<float>(n);
    section.average = static_cast<float>(static_cast<long>(average));
  } else {
    section.average = 0;
  }
  if (!HasInternationalFile(section.letter)) return;
  // A short file: the players not read keep no international rating.
  constexpr RatingFileRules kInternational{
      .open_step = 3500, .read_step = 3510, .close_step = 3520, .short_ends = true};
  if (!ReadInternationalRatings(code, section, kInternational)) {
    WriteInternationalRatings(code, section, 4000, 4010);
    return;
  }
  for (int i = 1; i <= n; ++i)
    if (RatingTextAbove(section.international[i], 1399))
      section.national[i] = section.k_factor[i] = 0;
}

void SaveSection(std::string_view code, const Section& section) {
  // The records and their ratings go in place together: a stop halfway never leaves ratings
  // beside the wrong players.
  sup::FileSet files;
  sup::SetStep(3300);
  sup::File file(SectionFileName(code, section.letter), sup::FileMode::kOutput, kSectionFileNumber);
  file.WriteFields({section.title, section.planned_rounds, section.current_round, section.count});
  if (section.count == 0) {
    file.Close();
    files.Commit();
    return;
  }
  if (section.current_round != 0)
    for (int i = 1; i <= section.count; ++i) file.WriteFields({section.pairing[i]});
  for (int i = 1; i <= section.count; ++i) file.WriteFields({section.records[i]});
  file.Close();
  SaveRatings(code, section);
  files.Commit();
}

void SaveRatings(std::string_view code, const Section& section) {
  WriteNationalRatings(code, section, 3320, 3335);
  if (HasInternationalFile(section.letter)) WriteInternationalRatings(code, section, 4000, 4010);
}

}  // namespace common
