// International codes and birth years taken from the international rating list: every player
// looked up by a search key made from the name, the operator accepting, skipping or asking for
// the next candidate.
#include <cmath>

#include "common/files/rating_list.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr int kListFile = 5;
constexpr int kKeyLength = 8;
constexpr int kFirstSearchLength = 6;

// A letter A to Z as its lower-case letter; any other character stays.
char LowerCaseKey(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

class Acquisition {
 public:
  explicit Acquisition(Intrate& intrate) : intrate_(intrate) {}

  // The list is opened for reading only: a missing list is searched as an empty one and is
  // never created.
  void OpenList() {
    SetStep(8010);
    open_ = common::OpenRatingList(common::RatingList::kInternational,
                                   common::kInternationalListFile, kListFile);
    records_ = 0;
    if (open_) {
      // A last record without its line end is searched too.
      records_ = static_cast<long long>(std::ceil(static_cast<double>(sup::FileLength(kListFile)) /
                                                  common::kInternationalRecordLength));
    }
  }

  // The first record whose name begins with the key's first six characters.
  void FirstSearch(const std::string& key) { FindFrom(1, sup::LeftPart(key, kFirstSearchLength)); }
  // The next record after the candidate whose name begins with the whole key.
  void NextSearch(const std::string& key) { FindFrom(candidate_ + 1, key); }

  // Nothing matched: the record after the last one, which holds only zero bytes.
  bool Empty() const { return !open_ || candidate_ > records_; }

  // At column 37: name, rating, title and federation; blanks for an empty candidate. Then an
  // empty line and the answers.
  void ShowCandidate() const {
    std::string shown(32 + 4 + 1 + 2 + 1 + 3, ' ');
    if (!Empty()) {
      shown = Field(common::kInternationalName) + Field(common::kInternationalRating) + " " +
              Field(common::kInternationalTitle) + " " + Field(common::kInternationalFederation);
    }
    sup::MoveCursor(sup::CursorRow(), 37);
    common::WriteTextItem(shown, true);
    common::EndLine();
    sup::WriteItem("   A = ACCETTA          R = RIPROVA         N = NO     F = FINE ", true);
  }

  // The candidate's code and the birth year, the last four characters of its birth field. The
  // list holds the year only: a whole date typed for the player that begins with that year is
  // kept, and so is any date stored where the list gives no year (blanks, or 0000).
  void Take(int player) const {
    intrate_.table.codes[player] = Field(common::kInternationalCode);
    const std::string year = sup::RightPart(Field(common::kInternationalBirth), 4);
    std::string& date = intrate_.table.birth_dates[player];
    const bool no_year = year.find_first_not_of(" 0") == std::string::npos;
    if (date.starts_with(year) || (no_year && date != "-" && !date.empty())) return;
    date = year;
  }

 private:
  // Made fit for the quoted items of the data file and for the screen.
  std::string Field(int field) const {
    return common::CleanListText(sup::FieldText(kListFile, field));
  }

  void FindFrom(long long first, const std::string& prefix) {
    candidate_ = records_ + 1;
    if (!open_) return;
    const long long found = common::FindListRecord(kListFile, first, records_, [&] {
      return sup::LeftPart(sup::FieldText(kListFile, common::kInternationalName),
                           static_cast<long long>(prefix.size())) == prefix;
    });
    if (found != 0) {
      candidate_ = found;
    } else {
      sup::ReadRecord(kListFile, candidate_);
    }
  }

  Intrate& intrate_;
  bool open_ = false;
  long long records_ = 0;
  long long candidate_ = 0;
};

void ShowExplanation() {
  sup::ClearScreen();
  for (const char* line :
       {"ACQUISIZIONE CODICE FIDE E DATA DI NASCITA DA ARCHIVIO FIDE", common::kRule78,
        "   Questa procedura si puo' fare se e' disponibile nella directory di lavoro",
        "l'archivio Wrlstde; e si DEVE fare solo a torneo iniziato, quando non ci sono",
        "piu' cambiamenti nella lista e nell'ordine dei giocatori.",
        "    Se l'acquisizione automatica non riesce al completo, si completera' con ",
        "il sistema manuale (punto 7 del menu).", ""})
    sup::WriteItem(line, true);
  sup::TabTo(55);
  sup::WriteItem(" batti un tasto");
}

}  // namespace

std::string InternationalSearchKey(std::string_view record) {
  const std::string name(common::RecordView(record).Name());
  const long long blank = sup::FindText(name, " ", 5);
  const std::string surname = blank == 0 ? std::string() : sup::LeftPart(name, blank - 1);
  std::string mixed;
  int marked = 1;  // the first letter and the one after a blank among the first four
  for (int i = 1; i <= static_cast<int>(surname.size()); ++i) {
    char c = surname[i - 1];
    if (c == '-') c = ' ';
    mixed += i == marked ? c : LowerCaseKey(c);
    if (c == ' ' && i <= 4) marked = i + 1;
  }
  return sup::LeftPart(mixed + "," + sup::MidPart(name, surname.size() + 1), kKeyLength);
}

// Menu key "8".
Next AcquireInternationalData(Intrate& intrate) {
  const common::Section& s = intrate.section;
  SetStep(8000);
  ShowExplanation();
  common::GetMenuKey(intrate.in);  // every key goes on
  // A hang-up writes the candidates accepted, as "F" does.
  sup::OnLeave leave([&intrate] { SaveInternationalData(intrate); });
  Acquisition list(intrate);
  list.OpenList();
  for (int p = 1; p <= s.count; ++p) {
    SetStep(8020);
    sup::ClearScreen();
    if (common::IsDummy(s.records[p])) continue;
    sup::WriteItem("INSERIMENTO AUTOMATICO CODICE E DATA NASCITA dei GIOCATORI di SERIE A", true);
    common::EndLine();
    sup::WriteItem("Giocatore iscritto: ");
    common::WriteTextItem(common::RecordView(s.records[p]).NameProvince(), true);
    common::EndLine();
    sup::TabTo(12);
    sup::WriteItem("trovato in archivio: ");
    const std::string key = InternationalSearchKey(s.records[p]);
    list.FirstSearch(key);
    list.ShowCandidate();
    bool next_player = false;
    while (!next_player) {
      const char answer = common::GetMenuKey(intrate.in)[0];
      switch (answer) {
        case 'A':
          // An empty candidate holds only zero bytes: nothing to take.
          if (list.Empty()) {
            sup::Beep();
            break;
          }
          list.Take(p);
          sup::MoveCursor(sup::CursorRow(), 20);
          common::WriteTextItem(intrate.table.codes[p]);
          // On disk at once, as "F" would write it: a crash loses no candidate accepted.
          SetStep(8090);
          SaveInternationalData(intrate);
          next_player = true;
          break;
        case 'N': next_player = true; break;
        case 'F':
          p = s.count;
          next_player = true;
          break;
        case 'R':
          SetStep(8030);
          list.NextSearch(key);
          common::EndLine();
          sup::TabTo(12);
          sup::WriteItem("trovato in archivio: ");
          list.ShowCandidate();
          break;
        default: break;
      }
    }
  }
  SetStep(8090);
  if (!SaveInternationalData(intrate)) intrate.menu_notice = kNotSavedNotice;
  return Next::kProgramMenu;
}

}  // namespace intrate
