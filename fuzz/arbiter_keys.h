// The keys an arbiter types through each program's menus over the base tournament (section A
// finished after its four rounds), so that every reader the program has meets its file. A
// damaged file may lead a program elsewhere: the keys then go wherever it went.
#pragma once
#include "support/headless.h"

namespace fuzz {

// Section 1 opened, its data listed, the federation report, the account summary with its six
// amounts left empty and confirmed, the promotions computed and read, their forecast computed
// and read.
inline sup::KeyScript LedgerKeys() {
  return sup::KeyScript().Type("12 3  0").Type("6\r\r\r\r\r\rC  ").Type("81 2 91  2  ");
}

// Section A, the competitor list, the national and the international change, the tables, the
// member codes from the national list, the forecast (refused after the last round).
inline sup::KeyScript NatrateKeys() { return sup::KeyScript().Type("a51 31   32 7  41 61   "); }

// Section A, the rating report, the competitor list, the tables, the card of player 1, the
// codes from the international list (accepted, refused, searched again, accepted, ended).
inline sup::KeyScript IntrateKeys() {
  return sup::KeyScript().Type("a1 5 3  6").Line("1").Type(" ").Enter().Enter().Type("8 ANRAF");
}

// Section A, its standings on the screen and on the printer.
inline sup::KeyScript InterimKeys() { return sup::KeyScript().Type("a1 81 "); }

// Section A from round 1: results, standings, irregular pairings, cross table, the sheet of
// player 1, result cards; then round 4: results, standings, cross table.
inline sup::KeyScript ReviewKeys() {
  return sup::KeyScript().Type("a1 2 4 5 7").Line("1").Type(" ").Enter().Type(".   666 1 2 5 ");
}

// The read-me paged, the documentation, the chooser's first tournament. The archive is left
// out: it packs the files without reading them, and its compressor would take most of the time.
inline sup::KeyScript LauncherKeys() {
  return sup::KeyScript().Type("6  4").Esc().Type("1").Line("1");
}

// A search, then each list, the last three written to their files.
inline sup::KeyScript NatlistKeys() {
  return sup::KeyScript()
      .Type("C")
      .Line("ROSSI")
      .Enter()
      .Enter()
      .Type("L1 2S 3")
      .Line("30")
      .Type("S 4")
      .Line("50")
      .Type("S ");
}

// The conversion of the raw list, a search, the rankings.
inline sup::KeyScript IntlistKeys() {
  return sup::KeyScript()
      .Type("%1")
      .Enter()
      .Type(" C")
      .Line("rossi")
      .Enter()
      .Esc()
      .Esc()
      .Type("L1 2 3")
      .Line("16")
      .Type(" 5");
}

}  // namespace fuzz
