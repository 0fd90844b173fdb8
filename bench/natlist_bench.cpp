// NATLIST over a full-size national list: a search by surname that matches nobody (a whole
// scan of DUDAVARA.TXT) and the complete women list, page after page on the screen and then
// into FSIFEM.TXT. Every page prompt is answered by the key script, so the walk never waits on
// the keyboard. The list is generated at run time in a scratch folder.
//
//   natlist_bench [players]     (default: 1000000)
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "national_list_generator.h"
#include "state.h"
#include "support/headless.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

long long FileSize(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 ? st.st_size : -1;
}

// The records of the list whose sex column holds "F".
long long Women(const std::string& list) {
  std::FILE* f = std::fopen(list.c_str(), "rb");
  long long women = 0;
  char record[73];
  while (f != nullptr && std::fread(record, 1, sizeof record, f) == sizeof record)
    if (record[55] == 'F') ++women;
  if (f != nullptr) std::fclose(f);
  return women;
}

long long Lines(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  long long lines = 0;
  int c;
  while (f != nullptr && (c = std::fgetc(f)) != EOF)
    if (c == '\n') ++lines;
  if (f != nullptr) std::fclose(f);
  return lines;
}

void Run(long long players) {
  const std::string list = "DUDAVARA.TXT";
  bench_lists::WriteNationalList(list, players);
  std::printf("national list of %lld players (%.1f MB)\n", players, FileSize(list) / 1e6);

  sup::HeadlessBackend search_keys(sup::KeyScript().Line("ZZQ").Enter());
  long long read = 0;
  auto start = Clock::now();
  sup::RunHeadless(search_keys, [&read] {
    sup::InstallHandler(true);
    natlist::Natlist s;
    natlist::Search(s);
    read = s.search.page.record;
    return 0;
  });
  std::printf("  search matching nobody, %lld records read: %.3f s\n", read, Seconds(start));

  // A prompt after every 17th row shown, then "S" at the count for the text file.
  const long long women = Women(list);
  sup::KeyScript keys;
  for (long long page = 0; page < women / 17; ++page) keys.Key('A');
  keys.Key('S');
  sup::HeadlessBackend women_keys(std::move(keys));
  women_keys.SetClock(2011, 5, 1, 10, 0, 0);
  start = Clock::now();
  sup::RunHeadless(women_keys, [] {
    sup::InstallHandler(true);
    natlist::Natlist s;
    natlist::ListEntry(s);
    natlist::RunList(s, natlist::Next::kWomen);
    return 0;
  });
  const double seconds = Seconds(start);
  std::printf("  women list, %lld women on %lld pages, then FSIFEM.TXT (two whole scans): %.3f s\n",
              women, women / 17 + 1, seconds);
  std::printf("  FSIFEM.TXT holds the heading and every woman: %s\n",
              Lines("FSIFEM.TXT") == women + 3 ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  const long long players = argc > 1 ? std::atoll(argv[1]) : 1000000;
  std::string pattern = (fs::temp_directory_path() / "natlist-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path dir = pattern;
  fs::current_path(dir);
  Run(players);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
