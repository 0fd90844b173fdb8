// The rating report CODE.elo for the federation's homologation program, and the tranches of
// the internationally unrated players on the screen. Every file the report needs and every
// result it reports are checked before anything is written, and the report is written whole
// or not at all.
#include "report.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/files/member_codes.h"
#include "common/files/rating_change_file.h"
#include "common/files/tournament.h"
#include "common/rating/rating.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr int kLinesPerPage = 20;
constexpr double kLargestChange = 999;  // the three digits of the report's field
constexpr const char* kTitle = "GENERA FILE .ELO PER OMOLOGA e SEGNALA TRANCHES ";
constexpr const char* kTemplate =
    R"(\     \!\      \!\                       \!\ \!\ \!\      \!\  \!\\!\  \!###+!##!####!##.#!####!)";
constexpr const char* kSeparator = ",";

// The texts read for the report, one per player.
struct ReportInputs {
  common::MemberCodes member_codes;
  std::array<std::string, kMaxPlayers + 1> national_ratings;
  bool member_codes_missing = false;
  std::vector<std::string> refusals;  // why the report cannot be made; empty: it can
};

void ShowTitle() {
  sup::ClearScreen();
  common::WriteAt(2, 15, kTitle, true);
}

// INTRATE's pause: the text, a line end, then any key.
void Pause(Intrate& intrate) {
  common::PauseForKey(intrate.in);
  common::EndLine();
}

// The lines one under the other, a pause after every twentieth.
void ShowPaged(Intrate& intrate, const std::vector<std::string>& lines) {
  int shown = 0;
  for (const std::string& line : lines) {
    common::WriteTextItem(line, true);
    if (++shown % kLinesPerPage == 0) Pause(intrate);
  }
}

std::string MissingFileText(const std::string& name) {
  return "manca o e' incompleto il file " + sup::ScreenName(name);
}

// Reads a line of `name` for each player with `read(file, p)`; a file shorter than the section,
// or whose last line is cut short, adds its refusal. False when the file is missing; one that
// is there but cannot be opened raises its error.
template <typename Read>
bool ReadPlayerLines(const Intrate& intrate, const std::string& name, ReportInputs& in, Read read) {
  std::optional<sup::File> file = sup::File::TryInput(name, 1);
  if (!file) return false;
  for (int p = 1; p <= intrate.section.count; ++p) {
    if (file->AtEnd()) {
      in.refusals.push_back(MissingFileText(name));
      break;
    }
    read(*file, p);
    if (file->EndedInsideLine()) {
      in.refusals.push_back(MissingFileText(name));
      break;
    }
  }
  file->Close();
  return true;
}

// Step 1000. The first 7 characters of each player's item; a missing file leaves every code
// blank, a short one refuses the report.
void ReadMemberCodes(const Intrate& intrate, ReportInputs& in) {
  for (auto& code : in.member_codes) code.clear();
  SetStep(1000);
  in.member_codes_missing = !ReadPlayerLines(
      intrate, common::MemberCodeFileName(intrate.code, intrate.section.letter), in,
      [&in](sup::File& file, int p) {
        in.member_codes[p] = sup::LeftPart(file.ReadField(), common::kMemberCodeLength);
      });
}

// Step 1001. The national rating is what each line holds before its first ",", as the report
// shows it.
void ReadNationalRatings(const Intrate& intrate, ReportInputs& in) {
  const std::string name = common::NationalRatingFileName(intrate.code, intrate.section.letter);
  SetStep(1001);
  const bool found = ReadPlayerLines(intrate, name, in, [&in](sup::File& file, int p) {
    const std::string line = file.ReadLine();
    in.national_ratings[p] = line.substr(0, line.find(','));
  });
  if (!found) in.refusals.push_back(MissingFileText(name));
}

// Step 1002. The national changes of the last change listing by player number; the last line
// of a player counts. False when the file is missing, or damaged: a change beyond the three
// digits of the report (an exponent form) is none NATRATE writes, and a last line cut short
// may hold a change cut to fewer digits.
bool ReadNationalChanges(const Intrate& intrate, std::array<int, kMaxPlayers + 1>& changes) {
  const std::string name = common::RatingChangeFileName(intrate.code, intrate.section.letter);
  changes.fill(0);
  SetStep(1002);
  std::optional<sup::File> opened = sup::File::TryInput(name, 1);
  if (!opened) return false;
  sup::File& file = *opened;
  bool whole = true;
  while (whole && !file.AtEnd()) {
    const std::string line = file.ReadLine();
    if (file.EndedInsideLine()) {
      whole = false;
      break;
    }
    const double player = sup::TextNumber(sup::LeftPart(line, 4));
    std::string signed_number;
    for (char c : sup::MidPart(line, 5, 4))
      if (c != ' ') signed_number += c;
    if (!(player >= 1 && player <= kMaxPlayers)) continue;
    const double change = sup::TextNumber(signed_number);
    whole = change >= -kLargestChange && change <= kLargestChange;
    if (whole) changes[static_cast<int>(player)] = static_cast<int>(change);
  }
  file.Close();
  return whole;
}

// What the report takes from a player record, read once.
struct RecordFields {
  std::string name;  // the first 25 characters
  std::string category;
  std::string federation;
  std::string round_codes;  // six characters a round
  // The rounds whose result cannot be reported (missing or adjourned), as number texts.
  std::string unreported_rounds;
};

std::string CategoryText(std::string_view category) {
  return category == "-M" ? "M  " : std::string(category) + " ";
}

RecordFields ReadRecordFields(const common::Section& s, int player) {
  const std::string& bytes = s.records[player];
  const common::RecordView record(bytes);
  RecordFields fields;
  fields.name = record.Name();
  fields.category = CategoryText(record.Category());
  fields.federation = FederationText(bytes);
  for (int r = 1; r <= s.current_round; ++r) {
    const int opponent = common::GroupOf(bytes, r).opponent;
    fields.round_codes += RoundCode(bytes, r, common::WithDummy(s, player, opponent));
    const std::string_view result = record.Stored(r).result;
    if (result.empty() || std::string_view("012Z").find(result[0]) == std::string_view::npos)
      fields.unreported_rounds += sup::NumberText(r);
  }
  return fields;
}

// A missing result or an adjourned game cannot be reported to the federation: the players
// and rounds are named.
void CheckResults(const Intrate& intrate, const std::vector<RecordFields>& fields,
                  ReportInputs& in) {
  const common::Section& s = intrate.section;
  bool first = true;
  for (int p = 1; p <= s.count; ++p) {
    if (common::IsDummy(s.records[p])) continue;
    const std::string& rounds = fields[p].unreported_rounds;
    if (rounds.empty()) continue;
    if (first) in.refusals.push_back("risultato mancante o partita sospesa:");
    first = false;
    in.refusals.push_back(sup::FormatPicture("###  ", {p}) + fields[p].name + " turno" + rounds);
  }
}

// The refusal on the report's screen; nothing was written.
Next Refuse(Intrate& intrate, const std::vector<std::string>& lines) {
  ShowTitle();
  common::EndLine();
  common::WriteTextItem("File .ELO non generato:", true);
  ShowPaged(intrate, lines);
  common::EndLine();
  Pause(intrate);
  return Next::kProgramMenu;
}

// A report of whatever section may be there already: only "S" replaces it.
bool MayReplace(Intrate& intrate, const std::string& name) {
  if (!sup::FileExists(name)) return true;
  ShowTitle();
  common::EndLine();
  common::WriteTextItem("Il file " + sup::ScreenName(name) + " esiste gia': sostituirlo ? (S/N) ");
  for (;;) {
    const std::string key = common::GetMenuKey(intrate.in);
    if (key == "S") return true;
    if (key == "N" || key == "\x1b") return false;
  }
}

// The report's place of a real player: his place in the ranking less the dummies ranked above
// him, so that a dummy that scored (a bye set by hand) leaves no place out of 1 to N.
int ReportPlace(const Intrate& intrate, int player) {
  const common::Section& s = intrate.section;
  const int place = intrate.table.places[player];
  int dummies_above = 0;
  for (int p = 1; p <= s.count; ++p)
    if (common::IsDummy(s.records[p]) && intrate.table.places[p] < place) ++dummies_above;
  return place - dummies_above;
}

}  // namespace

std::string FederationText(std::string_view record) {
  std::string federation(common::RecordView(record).Province());
  federation.resize(3, ' ');
  return federation.find(' ') == std::string::npos ? federation : "ITA";
}

std::string RatingReportFileName(std::string_view code) { return std::string(code) + ".elo"; }

std::string ReportLineStart(const ReportValues& v) {
  return sup::FormatPicture(kTemplate, {v.member_code,
                                        kSeparator,
                                        v.international_code,
                                        kSeparator,
                                        v.name,
                                        kSeparator,
                                        v.category,
                                        kSeparator,
                                        v.federation,
                                        kSeparator,
                                        v.birth_date,
                                        kSeparator,
                                        v.national_rating,
                                        kSeparator,
                                        v.k,
                                        kSeparator,
                                        v.international_rating,
                                        kSeparator,
                                        v.national_change,
                                        kSeparator,
                                        v.games,
                                        kSeparator,
                                        v.average,
                                        kSeparator,
                                        v.half_points / 2.0,
                                        kSeparator,
                                        v.place,
                                        kSeparator});
}

std::string RoundCode(std::string_view record, int round, bool with_dummy) {
  const common::RoundGroup g = common::GroupOf(record, round);
  std::string code = g.opponent != 0 ? "1" : "0";
  code += g.opponent != 0 ? common::RecordView(record).Stored(round).opponent : "000";
  // A bye is no game, whatever was typed for it: the federation's program sees a forfeit.
  const char colour = g.kind == 'B' ? 'b' : g.kind == 'N' ? 'n' : '-';
  code += with_dummy ? '-' : colour;
  switch (g.result) {
    case '1': code += '3'; break;
    case '2':
    case 'S': code += '1'; break;
    default:  // a loss, and a double zero, which is a loss for both
      code += '2';
      break;
  }
  return code;
}

Next WriteRatingReport(Intrate& intrate) {
  const common::Section& s = intrate.section;
  ReportInputs in;
  ReadMemberCodes(intrate, in);
  ReadNationalRatings(intrate, in);
  std::array<int, kMaxPlayers + 1> changes{};
  bool unrated = false;
  for (int p = 1; p <= s.count; ++p)
    if (!common::IsDummy(s.records[p]) && !InternationallyRated(intrate, p)) unrated = true;
  if (unrated && !ReadNationalChanges(intrate, changes))
    in.refusals.push_back(
        MissingFileText(common::RatingChangeFileName(intrate.code, intrate.section.letter)));
  std::vector<RecordFields> fields(s.count + 1);
  for (int p = 1; p <= s.count; ++p)
    if (!common::IsDummy(s.records[p])) fields[p] = ReadRecordFields(s, p);
  CheckResults(intrate, fields, in);
  if (!in.refusals.empty()) return Refuse(intrate, in.refusals);

  // Every line is made before the file is opened: a damaged record stops the report here.
  SetStep(1010);
  std::vector<std::string> lines = {s.title,
                                    intrate.config.city,
                                    intrate.config.start_date,
                                    intrate.config.arbiter,
                                    sup::NumberText(s.planned_rounds) + " ",
                                    sup::NumberText(s.count - intrate.dummy_count) + " "};
  std::vector<std::string> tranche_lines;
  for (int p = 1; p <= s.count; ++p) {
    if (common::IsDummy(s.records[p])) continue;
    const RecordFields& record = fields[p];
    const bool rated = InternationallyRated(intrate, p);
    const Tranche t = ComputeTranche(intrate, p);
    if (!rated)
      tranche_lines.push_back(record.name + " tranche di" + sup::NumberText(t.games) + " " +
                              " partite con performance = " + sup::NumberText(t.performance) + " ");
    ReportValues v;
    v.member_code = in.member_codes[p];
    v.international_code = intrate.table.codes[p];
    v.name = record.name;
    v.category = record.category;
    v.federation = record.federation;
    v.birth_date = intrate.table.birth_dates[p];
    v.national_rating = in.national_ratings[p];
    v.k = rated ? "0 " : "30";
    v.international_rating = s.international[p];
    v.national_change = rated ? 0 : changes[p];
    v.games = t.games;
    v.average = t.average;
    v.half_points = t.half_points;
    v.place = ReportPlace(intrate, p);
    std::string line = ReportLineStart(v);
    line += record.round_codes;
    lines.push_back(std::move(line));
  }

  const std::string name = RatingReportFileName(intrate.code);
  if (!MayReplace(intrate, name)) return Next::kProgramMenu;
  ShowTitle();
  if (in.member_codes_missing) {
    common::EndLine();
    common::WriteTextItem("MANCA FILE CODICI FSI", true);
  }
  SetStep(1020);
  sup::File report(name, sup::FileMode::kOutput, 4);
  for (const std::string& line : lines) report.WriteText(line, true);
  report.Close();
  StoreTranchePerformances(intrate);
  intrate.report_flag = kReportWritten;
  ShowPaged(intrate, tranche_lines);
  Pause(intrate);
  return Next::kProgramMenu;
}

}  // namespace intrate
