/*
 * Holds the rules that a tournament's files share: how its code is checked and turned into file
 * names, how texts and ratings are interpreted, and how the current code and the section
 * configuration are loaded and saved. The code is the stem of the file names, so both functions
 * that read codes from a file accept one only after IsValidTournamentCode. The configuration is
 * plain fields in sequence, so its loader and its saver must keep the same order.
 */
#include "common/files/tournament.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "support/support.h"

namespace common {

// The order is the rank that CategoryRank returns, from 0 for "NC" to 10 for "GM"; moving an entry
// changes the ranks.
const std::array<std::string_view, 11> kCategoryCodes = {"NC", "AM", "1S", "3N", "2N", "1N",
                                                         "CM", "-M", "FM", "IM", "GM"};
// These defaults are indexed from 0, while the tables in Config count sections from 1.
const std::array<std::string_view, kSections> kDefaultCategories = {"CM", "1N", "2N", "3N", "ES"};
const std::array<std::string_view, kSections> kDefaultSectionNames = {
    "MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "3'NAZIONALE", "ESORDIENTI"};

int CategoryRank(std::string_view code) {
  for (size_t i = 0; i < kCategoryCodes.size(); ++i)
    if (kCategoryCodes[i] == code) return static_cast<int>(i);
  // An unknown code ranks with "NC", so the caller cannot tell the two apart.
  return 0;
}

std::string CleanTypedCode(std::string_view typed) {
  std::string code(typed);
  // Each character is replaced, not removed, so the length stays: "A.B" becomes "A-B". A leading
  // dot turns into a leading dash, which IsValidTournamentCode refuses.
  for (char& c : code)
    if (std::string_view("./\\+(<>*|)").find(c) != std::string_view::npos) c = '-';
  return code;
}

bool IsValidTournamentCode(std::string_view code) {
  // "." and ".." name folders, and a leading dash would be taken for an option in a command.
  if (code.empty() || code.size() > 7 || code == "." || code == ".." || code[0] == '-')
    return false;
  for (unsigned char c : code) {
    if (c <= 32 || c == 127) return false;  // a blank would split the name in a command
    if (std::string_view("/\\\"*?[]").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  }
  return true;
}

std::string SectionFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter;
}
std::string NationalRatingFileName(std::string_view code, char letter) {
  return SectionFileName(code, letter) + "EL";
}
std::string InternationalRatingFileName(std::string_view code, char letter) {
  return SectionFileName(code, letter) + "FI";
}
std::string ConfigFileName(std::string_view code) { return std::string(code) + ".CFG"; }
std::string PrintFileName(std::string_view code) { return std::string(code) + ".TXT"; }

// Exactly `width` characters come back, cut or padded with blanks, so whatever is joined behind
// them starts at a fixed column.
std::string Fitted(std::string_view text, size_t width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

PairingSystem SystemOf(std::string_view title) {
  // The size is tested first because size() - 3 would wrap around on a shorter title.
  return title.size() >= 3 && title.substr(title.size() - 3) == "-SV" ? PairingSystem::kLimSwiss
                                                                      : PairingSystem::kItaloSwiss;
}

const char* SystemName(PairingSystem system) {
  return system == PairingSystem::kLimSwiss ? "Svizzero (LIM)" : "Italosvizz. FSI";
}

bool RatingTextAbove(std::string_view text, int threshold) {
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first != std::string_view::npos) {
    // Digits between blanks are compared as a number: "950" is not above 1399, though in text
    // order it would be, since "9" sorts after "1".
    std::string_view digits = text.substr(first, last - first + 1);
    bool numeric = true;
    for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
    if (numeric) return sup::TextNumber(digits) > threshold;
  }
  // Blank text and text with any other character fall back to text order against the threshold
  // written out.
  return sup::CompareText(text, std::to_string(threshold)) > 0;
}

int RatingOfText(std::string_view text) {
  const double value = sup::TextNumber(text);
  // The negated test also catches a value that is not a number. A fraction, a negative or a rating
  // above the highest gives 0.
  if (!(value >= 0 && value <= kHighestRating) || value != std::floor(value)) return 0;
  return static_cast<int>(value);
}

std::string MakeDateText(std::string_view current_date) {
  std::string date(current_date);
  if (date.size() < 10) return date;
  // Swaps the first two parts and shortens the year: "MM-DD-YYYY" becomes "DD-MM-YY". A text under
  // 10 characters has been returned as it came.
  return date.substr(3, 3) + date.substr(0, 3) + date.substr(date.size() - 2);
}

bool LoadTournamentCode(std::string* code) {
  sup::SetStep(57);
  sup::File file(kCurrentTournamentFile, sup::FileMode::kInput, 1);
  std::string read = file.ReadField();
  file.Close();
  // On a refused code the caller's string keeps its value. A missing or empty file raises instead,
  // and NoTournamentInPlay recognises those errors.
  if (!IsValidTournamentCode(read)) return false;
  *code = read;
  return true;
}

bool NoTournamentInPlay(const sup::Error& error) {
  return sup::IsMissingFile(error) || error.code() == sup::kInputPastEnd;
}

std::vector<std::string> ReadTournamentCodes(int file) {
  std::vector<std::string> codes;
  // Line by line: a name may hold a quote or a comma, which are no separators here.
  while (!sup::AtEndOfFile(file)) {
    std::string name = sup::ReadLine(file);
    // Only first-section files count: "ABC.A" gives "ABC". The size test comes first, so the dot
    // can be looked up and at least one character is left for the code.
    if (name.size() < 3 || name[name.size() - 2] != '.' ||
        (name.back() != 'A' && name.back() != 'a'))
      continue;
    std::string code = name.substr(0, name.size() - 2);
    // The part of a name cut by a line break names no tournament of the folder, and a section
    // file that is a link out of it no tournament of the folder either: chosen, it would be
    // named in "SIGLA.5" and given a configuration of its own.
    const std::string section = SectionFileName(code, 'A');
    if (IsValidTournamentCode(code) && sup::FileExists(section) && !sup::LinksOutOfFolder(section))
      codes.push_back(std::move(code));
  }
  return codes;
}

void SaveTournamentCode(std::string_view code) {
  sup::File file(kCurrentTournamentFile, sup::FileMode::kOutput, 1);
  file.WriteFields({std::string(code)});
  file.Close();
}

ConfigFound LoadSectionConfig(std::string_view code, Config& config, ConfigTail tail,
                              int sections_step) {
  sup::SetStep(90);
  std::optional<sup::File> file = sup::File::TryInput(ConfigFileName(code), 3);
  if (!file) return ConfigFound::kMissing;
  sup::SetStep(sections_step);
  // Fields go straight into `config`, so an error here leaves the sections already read in place.
  // It is raised whatever `tail` says, since the sections are required.
  for (int i = 1; i <= kSections; ++i) {
    config.names[i] = file->ReadField();
    config.rounds[i] = sup::RoundToShort(file->ReadNumber());
  }
  // A last line cut short is not what was written: 11 rounds cut to 1 would be taken.
  file->RequireWholeLine();
  sup::SetStep(94);
  ConfigFound found = ConfigFound::kSectionsOnly;
  // A text is taken only when its line is whole.
  auto text = [&file] {
    std::string line = file->ReadField();
    file->RequireWholeLine();
    return line;
  };
  try {
    if (!file->AtEnd()) {
      config.city = text();
      config.arbiter = text();
      config.start_date = text();
      found = ConfigFound::kComplete;
      sup::SetStep(96);
      // The printer codes may be absent: the configuration is still complete and the old value
      // stays.
      if (!file->AtEnd()) config.printer_codes = sup::RoundToShort(file->ReadNumber());
    }
  } catch (const sup::Error&) {
    // An optional tail that fails is reported as sections only, though texts read before the
    // failure stay in `config`.
    if (tail == ConfigTail::kMustRead) throw;
    file->Close();
    return ConfigFound::kSectionsOnly;
  }
  sup::SetStep(97);
  file->Close();
  return found;
}

void SaveSectionConfig(std::string_view code, const Config& config) {
  sup::SetStep(5180);
  sup::File file(ConfigFileName(code), sup::FileMode::kOutput, 3);
  // The same sequence as LoadSectionConfig reads: name and rounds by section, then city, arbiter,
  // start date and printer codes.
  for (int i = 1; i <= kSections; ++i) file.WriteFields({config.names[i], config.rounds[i]});
  file.WriteText(config.city, true);
  file.WriteText(config.arbiter, true);
  file.WriteText(config.start_date, true);
  file.WriteText(sup::NumberText(config.printer_codes) + " ", true);
  sup::SetStep(5184);
  file.Close();
}

}  // namespace common
