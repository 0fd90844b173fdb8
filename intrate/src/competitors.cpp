// INTRATE's competitor list with international ratings, codes and birth dates, and the
// correction of one player's international rating.
#include <optional>
#include <string>

#include "common/files/tournament.h"
#include "common/print/player_list.h"
#include "common/print/player_order.h"
#include "common/screens/screen_routines.h"
#include "report.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr const char* kLineTemplate =
    R"(###  \                       \  \ \  \\  \  \      \        \   \      \)";
constexpr int kRatingLength = 4;

}  // namespace

Next CompetitorList(Intrate& intrate) {
  const common::Section& s = intrate.section;
  SetStep(5000);
  sup::ClearScreen();
  const std::string dashes(78, '-');
  const common::PlayerListFrame frame{
      {s.title,
       std::string(12, ' ') + "ELENCO CONCORRENTI TORNEO " + intrate.config.names[s.index] +
           " CON ELO FIDE",
       "", "num.   nome            citta'          Elo Fide      codice     nascita  ", dashes},
      {dashes}};
  common::PrintPlayerList(intrate.destination, intrate.in, frame, common::DrawOrder(s), [&](int p) {
    const std::string& record = s.records[p];
    return std::optional<std::string>(sup::FormatPicture(
        kLineTemplate, {p, common::RecordView(record).Name(), FederationText(record),
                        common::RecordView(record).Category(), s.international[p],
                        intrate.table.codes[p], intrate.table.birth_dates[p]}));
  });
  return Next::kProgramMenu;
}

// One player per run; the file is written even when nothing changed, unless the report was
// made, which the menu then says.
Next CorrectInternationalRating(Intrate& intrate) {
  SetStep(2000);
  common::ShowTitleAndRule(15, "CONTROLLO ELO FIDE SINGOLO CONCORRENTE");
  if (const std::optional<int> player =
          common::AskPlayer(intrate.in, intrate.section, kFindRules)) {
    const int p = *player;
    sup::MoveCursor(sup::CursorRow(), 36);
    sup::WriteItem("ELO FIDE     :   ");
    // The text is taken as typed (a "t" marks a rating left out of the tables), but a number
    // with an exponent is refused as everywhere: the field starts again from the old text.
    std::string& rating = intrate.section.international[p];
    rating =
        common::EditUntilAccepted(intrate.in, kRatingLength, rating, {}, common::WithoutExponent);
  }
  SetStep(2010);
  if (!SaveRatings(intrate)) intrate.menu_notice = kNotSavedNotice;
  return Next::kProgramMenu;
}

}  // namespace intrate
