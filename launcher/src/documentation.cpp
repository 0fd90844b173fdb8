// The four documentation pages, shown in a loop until ESC.
#include <string>
#include <string_view>
#include <vector>

#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace launcher {

namespace {

// How a text reaches its place: after the line ends of the texts before it (and empty lines
// for the rows between), by moving the cursor there, or by a tab on a fresh line.
enum class Placed { kFlow, kMoved, kTabbed };

// A kFlow text uses only its row, a kTabbed text only its column, and a kMoved text both. The text
// is a view, so the characters behind it must outlive the page table.
struct PageText {
  int row;
  int column;
  std::string_view text;
  Placed placed = Placed::kFlow;
};

// A named constant and not a temporary built inside the table, because the last page keeps only a
// view of it.
const std::string kContactLine = std::string("Per domande sul programma: ") + common::kCredit;

// Built at the first call and kept for the rest of the run, so the references handed out stay
// valid. Within a page the order of the entries matters: they are written from first to last, and
// the rows of flowing texts have to ascend.
const std::vector<std::vector<PageText>>& Pages() {
  static const std::vector<std::vector<PageText>> pages = {
      {
          {1, 25, "NUOVA SERIE    DAZIV 2013", Placed::kMoved},
          {3, 1, "   Questa nuova serie e' predisposta per la omologazione dei tornei con TORO."},
          {4, 1, "La generazione del File '.elo' richiesto da TORO avviene a fine torneo"},
          {5, 1, "dopo la classifica finale, dal menu del modulo F (INTRATE.EXE), con la scelta:"},
          {7, 1, "            1 - Genera file per omologa e segnala tranches "},
          {9, 1, " Per avere tutti i dati necessari alla omologazione, DEVE essere stata"},
          {10, 1, "eseguita con il modulo 'L' (ELO) la immissione dei codici ID della FSI e"},
          {11, 1, "la lettura delle variazioni elo italia."},
          {13, 1, "Le informazioni che seguono sono gia' note.    (ESC per uscire)"},
      },
      {
          {3, 1, "      Questa serie 2013 (serie 7) e' stata testata in ambiente"},
          {4, 1, "  WINDOWS 7 a 64 bit ma gira anche in ambiente Windows XP."},
          {5, 1, "  Il modo d'uso non e' cambiato rispetto al vecchio DAZIV."},
          {7, 1, "Se si usa per la prima volta, si consiglia di leggere il file allegato"},
          {9, 1, "            (README7.txt))"},
          {11, 1, "  Sistemi di abbinamento e di spareggio bucholz sempre come prima"},
          {12, 1, "come pure calcolo performance, previsione variazioni Elo, ecc."},
          {14, 1, "Normalmente qualunque stampante va bene se installata in Windows."},
          {15, 1, "Normalmente non occorre usare DOSPRN o altro."},
      },
      {
          {1, 1, "       Altre istruzioni: "},
          {3, 1, "   I giocatori non presenti a inizio torneo devono essere iscritti regolar-"},
          {4, 1, "mente come gli altri e devono essere ritirati al momento di effettuare il 1'"},
          {5, 1, "turno. Saranno abbinati in automatico ad un giocatore fittizio, con un punteg-"},
          {6, 1, "gio (0 o X) scelto dall'arbitro."},
          {7, 1, "   Ovviamente saranno rimessi in gioco nel turno in cui saranno presenti."},
          {9, 1, "    A inizio torneo si consiglia di entrare subito nella funzione Z"},
          {10, 1, "(configurazione delle 5 serie) per inserire vari dati relativi al torneo"},
          {11, 1, "(Nome dell'arbitro, sede e data torneo) che saranno stampati in testa alle"},
          {12, 1, "tabelle FSI e FIDE. "},
          {14, 1, ""},  // two empty lines after the last text
      },
      {
          {1, 1, "                                               "},
          {3, 1, "   Altre istruzioni  (NON sono novita')"},
          {5, 1, "   SERIE A-E - Stampa Tabelle per la FIDE :  esiste sempre l'automatismo"},
          {6, 1, "che stampa ITA invece della provincia di provenienza del giocatore."},
          {7, 1, "   In tal modo si avra' la sigla della provincia in tutte le stampe ad uso"},
          {8, 1, "nazionale, e la sigla dello stato solo nei tabulati per la FIDE."},
          {10, 1,
           "   Attenzione: l'automatismo mette ITA tutte le volte che trova uno spazio vuoto"},
          {11, 1, "negli ultimi tre caratteri dell'anagrafica del concorrente: con le correzioni"},
          {12, 1, "anagrafiche potete rimediare ad eventuali anomalie."},
          {13, 1, "   Per esempio: se nel campo provincia si mette ROMA, nel tabulato FIDE ci"},
          {14, 1, "sara' scritto OMA; se si mette RM, nel tabulato FIDE verra' scritto ITA."},
          {15, 1, "(Le sigle di stato hanno tutte 3 caratteri)."},
          {16, 35, "----------", Placed::kTabbed},
          {18, 1, kContactLine},
          {22, 1, "<INVIO> per rileggere                <ESC> per uscire ", Placed::kMoved},
      },
  };
  return pages;
}

// Each text starts from where the one before it left the cursor, so moving or removing an entry
// can shift the flowing and tabbed texts after it.
void ShowPage(const std::vector<PageText>& page) {
  sup::ClearScreen();
  for (const PageText& t : page) {
    switch (t.placed) {
      // The flowing texts that follow count on from here: after the title moved to row 1, the text
      // for row 3 needs one empty line.
      case Placed::kMoved: sup::MoveCursor(t.row, t.column); break;
      // The row is not looked at; the text lands on the line that the previous line end opened.
      // The dashes therefore come right below the text of row 15.
      case Placed::kTabbed: sup::TabTo(t.column); break;
      // Empty lines are written until the cursor reaches the row: after a text on row 5, one for
      // row 7 gets a single empty line. If the cursor is already at or below the row, none is
      // written and the text simply follows. The row must lie on the screen, since the loop ends
      // only when the cursor gets there.
      case Placed::kFlow:
        while (sup::CursorRow() < t.row) sup::ConsoleWrite("", true);
        break;
    }
    // The line end is part of the placing: it puts the cursor on a fresh line, which the next
    // flowing or tabbed text relies on.
    sup::ConsoleWrite(t.text, true);
  }
}

}  // namespace

// The loop has no end condition of its own; ESC is the one key that returns to the start menu, and
// another key turns the page.
Next ShowDocumentation(Launcher& launcher) {
  // One step for each page, picked by the page's index, so a page added to the table needs its
  // step here too, or the lookup runs past the end.
  static constexpr int kSteps[] = {9000, 9040, 10015, 10100};
  // The remainder wraps the index: with four pages, page 3 is followed by (3 + 1) % 4 = 0, the
  // first one.
  for (size_t page = 0;; page = (page + 1) % Pages().size()) {
    // Set again for each page because the wait for a key sets a step of its own, 8000.
    sup::SetStep(kSteps[page]);
    ShowPage(Pages()[page]);
    if (WaitKeyOrMenu(launcher)) return Next::kStartMenu;
  }
}

}  // namespace launcher
