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

// ReadSectionHeader on the file open as `number`.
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

}  // namespace

void OpenSectionFile(std::string_view code, char letter, Section& section) {
  sup::OpenFile(SectionFileName(code, letter), sup::FileMode::kInput, kSectionFileNumber);
  ReadSectionHeader(section);
}

void ReadSectionHeader(Section& section, bool check_round, int count_step) {
  ReadHeader(kSectionFileNumber, section, check_round, count_step);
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

void ReadPairingList(Section& section, PairingList pairing) {
  const int n = section.count;
  if (pairing == PairingList::kChecked)
    for (int k = 1; k <= n; ++k) section.pairing[k] = ReadIndex(1, n);
  if (pairing == PairingList::kPassedOver)
    for (int k = 1; k <= n; ++k) sup::ReadNumber(kSectionFileNumber);
}

void ReadRecords(Section& section) {
  for (int p = 1; p <= section.count; ++p) section.records[p] = sup::ReadField(kSectionFileNumber);
  // A last record cut short is no shorter record: saved, it would lose the rounds cut off.
  if (section.count > 0) sup::RequireWholeLine(kSectionFileNumber);
  sup::CloseFile(kSectionFileNumber);
}

void ReadSectionBody(Section& section, bool with_pairing) {
  ReadPairingList(section, with_pairing ? PairingList::kChecked : PairingList::kNone);
  ReadRecords(section);
}

void ReadRatedSection(std::string_view code, const Config& config, char letter, Section& section) {
  section.letter = '=';
  section.count = 0;
  sup::SetStep(3400);
  OpenSectionFile(code, letter, section);
  sup::SetStep(3410);
  ReadSectionBody(section, section.current_round != 0);
  section.letter = letter;
  section.index = letter - 'A' + 1;
  section.planned_rounds = PlannedRounds(config.rounds[section.index], section.planned_rounds);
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
  ReadRatedSection(code, config, letter, section);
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

void CheckPairingList(const Section& section) {
  std::array<bool, kMaxRecords + 1> seen{};
  for (int k = 1; k <= section.count; ++k) {
    const int p = section.pairing[k];
    if (seen[p]) sup::Fail(sup::kSubscriptOutOfRange);
    seen[p] = true;
  }
}

bool LoadSectionInPlay(std::string_view code, const Config& config, char letter, Section& section,
                       const InPlayRules& rules) {
  section.letter = letter;
  section.index = letter - 64;
  sup::SetStep(rules.open_step);
  sup::File file(SectionFileName(code, letter), sup::FileMode::kInput, kSectionFileNumber);
  ReadSectionHeader(section, /*check_round=*/true, rules.count_step);
  section.planned_rounds = PlannedRounds(config.rounds[section.index], section.planned_rounds);
  const bool last = section.current_round == section.planned_rounds;
  const bool wanted = rules.round == InPlayRules::Round::kAny ||
                      (rules.round == InPlayRules::Round::kTheLast ? last : !last);
  if (section.count == 0 || section.current_round == 0 || !wanted) {
    file.Close();
    return false;
  }
  // A list passed over is read at a step of its own.
  sup::SetStep(rules.pairing == PairingList::kPassedOver ? 3405 : 3410);
  ReadPairingList(section, rules.pairing);
  sup::SetStep(3410);
  ReadRecords(section);
  if (rules.pairing == PairingList::kChecked) CheckPairingList(section);
  return true;
}

void WriteSectionFile(std::string_view code, const Section& section, SectionFileForm form) {
  sup::File file(SectionFileName(code, section.letter), sup::FileMode::kOutput, kSectionFileNumber);
  file.WriteFields({section.title, section.planned_rounds, section.current_round, section.count});
  if (form == SectionFileForm::kFull)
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
