// The conversion of the federation's list file: golden records from both layouts, the sorted
// copy, and every way a conversion can stop without touching the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "intlist_fixture.h"
#include "raw_list.h"

namespace {

using harness::ProgramRun;
using intlist_fixture::FoaHeader;
using intlist_fixture::PlainHeader;
using intlist_fixture::RawLine;
using intlist_fixture::Record;
using intlist_fixture::ScreenHas;
using sup::KeyScript;

// The records the players below give, worked out column by column: id 8, name 32, title 2,
// federation 3, rating 4, games 3, four blanks, year 4, flag 2, K 2.
// clang-format off
const std::string kR1 = "1234567 " "Rossi, Mario" "                    " "f ITA2105 12    1985w 20";
const std::string kR2 = "12345678" "Bianchi, Anna" "                   " "wmITA2300  9    1990wi40";
const std::string kR3 = "12345678" "Vandersteenhoven-Kowalczyk, Maxi" "g GER2105 12    1979  10";
const std::string kR4 = "4100001 " "De Santis, Luca" "                 " "  ITA1850 25          20";
const std::string kR5 = "4100002 " "McDonald, Ian" "                   " "  SCO1850 25          4 ";
const std::string kR6 = "4100003 " "Verdi, Carla" "                    " "  ITA1850 25           =";
const std::string kR7 = "4100004 " "Neri, Paolo" "                     " "  ITA1600  5    2001  40";
const std::string kR8 = "4100005 " "Gialli, Ugo" "                     " "  FRA1600  5    2001  40";
const std::string kR9 = "4100006 " "Blu, Ezio" "                       " "  ITA      0    2010  40";

// The older layout: the heading, a blank line and a zero id are not players; the lines of
// 121, 120 and 119 characters meet the K rule; a 10-digit id and a 39-character name are cut.
std::string PlainList() {
  return PlainHeader() +
         RawLine({{1, "1234567"}, {16, "Rossi, Mario"}, {77, "ITA"}, {85, "f"}, {110, "2105"},
                  {115, " 12"}, {120, "20"}, {123, "1985"}, {129, "w"}},
                 130) +
         RawLine({{1, "12345678"}, {16, "Bianchi, Anna"}, {77, "ITA"}, {85, "wm"},
                  {110, "2300"}, {115, "  9"}, {120, "40"}, {123, "1990"}, {129, "wi"}},
                 130) +
         "\r\n" +
         RawLine({{1, "1234567890"}, {16, "Vandersteenhoven-Kowalczyk, Maximiliano"},
                  {77, "GER"}, {85, "g"}, {110, "2105"}, {115, " 12"}, {120, "10"},
                  {123, "1979"}},
                 126) +
         RawLine({{1, "00000000"}, {16, "Nessuno, Niente"}, {110, "2000"}}, 126) +
         RawLine({{1, "4100001"}, {16, "De Santis, Luca"}, {77, "ITA"}, {110, "1850"},
                  {115, " 25"}, {120, "20"}},
                 121) +
         RawLine({{1, "4100002"}, {16, "McDonald, Ian"}, {77, "SCO"}, {110, "1850"},
                  {115, " 25"}, {120, "40"}},
                 120) +
         RawLine({{1, "4100003"}, {16, "Verdi, Carla"}, {77, "ITA"}, {110, "1850"},
                  {115, " 25"}, {120, "20"}},
                 119) +
         RawLine({{1, "4100004"}, {16, "Neri, Paolo"}, {77, "ITA"}, {110, "1600"},
                  {115, "  5"}, {120, "40"}, {123, "2001"}},
                 126) +
         RawLine({{1, "4100005"}, {16, "Gialli, Ugo"}, {77, "FRA"}, {110, "1600"},
                  {115, "  5"}, {120, "40"}, {123, "2001"}},
                 126) +
         RawLine({{1, "4100006"}, {16, "Blu, Ezio"}, {77, "ITA"}, {115, "  0"}, {120, "40"},
                  {123, "2010"}},
                 126);
}

// The same players in today's layout, but for the one whose K the older layout cut to a
// character: games and K wherever they stand in their wider columns.
std::string FoaList() {
  return FoaHeader() +
         RawLine({{1, "1234567"}, {16, "Rossi, Mario"}, {77, "ITA"}, {85, "f"}, {114, "2105"},
                  {122, "12"}, {124, "20"}, {127, "1985"}, {133, "w"}},
                 136) +
         RawLine({{1, "12345678"}, {16, "Bianchi, Anna"}, {77, "ITA"}, {85, "wm"},
                  {114, "2300"}, {123, "9"}, {124, "40"}, {127, "1990"}, {133, "wi"}},
                 136) +
         RawLine({{1, "1234567890"}, {16, "Vandersteenhoven-Kowalczyk, Maximiliano"},
                  {77, "GER"}, {85, "g"}, {114, "2105"}, {121, "12"}, {124, "10"},
                  {127, "1979"}},
                 130) +
         RawLine({{1, "4100001"}, {16, "De Santis, Luca"}, {77, "ITA"}, {114, "1850"},
                  {120, "25"}, {125, "20"}},
                 126) +
         RawLine({{1, "4100003"}, {16, "Verdi, Carla"}, {77, "ITA"}, {114, "1850"},
                  {122, "25"}},
                 123) +
         RawLine({{1, "4100004"}, {16, "Neri, Paolo"}, {77, "ITA"}, {110, "  12"},
                  {114, "1600"}, {123, "5"}, {124, "40"}, {127, "2001"}},
                 130) +
         RawLine({{1, "4100005"}, {16, "Gialli, Ugo"}, {77, "FRA"}, {114, "1600"},
                  {123, "5"}, {124, "40"}, {127, "2001"}},
                 130) +
         RawLine({{1, "4100006"}, {16, "Blu, Ezio"}, {77, "ITA"}, {122, " 0"}, {124, "40"},
                  {127, "2010"}},
                 130);
}
// clang-format on

const KeyScript kConvertFirst = KeyScript().Key('%').Key('1').Enter();

TEST(IntlistConversion, OlderLayoutGivesTheGoldenListAndItsSortedCopy) {
  for (const std::string* r : {&kR1, &kR2, &kR3, &kR4, &kR5, &kR6, &kR7, &kR8, &kR9})
    ASSERT_EQ(r->size(), 64u);
  ProgramRun run;
  run.WriteFile("players_frl.txt", PlainList()).WriteFile("stan_rapid_FRL.TXT", PlainList());
  run.Run(intlist::IntlistMain, kConvertFirst, "INTLIST");
  // The listing from row 10, the choice echoed after the prompt, then the messages.
  EXPECT_EQ(run.RowTrimmed(10), " 1 players_frl.txt");
  EXPECT_EQ(run.RowTrimmed(11), " 2 stan_rapid_FRL.TXT");
  EXPECT_EQ(run.RowTrimmed(13), "SCEGLI IL NUMERO DEL FILE VOLUTO (ESC annulla) 1 players_frl.txt");
  EXPECT_EQ(run.RowTrimmed(15), "Conferma con INVIO    -    ESC Annulla");
  EXPECT_EQ(run.RowTrimmed(16), "players_frl.txt   attendere . . .");
  EXPECT_EQ(run.RowTrimmed(17), "Conversione effettuata");
  EXPECT_EQ(run.ReadFile("WRLST3.TXT"), Record(kR1) + Record(kR2) + Record(kR3) + Record(kR4) +
                                            Record(kR5) + Record(kR6) + Record(kR7) + Record(kR8) +
                                            Record(kR9));
  // Only the chosen raw list is deleted, and only after the list was replaced.
  EXPECT_FALSE(run.HasFile("players_frl.txt"));
  EXPECT_TRUE(run.HasFile("stan_rapid_FRL.TXT"));

  // After the key, the sorted copy is made anew and the menu counts it.
  ProgramRun whole;
  whole.WriteFile("players_frl.txt", PlainList());
  whole.Run(intlist::IntlistMain, KeyScript(kConvertFirst).Key(' '), "INTLIST");
  // Highest first by columns 46 on; equal keys keep the list's order.
  EXPECT_EQ(whole.ReadFile("SORTFIDE"), Record(kR2) + Record(kR1) + Record(kR3) + Record(kR5) +
                                            Record(kR4) + Record(kR6) + Record(kR7) + Record(kR8) +
                                            Record(kR9));
  EXPECT_EQ(whole.Text(21, 12, 37), "L'Archivio contiene num.  9 giocatori");
}

TEST(IntlistConversion, TodaysLayoutGivesTheSameRecords) {
  ProgramRun run;
  run.WriteFile("std_frl.txt", FoaList());
  run.Run(intlist::IntlistMain, kConvertFirst, "INTLIST");
  EXPECT_EQ(run.RowTrimmed(16), "Conversione effettuata");
  EXPECT_EQ(run.ReadFile("WRLST3.TXT"), Record(kR1) + Record(kR2) + Record(kR3) + Record(kR4) +
                                            Record(kR6) + Record(kR7) + Record(kR8) + Record(kR9));
}

TEST(IntlistConversion, HeadersOfEitherLayoutAndNeither) {
  struct Case {
    const char* what;
    std::string header;
    intlist::RawLayout layout;
  };
  const Case cases[] = {
      {"older layout", PlainHeader(), intlist::RawLayout::kPlain},
      {"today's layout", FoaHeader(), intlist::RawLayout::kWithFoa},
      {"FOA elsewhere", RawLine({{1, "ID"}, {100, "FOA"}, {114, "SRtng"}}, 130),
       intlist::RawLayout::kUnknown},
      {"FOA without a rating label", RawLine({{1, "ID"}, {110, "FOA"}, {120, "SGm"}}, 130),
       intlist::RawLayout::kUnknown},
      {"nothing over the rating", RawLine({{1, "ID;Name;Fed;Rating"}}, 18),
       intlist::RawLayout::kUnknown},
  };
  for (const Case& c : cases) {
    std::string header = c.header.substr(0, c.header.size() - 2);
    EXPECT_EQ(intlist::LayoutOfHeader(header), c.layout) << c.what;
  }
}

// A rating label that begins in the last column over the rating still announces its layout;
// one column further it stands over nothing, and the file is refused.
TEST(IntlistConversion, ARatingLabelFromTheRatingColumnsLastPlaceIsOfItsLayout) {
  auto plain = [](int column) {
    return RawLine({{1, "ID Number"}, {16, "Name"}, {column, "SRtng"}}, 132) +
           PlainList().substr(PlainHeader().size());
  };
  auto foa = [](int column) {
    return RawLine({{1, "ID Number"}, {16, "Name"}, {110, "FOA"}, {column, "SRtng"}}, 136) +
           FoaList().substr(FoaHeader().size());
  };
  const std::string old_list = Record(kR7) + Record(kR9);
  // What the two lists above convert into.
  const std::string plain_list = Record(kR1) + Record(kR2) + Record(kR3) + Record(kR4) +
                                 Record(kR5) + Record(kR6) + Record(kR7) + Record(kR8) +
                                 Record(kR9);
  const std::string foa_list = Record(kR1) + Record(kR2) + Record(kR3) + Record(kR4) + Record(kR6) +
                               Record(kR7) + Record(kR8) + Record(kR9);
  struct Case {
    const char* what;
    std::string raw;
    std::string list;  // afterwards: the old one where the file is refused
  };
  const Case cases[] = {
      {"older layout, label at 112", plain(112), plain_list},
      {"older layout, label at 113, the column's last place", plain(113), plain_list},
      {"older layout, label at 114, past the column", plain(114), old_list},
      {"today's layout, label at 116", foa(116), foa_list},
      {"today's layout, label at 117, the column's last place", foa(117), foa_list},
      {"today's layout, label at 118, past the column", foa(118), old_list},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("WRLST3.TXT", old_list).WriteFile("x_frl.txt", c.raw);
    run.Run(intlist::IntlistMain, kConvertFirst, "INTLIST");
    const bool converted = c.list != old_list;
    EXPECT_EQ(run.RowTrimmed(16),
              converted ? "Conversione effettuata"
                        : "Intestazione del file non riconosciuta: archivio non modificato")
        << c.what;
    EXPECT_EQ(run.ReadFile("WRLST3.TXT"), c.list) << c.what;
    EXPECT_EQ(run.HasFile("x_frl.txt"), !converted) << c.what;
  }
}

TEST(IntlistConversion, NothingIsReplacedWhenTheConversionStops) {
  const std::string old_list = Record(kR7) + Record(kR9);
  const std::string players = PlainList();
  struct Case {
    const char* what;
    std::string raw;
    KeyScript keys;
    const char* message;  // on the screen at the end, or nullptr for the menu
  };
  const Case cases[] = {
      {"ESC at the choice", players, KeyScript().Key('%').Esc(), nullptr},
      {"ESC at the confirmation", players, KeyScript().Key('%').Key('1').Esc(), nullptr},
      {"keys outside the listing choose nothing", players,
       KeyScript().Key('%').Key('0').Key('2').Key('x').Ext(sup::kF1).Esc(), nullptr},
      {"no data lines", PlainHeader() + "\r\n" + RawLine({{1, "00000000"}}, 126), kConvertFirst,
       "Nessun giocatore nel file: archivio non modificato"},
      {"an empty file", "", kConvertFirst, "Nessun giocatore nel file: archivio non modificato"},
      {"a header of neither layout", "ID;Name;Fed;Rating\r\n" + players.substr(134), kConvertFirst,
       "Intestazione del file non riconosciuta: archivio non modificato"},
      {"no header at all", players.substr(134), kConvertFirst,
       "Intestazione del file non riconosciuta: archivio non modificato"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("WRLST3.TXT", old_list).WriteFile("x_frl.txt", c.raw);
    run.Run(intlist::IntlistMain, c.keys, "INTLIST");
    EXPECT_EQ(run.ReadFile("WRLST3.TXT"), old_list) << c.what;
    EXPECT_EQ(run.ReadFile("SORTFIDE"), Record(kR7) + Record(kR9)) << c.what;
    EXPECT_TRUE(run.HasFile("x_frl.txt")) << c.what;
    if (c.message != nullptr) {
      EXPECT_TRUE(ScreenHas(run, c.message)) << c.what;
    } else {
      EXPECT_EQ(run.Text(21, 12, 37), "L'Archivio contiene num.  2 giocatori") << c.what;
    }
  }
}

// A list longer than what the reader takes at a time (64 KiB) is read whole: the player whose
// line straddles that end, in his name, converts as every other, and so does the last one; the
// sorted copy, itself longer than that, holds them all.
TEST(IntlistConversion, AListLongerThanOneReadIsConvertedWhole) {
  constexpr size_t kRead = 64 * 1024;
  constexpr int kPlayers = 1100;
  constexpr size_t kLine = 129;  // its bytes without the line end
  std::string raw = PlainHeader();
  // The line and the column in which the first 64 KiB end, checked to fall in the name.
  const size_t straddling = (kRead - raw.size()) / (kLine + 2) + 1;
  const size_t column = (kRead - raw.size()) % (kLine + 2) + 1;
  std::vector<std::string> records;
  for (int i = 1; i <= kPlayers; ++i) {
    const std::string id = std::to_string(4100000 + i);
    const std::string name = "Rossi-Bianchi, Giovanni " + std::to_string(1000 + i);
    const std::string rating = std::to_string(1000 + i);
    raw += RawLine(
        {{1, id}, {16, name}, {77, "ITA"}, {110, rating}, {115, " 12"}, {120, "20"}, {123, "1980"}},
        kLine);
    records.push_back(Record(id + " " + name + std::string(32 - name.size(), ' ') + "  ITA" +
                             rating + " 12    1980  20"));
  }
  ASSERT_EQ(records.front().size(), 66u);
  ASSERT_GT(raw.size(), 2 * kRead);
  ASSERT_GT(column, 16u + 15);  // past "Rossi-Bianchi, " and before the number's end
  ASSERT_LT(column, 16u + 28);
  ProgramRun run;
  run.WriteFile("players_frl.txt", raw);
  run.Run(intlist::IntlistMain, KeyScript(kConvertFirst).Key(' '), "INTLIST");
  std::string list, sorted;
  for (const std::string& r : records) list += r;
  for (auto r = records.rbegin(); r != records.rend(); ++r) sorted += *r;  // highest first
  ASSERT_GT(list.size(), kRead);
  EXPECT_EQ(run.ReadFile("WRLST3.TXT"), list) << "the line straddling is " << straddling;
  EXPECT_EQ(run.ReadFile("SORTFIDE"), sorted);
  EXPECT_TRUE(ScreenHas(run, "L'Archivio contiene num.  1100 giocatori"))
      << harness::ScreenText(run);
}

// The sort fails once the new list is in place, and the notice says which file failed it: its
// copy, which the disk fills up, or the list itself, which can no longer be read (a FIFO stands
// where the copy put it). The raw list is kept.
TEST(IntlistConversion, ASortThatFailsIsToldAndKeepsTheRawList) {
  const std::string old_list = Record(kR7) + Record(kR9);
  const std::string new_list = Record(kR1) + Record(kR2) + Record(kR3) + Record(kR4) + Record(kR5) +
                               Record(kR6) + Record(kR7) + Record(kR8) + Record(kR9);
  // The disk full while the copy is sorted, or the list a FIFO once it is put in place.
  auto converted = [&](ProgramRun& run, const KeyScript& keys, bool list_readable = true) {
    run.WriteFile("WRLST3.TXT", old_list).WriteFile("x_frl.txt", PlainList());
    std::optional<intlist_fixture::FullWhileSorting> full;
    std::optional<intlist_fixture::ListAFifoOnceCopied> fifo;
    if (list_readable)
      full.emplace(static_cast<long long>(new_list.size()));
    else
      fifo.emplace();
    run.Run(intlist::IntlistMain, keys, "INTLIST");
  };
  struct Case {
    const char* what;
    bool list_readable;  // else the list gives way to a FIFO as it is put in place
    const char* notice;
  };
  const Case cases[] = {
      {"the disk fills", true, "Impossibile scrivere SORTFIDE: conversione non completata"},
      {"the list cannot be read", false,
       "Impossibile leggere WRLST3.TXT: conversione non completata"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    converted(run, kConvertFirst, c.list_readable);
    EXPECT_EQ(run.RowTrimmed(16), c.notice) << c.what << "\n" << harness::ScreenText(run);
    EXPECT_FALSE(ScreenHas(run, "Conversione effettuata")) << c.what;
    if (c.list_readable)
      EXPECT_EQ(run.ReadFile("WRLST3.TXT"), new_list) << c.what;
    else
      EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::path(run.dir()) / "WRLST3.TXT"))
          << c.what;
    EXPECT_EQ(run.ReadFile("SORTFIDE"), old_list) << c.what;
    EXPECT_EQ(run.ReadFile("x_frl.txt"), PlainList()) << c.what;
  }

  // After the full disk the menu counts the list on disk; the old list's sorted copy ranks nobody.
  ProgramRun menu;
  converted(menu, KeyScript(kConvertFirst).Key(' '));
  EXPECT_EQ(menu.Text(21, 12, 37), "L'Archivio contiene num.  9 giocatori");
  ProgramRun ranking;
  converted(ranking, KeyScript(kConvertFirst).Key(' ').Key('L').Key('1'));
  const std::string ranked = ranking.ReadFile("ASS.TXT");
  EXPECT_NE(ranked.find("CLASSIFICA ASSOLUTA"), std::string::npos) << ranked;
  EXPECT_EQ(ranked.find("Neri"), std::string::npos) << ranked;
  EXPECT_EQ(ranked.find("Rossi"), std::string::npos) << ranked;

  // Once there is room again, the raw list kept converts whole.
  ProgramRun again;
  converted(again, kConvertFirst);
  again.Run(intlist::IntlistMain, KeyScript(kConvertFirst).Key(' '), "INTLIST");
  EXPECT_EQ(again.Text(21, 12, 37), "L'Archivio contiene num.  9 giocatori");
  EXPECT_EQ(again.ReadFile("SORTFIDE"), Record(kR2) + Record(kR1) + Record(kR3) + Record(kR5) +
                                            Record(kR4) + Record(kR6) + Record(kR7) + Record(kR8) +
                                            Record(kR9));
  EXPECT_FALSE(again.HasFile("x_frl.txt"));
}

// The file deleted after a conversion is the one chosen and converted: never a case variant
// of its name, and never files a blank or a wildcard in its name would make it stand for (such
// a raw list is kept).
TEST(IntlistConversion, OnlyTheRawListConvertedIsDeleted) {
  struct Case {
    const char* what;
    const char* chosen;  // listed first
    const char* beside;
    bool chosen_deleted;
  };
  const Case cases[] = {
      {"a case variant beside it", "FRL2026.TXT", "frl2026.txt", true},
      {"a name holding a wildcard", "*FRL.TXT", "MY_FRL.TXT", false},
      {"a name holding a question mark", "?FRL.TXT", "AFRL.TXT", false},
      {"a name holding a blank", "MY FRL.TXT", "MY", false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile(c.chosen, PlainList()).WriteFile(c.beside, PlainList());
    run.Run(intlist::IntlistMain, KeyScript(kConvertFirst).Key(' '), "INTLIST");
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
    EXPECT_EQ(run.Text(21, 12, 37), "L'Archivio contiene num.  9 giocatori") << c.what;
    EXPECT_EQ(run.HasFile(c.chosen), !c.chosen_deleted) << c.what;
    EXPECT_EQ(run.ReadFile(c.beside), PlainList()) << c.what;
  }
}

// The listing gives one name a line, whole: a comma or a leading blank in a raw list's name
// neither cuts it nor makes two names of it. The list offered is the one converted.
TEST(IntlistConversion, ANameWithACommaOrALeadingBlankIsOfferedWhole) {
  struct Case {
    const char* what;
    std::string name;
    bool deleted;  // after the conversion: a name with a blank is kept (see above)
  };
  const Case cases[] = {
      {"a comma", "FIDE,2026_FRL.TXT", true},
      {"a leading blank", " 2026_FRL.TXT", false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile(c.name, PlainList());
    run.Run(intlist::IntlistMain, kConvertFirst, "INTLIST");
    EXPECT_EQ(run.RowTrimmed(10), " 1 " + c.name) << c.what;
    EXPECT_EQ(run.RowTrimmed(11), "") << c.what;
    EXPECT_EQ(run.RowTrimmed(15), c.name + "   attendere . . .") << c.what;
    EXPECT_EQ(run.RowTrimmed(16), "Conversione effettuata") << c.what << "\n"
                                                            << harness::ScreenText(run);
    EXPECT_EQ(run.ReadFile("WRLST3.TXT").size(), 9u * 66) << c.what;
    EXPECT_EQ(run.HasFile(c.name), !c.deleted) << c.what;
  }
}

// A name the system gives in UTF-8 is offered and echoed in its glyphs; the file converted and
// deleted is the one of the name's own bytes.
TEST(IntlistConversion, AnAccentedNameIsShownByItsGlyphs) {
  ProgramRun run;
  run.WriteFile("citt\xC3\xA0_frl.txt", PlainList());
  run.Run(intlist::IntlistMain, kConvertFirst, "INTLIST");
  EXPECT_EQ(run.RowTrimmed(10), " 1 citt\x85_frl.txt");
  EXPECT_EQ(run.RowTrimmed(12),
            "SCEGLI IL NUMERO DEL FILE VOLUTO (ESC annulla) 1 citt\x85_frl.txt");
  EXPECT_EQ(run.RowTrimmed(15), "citt\x85_frl.txt   attendere . . .");
  EXPECT_EQ(run.RowTrimmed(16), "Conversione effettuata");
  EXPECT_EQ(run.ReadFile("WRLST3.TXT").size(), 9u * 66);
  EXPECT_FALSE(run.HasFile("citt\xC3\xA0_frl.txt"));
}

TEST(IntlistConversion, ListingWithoutFilesAndWithMoreThanNine) {
  ProgramRun none;
  none.Run(intlist::IntlistMain, KeyScript().Key('%'), "INTLIST");
  EXPECT_EQ(none.RowTrimmed(10), "File richiesto non trovato");

  ProgramRun many;
  for (char c = 'a'; c <= 'k'; ++c) many.WriteFile(std::string(1, c) + "frl.txt", PlainList());
  many.WriteFile("notes.txt", "");
  many.Run(intlist::IntlistMain, KeyScript().Key('%'), "INTLIST");
  EXPECT_EQ(many.RowTrimmed(10), " 1 afrl.txt");
  EXPECT_EQ(many.RowTrimmed(18), " 9 ifrl.txt");
  EXPECT_EQ(many.RowTrimmed(19), "Altri file presenti: se ne elencano 9");
  EXPECT_EQ(many.RowTrimmed(21), "SCEGLI IL NUMERO DEL FILE VOLUTO (ESC annulla)");
}

}  // namespace
