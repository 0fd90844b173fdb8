// The four documentation pages of the start menu's key 4: their rows, and the loop that only
// ESC leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screens/screen_routines.h"
#include "harness/program_run.h"
#include "launcher/launcher.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

using Rows = std::vector<std::pair<int, std::string>>;

// Turns the listed rows, counted from 1 as on the screen, into the 25 rows that Screen() gives.
// Rows not listed stay empty and are compared as well, so text left over from the page before
// would fail. A row outside 1 to 25 would write past the vector.
std::vector<std::string> Page(const Rows& rows) {
  std::vector<std::string> screen(25);
  for (const auto& [row, text] : rows) screen[row - 1] = text;
  return screen;
}

// Rows 2, 6, 8 and 12 are left out and so expected blank. The blanks at the start of a text are
// part of the comparison.
const std::vector<std::string> kPage1 = Page({
    {1, std::string(24, ' ') + "NUOVA SERIE    DAZIV 2013"},
    {3, "   Questa nuova serie e' predisposta per la omologazione dei tornei con TORO."},
    {4, "La generazione del File '.elo' richiesto da TORO avviene a fine torneo"},
    {5, "dopo la classifica finale, dal menu del modulo F (INTRATE.EXE), con la scelta:"},
    {7, "            1 - Genera file per omologa e segnala tranches"},
    {9, " Per avere tutti i dati necessari alla omologazione, DEVE essere stata"},
    {10, "eseguita con il modulo 'L' (ELO) la immissione dei codici ID della FSI e"},
    {11, "la lettura delle variazioni elo italia."},
    {13, "Le informazioni che seguono sono gia' note.    (ESC per uscire)"},
});

// The page starts on row 3, so rows 1 and 2 must be empty: the title of page 1 may not stay above
// it.
const std::vector<std::string> kPage2 = Page({
    {3, "      Questa serie 2013 (serie 7) e' stata testata in ambiente"},
    {4, "  WINDOWS 7 a 64 bit ma gira anche in ambiente Windows XP."},
    {5, "  Il modo d'uso non e' cambiato rispetto al vecchio DAZIV."},
    {7, "Se si usa per la prima volta, si consiglia di leggere il file allegato"},
    {9, "            (README7.txt))"},
    {11, "  Sistemi di abbinamento e di spareggio bucholz sempre come prima"},
    {12, "come pure calcolo performance, previsione variazioni Elo, ecc."},
    {14, "Normalmente qualunque stampante va bene se installata in Windows."},
    {15, "Normalmente non occorre usare DOSPRN o altro."},
});

const std::vector<std::string> kPage3 = Page({
    {1, "       Altre istruzioni:"},
    {3, "   I giocatori non presenti a inizio torneo devono essere iscritti regolar-"},
    {4, "mente come gli altri e devono essere ritirati al momento di effettuare il 1'"},
    {5, "turno. Saranno abbinati in automatico ad un giocatore fittizio, con un punteg-"},
    {6, "gio (0 o X) scelto dall'arbitro."},
    {7, "   Ovviamente saranno rimessi in gioco nel turno in cui saranno presenti."},
    {9, "    A inizio torneo si consiglia di entrare subito nella funzione Z"},
    {10, "(configurazione delle 5 serie) per inserire vari dati relativi al torneo"},
    {11, "(Nome dell'arbitro, sede e data torneo) che saranno stampati in testa alle"},
    {12, "tabelle FSI e FIDE."},
});

// Row 18 takes its ending from common::kCredit, so a change of that text needs none here. Row 22
// names only Enter for reading again, but the loop test shows that another key, a q, leads to page
// 1 too.
const std::vector<std::string> kPage4 = Page({
    {3, "   Altre istruzioni  (NON sono novita')"},
    {5, "   SERIE A-E - Stampa Tabelle per la FIDE :  esiste sempre l'automatismo"},
    {6, "che stampa ITA invece della provincia di provenienza del giocatore."},
    {7, "   In tal modo si avra' la sigla della provincia in tutte le stampe ad uso"},
    {8, "nazionale, e la sigla dello stato solo nei tabulati per la FIDE."},
    {10, "   Attenzione: l'automatismo mette ITA tutte le volte che trova uno spazio vuoto"},
    {11, "negli ultimi tre caratteri dell'anagrafica del concorrente: con le correzioni"},
    {12, "anagrafiche potete rimediare ad eventuali anomalie."},
    {13, "   Per esempio: se nel campo provincia si mette ROMA, nel tabulato FIDE ci"},
    {14, "sara' scritto OMA; se si mette RM, nel tabulato FIDE verra' scritto ITA."},
    {15, "(Le sigle di stato hanno tutte 3 caratteri)."},
    {16, std::string(34, ' ') + "----------"},
    {18, std::string("Per domande sul programma: ") + common::kCredit},
    {22, "<INVIO> per rileggere                <ESC> per uscire"},
});

// Hands back the caller's own object, so the screen can be read from run after the call.
ProgramRun& Launch(ProgramRun& run, const KeyScript& keys) {
  // Both files are needed to reach the menu directly. With a tournament code in SIGLA.5 but no
  // DUDAVARA.TXT, the launcher shows a notice and waits for a key, which would use up the 4 meant
  // for the menu.
  run.WriteFile("SIGLA.5", "\"X1\"\r\n").WriteFile("DUDAVARA.TXT", "");
  run.Run(launcher::LauncherMain, keys, "LAUNCHER");
  return run;
}

TEST(LauncherDocumentation, FourPagesInALoop) {
  struct Case {
    const char* what;
    KeyScript keys;
    const std::vector<std::string>* page;
  };
  // Each script adds one key to the one before and stops on the page it names. The extended key
  // must count once: taken as two keys, it would pass over page 4 and show page 1. The last case
  // closes the loop.
  const Case cases[] = {
      {"key 4", KeyScript().Key('4'), &kPage1},
      {"Enter turns the page", KeyScript().Key('4').Enter(), &kPage2},
      {"a letter", KeyScript().Key('4').Enter().Key('x'), &kPage3},
      {"an extended key counts as one", KeyScript().Key('4').Enter().Key('x').Ext(80), &kPage4},
      {"after page 4, page 1", KeyScript().Key('4').Enter().Key('x').Ext(80).Key('q'), &kPage1},
  };
  for (const Case& c : cases) {
    // A new run for each case, so each script starts from the menu and not from the page where the
    // last one ended.
    ProgramRun run;
    Launch(run, c.keys);
    EXPECT_EQ(run.Screen(), *c.page) << c.what;
  }
}

TEST(LauncherDocumentation, EscOnAnyPageBackToTheMenu) {
  ProgramRun menu;
  // With no keys the run stops at the start menu, whose screen is the one to compare with.
  Launch(menu, {});
  // Copied: every run draws on the one screen of the process.
  const std::vector<std::string> menu_screen = menu.Screen();
  for (int page = 1; page <= 4; ++page) {
    KeyScript keys = KeyScript().Key('4');
    // Key 4 already shows page 1, so page n needs n - 1 more keys: none for page 1, three for page
    // 4.
    for (int i = 1; i < page; ++i) keys.Key(' ');
    ProgramRun run;
    // ESC is the last key, so the screen compared is the one it leads to. If it turned the page
    // like other keys, a documentation page would stand there instead of the menu.
    Launch(run, keys.Esc());
    EXPECT_EQ(run.Screen(), menu_screen) << "page " << page;
  }
}

}  // namespace
