// The conversion of the federation's list file into the suite's international list: the
// listing of the raw files, the choice, the confirmation and the replacement of the list.
#include "common/files/rating_list.h"
#include "common/screens/screen_routines.h"
#include "raw_list.h"
#include "state.h"
#include "support/support.h"

namespace intlist {

namespace {

using sup::SetStep;

void Line(std::string_view text) { sup::WriteItem(text, true); }

// A message, a key, and the menu: nothing has been replaced.
Next Abandon(Intlist& intlist, std::string_view message) {
  Line(message);
  common::GetMenuKey(intlist.in);
  return Next::kProgramMenu;
}

// A name the delete command takes as one plain name, never as a pattern or two names.
bool PlainName(std::string_view name) {
  return !name.empty() && name.find_first_of(" \t*?\\") == std::string_view::npos;
}

// Steps 6100-6155: the chosen entry, or 0 when the operator leaves (the menu follows).
int ChooseRawList(Intlist& intlist) {
  SetStep(6100);
  sup::RunCommand("DIR /B *FRL*.TXT > LISTAFID");
  int count = 0;
  bool more = false;
  SetStep(6110);
  sup::File listing(kRawListing, sup::FileMode::kInput, 5);
  sup::MoveCursor(10, 1);
  SetStep(6115);
  while (!listing.AtEnd()) {
    // The whole line: a name is never cut at a comma.
    std::string name = listing.ReadLine();
    if (name.empty()) continue;
    if (count == kMaxRawLists) {
      more = true;
      continue;
    }
    intlist.raw_lists[++count] = name;
    sup::ConsoleWriteGlyphs(sup::NumberText(count) + " " + sup::ScreenName(name), true);
  }
  SetStep(6127);
  listing.Close();
  if (count == 0) {
    Abandon(intlist, "File richiesto non trovato");
    return 0;
  }
  if (more) Line("Altri file presenti: se ne elencano 9");
  SetStep(6135);
  common::EndLine();
  sup::WriteItem("SCEGLI IL NUMERO DEL FILE VOLUTO (ESC annulla)");
  sup::MoveCursor(sup::CursorRow(), sup::CursorColumn() + 1, true);
  SetStep(6140);
  int choice = 0;
  while (choice == 0) {
    const std::string key = common::GetMenuKey(intlist.in);
    if (key[0] == sup::kEscape) return 0;
    // Only the numbers of this listing choose.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '0' + count) choice = key[0] - '0';
  }
  SetStep(6142);
  sup::ConsoleWriteGlyphs(intlist.in.key + " " + sup::ScreenName(intlist.raw_lists[choice]), true);
  SetStep(6145);
  common::EndLine();
  Line("Conferma con INVIO    -    ESC Annulla");
  SetStep(6150);
  if (common::GetMenuKey(intlist.in)[0] == sup::kEscape) return 0;
  return choice;
}

}  // namespace

// Steps 6000-6045. The list is replaced only by a finished conversion with players in it,
// in one rename, and the raw file is deleted only once the list and its sorted copy are both
// made.
Next Conversion(Intlist& intlist) {
  SetStep(6000);
  sup::ClearScreen();
  common::WriteAt(3, 10, "Converte l'archivio Fide tipo  *frl.txt nel formato WRLST3", true);
  SetStep(6002);
  common::WriteAt(5, 30, "ATTENZIONE !", true);
  sup::MoveCursor(7, 1);
  SetStep(6004);
  Line("Prima di procedere, assicurarsi che sia presente nella cartella di lavoro,");
  Line("il file tipo *frl.txt estratto dal file compresso della FIDE.");
  SetStep(6008);
  const int choice = ChooseRawList(intlist);
  if (choice == 0) return Next::kProgramMenu;
  const std::string raw = intlist.raw_lists[choice];
  sup::ConsoleWriteGlyphs(sup::ScreenName(raw) + "   attendere . . .", true);

  SetStep(6010);
  const ConversionResult result = ConvertRawList(raw, kConvertedList);
  SetStep(6040);
  if (result.outcome == ConversionResult::kUnknownLayout)
    return Abandon(intlist, "Intestazione del file non riconosciuta: archivio non modificato");
  if (result.records == 0)
    return Abandon(intlist, "Nessun giocatore nel file: archivio non modificato");
  SetStep(6045);
  if (!sup::RunCommand("COPY WRLST.TXT WRLST3.TXT"))
    return Abandon(intlist, "Impossibile scrivere WRLST3.TXT: archivio non modificato");
  // Sorted before the success is told: the rankings must come from the new list.
  if (const char* failure = SortInternationalList(intlist))
    return Abandon(intlist, std::string(failure) + ": conversione non completata");
  SetStep(6042);
  Line("Conversione effettuata");
  SetStep(6045);
  if (PlainName(raw)) sup::RunCommand("DEL " + raw);
  common::GetMenuKey(intlist.in);
  return Next::kProgramMenu;
}

}  // namespace intlist
