#include "common/files/section_file.h"

#include <optional>

#include "common/files/tournament.h"
#include "support/support.h"

namespace common {

namespace {

// A whole number of file `number` within [low, high], else error 9 with the file closed:
// indexes taken from files never reach outside a table. The range is checked after rounding,
// since halves round to even (".5" is 0).
int CheckIndex(double value, int low, int high, int number = kSectionFileNumber) {
  const bool near = value > low - 1 && value < high + 1;
  const int whole = near ? static_cast<int>(sup::RoundToInteger(value)) : low - 1;
  if (whole < low || whole > high) {
    sup::CloseFile(number);
    sup::Fail(sup::kSubscriptOutOfRange);
  }
  return whole;
}

int ReadIndex(int low, int high, int number = kSectionFileNumber) {
  return CheckIndex(sup::ReadNumber(number), low, high, number);
}

// The header of the section file open as `number`: title, planned rounds as the header holds
// them, current round, record count. Without `check_round` the current round is taken as the
// file holds it; a `count_step` other than 0 is the step at which a record count beyond the
// tables is refused.
void ReadHeader(int number, Section& section, bool check_round, int count_step) {
  section.title = sup::ReadField(number);
  section.planned_rounds = sup::RoundToShort(sup::ReadNumber(number));
  section.current_round =
      check_round ? ReadIndex(0, kMaxRounds, number) : sup::RoundToShort(sup::ReadNumber(number));
  section.count = 0;
  const double count = sup::ReadNumber(number);
  if (count_step != 0) sup::SetStep(count_step);
  section.count = CheckIndex(count, 0, kMaxRecords, number);
  // With no records the header is the last line.
  if (section.count == 0) sup::RequireWholeLine(number);
}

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

void ReadPairingList(Section& section, PairingList pairing) {
  const int n = section.count;
  if (pairing == PairingList::kChecked)
    for (int k = 1; k <= n; ++k) section.pairing[k] = ReadIndex(1, n);
  if (pairing == PairingList::kPassedOver)
    for (int k = 1; k <= n; ++k) sup::ReadNumber(kSectionFileNumber);
}

// The records of file 1, then the file closed.
void ReadRecords(Section& section) {
  for (int p = 1; p <= section.count; ++p) section.records[p] = sup::ReadField(kSectionFileNumber);
  // A last record cut short is no shorter record: saved, it would lose the rounds cut off.
  if (section.count > 0) sup::RequireWholeLine(kSectionFileNumber);
  sup::CloseFile(kSectionFileNumber);
}

// Every player stands once in the pairing list, or the list is not this section's (error 9).
void CheckPairingList(const Section& section) {
  std::array<bool, kMaxRecords + 1> seen{};
  for (int k = 1; k <= section.count; ++k) {
    const int p = section.pairing[k];
    if (seen[p]) sup::Fail(sup::kSubscriptOutOfRange);
    seen[p] = true;
  }
}

bool WorksOnPairedOnly(SectionLoadRules::Round round) {
  using Round = SectionLoadRules::Round;
  return round == Round::kBeforeTheLast || round == Round::kTheLast || round == Round::kAnyPaired;
}

// Whether a section at `current_round` of `planned_rounds` is at a round the program works on.
bool AtRoundWorkedOn(SectionLoadRules::Round round, int current_round, int planned_rounds) {
  using Round = SectionLoadRules::Round;
  const bool last = current_round == planned_rounds;
  if (round == Round::kBeforeTheLast) return !last;
  if (round == Round::kTheLast) return last;
  return true;
}

}  // namespace

SectionLoad LoadSectionFile(std::string_view code, const Config& config, char letter,
                            Section& section, const SectionLoadRules& rules) {
  sup::SetStep(3400);
  const int index = letter - 64;
  if (index < 1 || index > kSections) sup::EndProgram();
  const auto take_letter = [&] {
    section.letter = letter;
    section.index = index;
  };
  if (rules.letter_once_read) {
    section.letter = '=';
    section.count = 0;
  } else {
    take_letter();
  }
  if (rules.refuse_disabled && config.names[index].substr(0, 2) == "--") {
    section.count = 0;
    return SectionLoad::kRefused;
  }
  sup::SetStep(rules.open_step);
  sup::File file = OpenForLoad(code, letter);
  sup::SetStep(rules.header_step);
  ReadHeader(kSectionFileNumber, section, rules.round_in_table, rules.count_step);
  section.planned_rounds = PlannedRounds(config.rounds[index], section.planned_rounds);
  SectionLoad load = SectionLoad::kLoaded;
  if (WorksOnPairedOnly(rules.round) && (section.count == 0 || section.current_round == 0))
    load = SectionLoad::kNotPaired;
  else if (!AtRoundWorkedOn(rules.round, section.current_round, section.planned_rounds))
    load = SectionLoad::kOtherRound;
  if (load != SectionLoad::kLoaded || section.count == 0) {
    file.Close();
    take_letter();
    return load;
  }
  if (section.current_round != 0) {
    sup::SetStep(rules.pairing_step);
    ReadPairingList(section, rules.pairing);
    if (rules.round == SectionLoadRules::Round::kNone) load = SectionLoad::kRefused;
  }
  sup::SetStep(rules.records_step);
  ReadRecords(section);
  if (rules.each_player_once && rules.pairing == PairingList::kChecked &&
      section.current_round != 0)
    CheckPairingList(section);
  take_letter();
  if (rules.drop_last_filler && section.records[section.count].substr(0, 2) == "ZZ")
    --section.count;
  if (rules.read_ratings) LoadRatings(code, section);
  return load;
}

std::optional<SectionHeader> PeekSectionHeader(std::string_view code, char letter) {
  // A number of its own: whatever file a screen holds open stays as it is.
  constexpr int kPeekFileNumber = 255;
  Section read;
  try {
    std::optional<sup::File> file =
        sup::File::TryInput(SectionFileName(code, letter), kPeekFileNumber);
    if (!file) return std::nullopt;
    ReadHeader(kPeekFileNumber, read, /*check_round=*/true, /*count_step=*/0);
  } catch (const sup::Error&) {
    return std::nullopt;
  }
  return SectionHeader{read.planned_rounds, read.count};
}

int SectionPlannedRounds(std::string_view code, const Config& config, char letter) {
  const int configured = config.rounds[letter - 'A' + 1];
  if (configured > 0) return configured;
  const std::optional<SectionHeader> header = PeekSectionHeader(code, letter);
  return header ? PlannedRounds(configured, header->planned_rounds) : configured;
}

void ScoreSection(const Section& section, std::array<int, kMaxRecords + 1>& half_points,
                  int adjourned) {
  for (int i = 1; i <= section.count; ++i)
    half_points[i] = RecordScore(section.records[i], section.current_round, adjourned);
  half_points[0] = 0;
}

void LoadRatedSection(std::string_view code, const Config& config, char letter, Section& section,
                      std::array<int, kMaxRecords + 1>& half_points) {
  // The letter stays "=" until the read has succeeded: a trap that goes on only with a section
  // loaded ends on a failed read.
  LoadSectionFile(code, config, letter, section, {.letter_once_read = true});
  half_points.fill(0);
  ScoreSection(section, half_points, 2);
  for (int i = section.count + 1; i <= kMaxRecords; ++i) section.records[i].clear();
  section.records[0].clear();
}

void LoadRatingsNamingSystem(const Section& section, std::string& system_name,
                             const std::function<void()>& load_ratings) {
  sup::SetStep(5495);
  system_name = SystemName(PairingSystem::kItaloSwiss);
  load_ratings();
  sup::SetStep(5496);
  system_name = SystemName(SystemOf(section.title));
}

void WriteSectionFile(std::string_view code, const Section& section, SectionFileForm form) {
  sup::File file(SectionFileName(code, section.letter), sup::FileMode::kOutput, kSectionFileNumber);
  file.WriteFields({section.title, section.planned_rounds, section.current_round, section.count});
  // As LoadSectionFile reads it: a section with no round made holds no pairing list.
  if (section.current_round != 0)
    for (int k = 1; k <= section.count; ++k) file.WriteFields({section.pairing[k]});
  for (int p = 1; p <= section.count; ++p) {
    const RecordView record(section.records[p]);
    file.WriteFields({form == SectionFileForm::kFull ? record.Bytes() : record.Head()});
  }
  file.Close();
}

std::string PreviousPairingFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "TP";
}

void WritePreviousPairing(std::string_view code, const Section& section) {
  sup::File file(PreviousPairingFileName(code, section.letter), sup::FileMode::kOutput,
                 kSectionFileNumber);
  for (int k = 1; k <= section.count; ++k) file.WriteFields({section.pairing[k]});
  file.Close();
}

void ReadPreviousPairing(std::string_view code, const Section& section,
                         std::array<int, kMaxRecords + 1>& pairing) {
  std::array<int, kMaxRecords + 1> read{};
  // Read under the section file's number: its entries are checked as the section's are.
  sup::File file(PreviousPairingFileName(code, section.letter), sup::FileMode::kInput,
                 kSectionFileNumber);
  for (int k = 1; k <= section.count; ++k) read[k] = ReadIndex(1, section.count);
  file.Close();
  for (int k = 1; k <= section.count; ++k) pairing[k] = read[k];
}

std::string WithdrawalsFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "RT";
}

void WriteWithdrawals(std::string_view code, const Section& section, std::string_view players) {
  sup::File file(WithdrawalsFileName(code, section.letter), sup::FileMode::kOutput,
                 kSectionFileNumber);
  file.WriteFields({section.current_round});
  for (char c : players) file.WriteFields({static_cast<int>(static_cast<unsigned char>(c))});
  file.Close();
}

namespace {

// A whole line of digits, as the file's own writer makes it: its value, else -1.
int LineNumber(sup::File& file) {
  const std::string line = file.ReadLine();
  if (file.EndedInsideLine() || line.empty() || line.size() > 3) return -1;
  for (char c : line)
    if (c < '0' || c > '9') return -1;
  return std::stoi(line);
}

}  // namespace

WithdrawalsFound ReadWithdrawals(std::string_view code, const Section& section,
                                 std::string& players) {
  std::optional<sup::File> file =
      sup::File::TryInput(WithdrawalsFileName(code, section.letter), kSectionFileNumber);
  if (!file) return WithdrawalsFound::kNone;
  if (file->AtEnd()) return WithdrawalsFound::kNotThisSection;
  const int round = LineNumber(*file);
  if (round < 0) return WithdrawalsFound::kNotThisSection;
  if (round != section.current_round) return WithdrawalsFound::kOtherRound;
  std::array<bool, kMaxRecords + 1> listed{};
  std::string read;
  while (!file->AtEnd()) {
    const int p = LineNumber(*file);
    if (p < 1 || p > section.count || listed[p]) return WithdrawalsFound::kNotThisSection;
    listed[p] = true;
    read += static_cast<char>(static_cast<unsigned char>(p));
  }
  file->Close();
  players = read;
  return WithdrawalsFound::kThisRound;
}

}  // namespace common
