// The player lists: one section, all sections, the summary of registrations.
#include <algorithm>

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using sup::SetStep;

constexpr const char* kEntryTemplate = "#### \\                            \\   ";
constexpr const char* kSummaryTemplate = "###  \\                            \\";
constexpr int kBlockRows = 10;  // a block shows rows 1-10 beside 11-20, and so on

std::string Entry(const common::Section& s, int row) {
  return sup::FormatPicture(kEntryTemplate, {row, common::RecordView(s.records[row]).Head()});
}

// The section in memory on the print destination: the heading, then the players in two
// columns of ten rows a block, a rule between blocks and one at the end.
void ListSection(Entries& entries) {
  SetStep(1390);
  const common::Section& s = entries.section;
  const common::PrintDestination& out = entries.destination;
  sup::ClearScreen();
  out.OutputLine(std::string(10, ' ') + s.title + " - " + entries.date_text + " - " +
                 entries.config.names[s.index] + " - " + entries.lists.time_text);
  out.OutputBlankLine(entries.in);
  for (int first = 1; first <= s.count; first += 2 * kBlockRows) {
    const int last = std::min(first + kBlockRows - 1, s.count);
    for (int row = first; row <= last; ++row) {
      out.OutputPart(Entry(s, row));
      if (row + kBlockRows <= s.count) out.OutputPart(Entry(s, row + kBlockRows));
      out.OutputBlankLine(entries.in);
    }
    if (last < s.count - kBlockRows) {
      out.OutputLine(common::kRule78);
      out.OutputBlankLine(entries.in);
    }
  }
  out.OutputLine(common::kRule78);
}

std::string Now() { return sup::CurrentTime().substr(0, 5); }

// The list starts from the destination after the one in use; "C" accepts the one shown.
void ChooseDestination(Entries& entries) {
  sup::ClearScreen();
  do {
    sup::MoveCursor(13, 17);
    sup::WriteItem("SELEZIONE STAMPA  : .......   ");
    entries.destination.Select(entries.code);
    sup::MoveCursor(13, 57);
    sup::SetColour(0, 7);
    sup::WriteItem(entries.destination.name());
    sup::SetColour(7, 0);
    sup::ConsoleWrite("", true);
    sup::WriteItem("C = Conferma.    Altro tasto = cambia", true);
  } while (common::GetMenuKey(entries.in) != "C");
}

}  // namespace

Next SectionList(Entries& entries) {
  // The time of the list, as the all-sections list shows it.
  entries.lists.time_text = Now();
  ListSection(entries);
  if (entries.destination.number() == 0) common::WaitAnyKey(entries.in);
  return Next::kSectionMenu;
}

Next AllSectionsList(Entries& entries, bool summary_only) {
  SetStep(1290);
  ListsState& l = entries.lists;
  common::Section& s = entries.section;
  // Every section is loaded from its file below: the one in memory (a draw or a rank order
  // not yet saved) is saved first, as choosing another section does.
  if (s.letter != '=') common::SaveSection(entries.code, s);
  ChooseDestination(entries);
  l.summary_only = summary_only;
  for (char letter = 'A'; letter <= 'E'; ++letter) {
    SetStep(1290);
    l.time_text = Now();
    const common::SectionLoad load = LoadSection(entries, letter);
    // What memory holds is for the list only (sorted, in sections C to E without its ratings):
    // no section is in memory, so nothing of it can ever be saved.
    s.letter = '=';
    if (load != common::SectionLoad::kLoaded) l.time_text.clear();
    l.counts[s.index] = s.count;
    if (s.count >= 1 && !l.summary_only) {
      if (letter <= 'B') {
        SortByRecord(s);
      } else {
        SortRecordsOnly(s);
      }
      ListSection(entries);
      if (entries.destination.number() == 0) common::WaitAnyKey(entries.in);
    }
  }
  SetStep(1290);
  const common::PrintDestination& out = entries.destination;
  out.OutputLine(std::string(20, ' ') + "RIEPILOGO  " + l.time_text);
  int total = 0;
  for (int i = 1; i <= common::kSections; ++i) {
    if (l.counts[i] <= 0) continue;
    out.OutputBlankLine(entries.in);
    std::string line = sup::FormatPicture(kSummaryTemplate, {l.counts[i], entries.config.names[i]});
    // Only the print file ends this line; on the screen and the printer the next output
    // follows on it.
    if (out.number() == 2) {
      out.OutputLine(line);
    } else {
      out.OutputPart(line);
    }
    total += l.counts[i];
  }
  out.OutputLine(sup::NumberText(total) + " " + "  - TOTALE ISCRITTI  ");
  out.OutputLine(common::kRule78);
  if (out.number() == 0) common::WaitAnyKey(entries.in);
  return Next::kProgramMenu;
}

}  // namespace entries
