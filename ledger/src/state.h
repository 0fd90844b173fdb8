// The state of LEDGER: one instance per run, created inside LedgerMain. Every screen of the
// program reads and changes it; nothing of it is kept when LEDGER ends.
#pragma once
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/member_codes.h"
#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"

namespace ledger {

// Where the program goes next: every screen returns the next one (step labels in the
// comments), so long sessions never grow the stack.
enum class Next {
  kProgramMenu,       // 130: keys 1 to 9 and 0
  kSectionMenu,       // 500: keys 1 to 4 and 0, on the chosen section
  kDataEntry,         // 1000: section menu key "1"
  kDataListing,       // 1200: section menu key "2"
  kFederationReport,  // section menu keys "3" (screen) and "4" (printer)
  kAccountSummary,    // program menu keys "6" (screen) and "7" (printer)
  kPromotions,        // program menu key "8": section A
  kForecast,          // program menu key "9": section A
};

// --- Texts built once at start-up ----------------------------------------------------------
inline constexpr const char* kVersionText = " Rel.  2011 ";
// The status line of the standard screen (row 25).
inline const std::string kTitleLine = std::string(" - LEDGER5 - ") + kVersionText;
inline constexpr const char* kFrameTitle = " TORNEO DI SCACCHI (FESTIVAL)";
inline constexpr int kFrameTitleColumn = 25;

// --- Report templates ------------------------------------------------------------------------
// One line per player of the federation report: number, name, category, card or birth date,
// the three fees, points, rating before and after.
inline const std::string kFederationLineTemplate =
    "### \\                         \\ \\\\ \\     \\ ###.## ##.## ##.# #### #### ##.##";
inline const std::string kFederationTotalsTemplate =
    " #,###.##  #,###.##                        #,###.## ";
// One line per player of the administrative data listing.
inline const std::string kListingTemplate =
    "### \\                    \\ \\   \\ \\     \\  ###.##    ###.##   ###.##";
inline const std::string kSectionLineTemplate =
    "\\                        \\##,###.##  #,###.##  #,###.##    ##,###.## ";
inline const std::string kStatementLineTemplate = "\\" + std::string(62, ' ') + "\\##,###.## ";
inline const std::string kPromotedListTemplate =
    "\\                          \\ \\\\   ####  ##.#   ##   \\ \\";

// --- Administration file ---------------------------------------------------------------------
// One 82-byte record per player of the section, record i for player i, under file number 4.
constexpr int kAdminFile = 4;
constexpr int kAdminRecordLength = 82;
// The record's nine text fields, numbered as bound.
enum AdminField : int {
  kNameProvince = 1,  // 28: the first 28 characters of the player record
  kCategory,          // 2: the record's columns 29-30
  kAddress,           // 22
  kPostcode,          // 5
  kCardOrBirth,       // 7: the membership card number, else the birth date
  kOnSiteCardFee,     // 6
  kFederationFee,     // 5
  kPromotionFee,      // 5
  kRecordEnd,         // 2: byte 13 and a blank
};
// The federation fee a new record is given.
inline constexpr const char* kNewRecordFee = "5.00";
inline constexpr std::array<int, 9> kAdminFieldWidths = {28, 2, 22, 5, 7, 6, 5, 5, 2};
// The administration file of a section: CODE.ADC for section A.
std::string AdminFileName(std::string_view code, char letter);

// The section LEDGER read last (the chosen one, or A for the lists and the start), with what is
// derived from it. `section.letter` is "=" while nothing is loaded;
// `section.national` holds the rating each report uses (the international one where it is
// 1200 or more), `section.k_factor` K, `section.international` the international rating texts.
struct LoadedSection {
  common::Section section;
  int record_length = common::RecordLength(0);        // 5 x current round + 30
  std::array<int, common::kMaxRecords + 1> scores{};  // half points; "S" counts 2
  common::MemberCodes member_codes;                   // from CODE.SID, "" where none
};

// Of the frame's config only the five section names are used; its date text is not made. Its
// destination is "VIDEO" or "CARTA" only, set by each report entry of the menus; "VIDEO" at
// start-up.
struct Ledger : common::TournamentFrame {
  Ledger() : TournamentFrame(common::PrintDestination::FileClosing::kWhenChosenAgain) {}

  // --- Screen, input and report routines -------------------------------------------------
  // The report in force, started again on the screen when the printer fails.
  Next report = Next::kProgramMenu;

  // --- Sections ----------------------------------------------------------------------------
  int chosen = 0;  // the section number 1 to 5 opened last from the program menu; 0: none
  LoadedSection last_read;

  // --- Data entry -------------------------------------------------------------------------------
  // The federation fee stored last (5 characters with padding), offered to the next player
  // handled in any section who has no fee of his own; empty until a fee is stored.
  std::string carried_fee;
  // By section A to E, the players whose form was passed in this run: their fee is their own,
  // even where it reads as a new record's.
  std::array<std::bitset<common::kMaxRecords + 1>, common::kSections> fee_given;

  // --- Account summary ------------------------------------------------------------------------
  // The six amounts typed under the summary (homologation fee, deposit paid, travel refund,
  // arbiter fee, postage, free-entry deduction), offered again at the next summary of the run.
  std::array<std::string, 6> typed_amounts;
};

// --- Frame helpers (ledger.cpp) ----------------------------------------------------------------
// The screen cleared, then the chosen section's name on row 5 over a rule: the heading of the
// section menu and of the data entry.
void ShowSectionHeading(const Ledger& ledger);
// The report line with a line end on the destination; it never pages the screen.
void OutputLine(Ledger& ledger, std::string_view line);
// The lines on the destination; an empty line is written as `OutputBlankLine` writes it.
void OutputLines(Ledger& ledger, const std::vector<std::string>& lines);
// The report line without a line end.
void OutputPart(Ledger& ledger, std::string_view line);
// An empty line on the destination; on the screen, once the cursor is on row 24 or lower, a
// silent wait and the scroll region cleared instead.
void OutputBlankLine(Ledger& ledger);
// "batti un tasto" at the cursor, then any key.
void PauseForKey(Ledger& ledger);
// Any key, nothing shown.
void WaitForKey(Ledger& ledger);
// The line editor's rules: a 7-character field takes the point and refuses the blank.
inline const common::EditRules kEditRules{.seven_takes_point = true};

// --- Section data (section_data.cpp) ---------------------------------------------------------
// The section file of `letter` into the loaded section: header, records, record length,
// scores. Nothing else of the loaded section changes.
void LoadSection(Ledger& ledger, char letter);
// The loaded section's national ratings (a missing file is written with every player unrated,
// and the load ends there), international ratings and member codes; the administration file
// is left open, with the member codes copied into the records already written.
void LoadRatings(Ledger& ledger);
// Keys 1 to 5 of the program menu: the section loaded whole and made the chosen section, its
// administration records given their values.
void OpenChosenSection(Ledger& ledger, int number);

// --- Administration file (admin_file.cpp) ------------------------------------------------------
// Closes the administration file if open, opens the loaded section's (created when missing)
// and binds the record fields.
void OpenAdminFile(Ledger& ledger);
// Record access on file 4: the read makes the fields show record `player`.
void ReadAdminRecord(int player);
void WriteAdminRecord(int player);
// The record as the screen took it, written and on the disk: an error of the disk is raised.
// The records the program derives from the other files (every opening writes them anew) are
// only written.
void SaveAdminRecord(int player);
std::string AdminText(int field);
void PutAdminField(int field, std::string_view text);
// A record never written: its federation fee begins with byte 0.
bool NeverWritten();
// Every record of the loaded section: new-record values where never written, name, province
// and category from the player record.
void RefreshAdminRecords(Ledger& ledger);
// The member codes into the card or birth date fields of the records already written, only
// where the field holds no card number or birth date ("0" or empty).
void CopyMemberCodes(Ledger& ledger);

// --- Data entry and listing (entry.cpp, listing.cpp) --------------------------------------------
Next EnterAdministrativeData(Ledger& ledger);
Next ListAdministrativeData(Ledger& ledger);

// --- Reports and promotions --------------------------------------------------------------------
// Each on the destination its menu entry set; each returns the menu it was reached from.
Next FederationReport(Ledger& ledger);
Next AccountSummary(Ledger& ledger);
Next Promotions(Ledger& ledger);
Next PromotionForecast(Ledger& ledger);

}  // namespace ledger
