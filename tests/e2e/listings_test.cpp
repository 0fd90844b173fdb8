// The listings of the folder the programs offer: a name holding a control byte is never
// listed, since a line break in it would list its parts as the names of other files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entries/entries.h"
#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "launcher/launcher.h"

namespace {

using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;

TEST(Listings, ANameWithALineBreakIsNeverListed) {
  struct Case {
    const char* what;
    std::function<int()> program;
    KeyScript keys;
    std::string name;   // the file beside the others
    std::string shown;  // what the listing shows
    std::string never;  // what its fragment would have listed
  };
  const Case cases[] = {
      {"ENTRIES' chooser", entries::EntriesMain, KeyScript().Key('0'), "OLD\nT1.A", " 1 - T1",
       " 2 - T1"},
      {"LAUNCHER's chooser", launcher::LauncherMain, KeyScript().Key('1'), "OLD\nT1.A", " 1 - T1",
       " 2 - T1"},
      // Listed, its first line would be offered as "1 VITTIMA.TXT", and that file converted
      // and deleted.
      {"INTLIST's raw lists", intlist::IntlistMain, KeyScript().Key('%'), "VITTIMA.TXT\nxFRL.TXT",
       "File richiesto non trovato", "VITTIMA.TXT"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"T1\"\r\n").WriteFile("T1.A", "\"OPEN\",8,0,0\r\n");
    run.WriteFile("DUDAVARA.TXT", "").WriteFile("VITTIMA.TXT", "Da non toccare\r\n");
    run.WriteFile(c.name, "");
    run.Run(c.program, c.keys, c.what);
    EXPECT_TRUE(ScreenHas(run, c.shown)) << c.what;
    EXPECT_FALSE(ScreenHas(run, c.never)) << c.what;
    EXPECT_EQ(run.ReadFile("VITTIMA.TXT"), "Da non toccare\r\n") << c.what;
  }
}

}  // namespace
