// The files of a tournament, as every program of the suite reads them; the player record is in
// player_record.h.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/player_record.h"
#include "support/errors.h"

namespace common {

constexpr int kMaxRecords = 254;
constexpr int kMaxRounds = 11;
constexpr int kSections = 5;
constexpr int kHighestRating = 9999;

// Category codes in rank order: index 0 to 10.
extern const std::array<std::string_view, 11> kCategoryCodes;
// Offered when a player is registered by hand, by section A to E.
extern const std::array<std::string_view, kSections> kDefaultCategories;
// Used when the configuration file is written anew, by section A to E.
extern const std::array<std::string_view, kSections> kDefaultSectionNames;

// 0 to 10; a code not in the table ranks 0.
int CategoryRank(std::string_view code);

// --- Tournament code and file names ---------------------------------------------------------
// A code typed for a new tournament, with the characters that cannot stand in a file name
// replaced by "-".
std::string CleanTypedCode(std::string_view typed);
// A code safe as the stem of file names: 1 to 7 bytes, no path separator, blank, control
// byte, quote or wildcard, not "." or "..", not beginning with "-". Codes read from files that
// fail this are treated as no code.
bool IsValidTournamentCode(std::string_view code);
std::string SectionFileName(std::string_view code, char letter);              // CODE.A
std::string NationalRatingFileName(std::string_view code, char letter);       // CODE.AEL
std::string InternationalRatingFileName(std::string_view code, char letter);  // CODE.AFI
std::string ConfigFileName(std::string_view code);                            // CODE.CFG
std::string PrintFileName(std::string_view code);                             // CODE.TXT
inline constexpr const char* kCurrentTournamentFile = "SIGLA.5";
inline constexpr const char* kTournamentListing = "LISTA";
inline constexpr const char* kTournamentListFile = "FESTIVAL.SIG";

// The text cut or padded with blanks to `width`.
std::string Fitted(std::string_view text, size_t width);

// The pairing system of a section, named by its title: a title ending "-SV" is Lim Swiss.
enum class PairingSystem { kItaloSwiss, kLimSwiss };
PairingSystem SystemOf(std::string_view title);
// "Italosvizz. FSI" or "Svizzero (LIM)", as the section menus name the system.
const char* SystemName(PairingSystem system);

// An international rating text above a threshold: by value when the text is a number, else
// in text order.
bool RatingTextAbove(std::string_view text, int threshold);
// The rating a rating text read from a file stands for: the number it begins with when that is
// a whole number from 0 to kHighestRating; any other number (a fraction, a sign, an exponent
// beyond every rating) is no rating, 0, as a text without a number is. Sums and averages of
// ratings take ratings through it.
int RatingOfText(std::string_view text);

// "DD-MM-YY" from the clock's "MM-DD-YYYY".
std::string MakeDateText(std::string_view current_date);

// --- Current tournament and configuration ----------------------------------------------------
// Reads "SIGLA.5" (file number 1). Errors of the support layer reach the caller (missing file:
// 53); a code that is not valid gives false.
bool LoadTournamentCode(std::string* code);
// Whether an error of LoadTournamentCode says only that no tournament is in play: "SIGLA.5" is
// missing or empty. A file that is there but cannot be read is an error of its own.
bool NoTournamentInPlay(const sup::Error& error);
void SaveTournamentCode(std::string_view code);
// The codes of the tournament listing open under `file`: one file name a line, each a code
// and ".A"; a line that is not such a name, whose code is not valid or whose section-A file
// is not in the folder (missing, or a link out of it), is skipped. Read to the end of the
// file.
std::vector<std::string> ReadTournamentCodes(int file);

struct Config {
  std::array<std::string, kSections + 1> names;  // 1 to 5
  std::array<int, kSections + 1> rounds{};       // planned rounds, 1 to 5
  std::string city, arbiter, start_date;
  int printer_codes = 0;
};
inline constexpr std::array<std::string_view, 3> kConfigLabels = {
    "Citta' sede torneo:", "Nome Arbitro capo: ", "Data inizio torneo:"};

// What the read of the configuration found.
enum class ConfigFound {
  kMissing,       // the file is not there (nothing of the configuration changes)
  kSectionsOnly,  // the five sections; the file ends there, or what follows could not be read
  kComplete,      // the five sections and the three texts (the flag too when the file holds it)
};
// What the read does when the lines after the five sections cannot be read: the error reaches
// the caller, or the read stops there and keeps what it has.
enum class ConfigTail { kMustRead, kReadAsFar };

// Reads CODE.CFG (file number 3): the five sections; then, when the file goes on, the three
// texts; then, when it goes on, the flag. What the file does not hold keeps its value; a
// section line or a text whose line is the last and cut short is error 62, as a file that ends
// before it. An error within the five sections reaches the caller at `sections_step`; a file
// that is not there gives kMissing, its error 53 (step 90) left as the latest one raised; one
// that is there but cannot be opened raises its error at step 90.
ConfigFound LoadSectionConfig(std::string_view code, Config& config,
                              ConfigTail tail = ConfigTail::kMustRead, int sections_step = 91);
void SaveSectionConfig(std::string_view code, const Config& config);

}  // namespace common
