// INTLIST's conversion of a full-size federation list, raw file to "WRLST3.TXT" and
// "SORTFIDE", timed beside the system's `sort` of the same raw file in the same run, with the
// peak memory of each; the sort of the list alone and INTLIST's start-up to its menu, each a
// few times in a process of its own; both sorts as parts of the system's sort, and a checksum
// of SORTFIDE, which the sort must keep; then a search and a women's ranking over the largest
// list converted. The lists are generated at run time in a scratch folder.
//
//   intlist_bench [players ...]     (default: 600000 2000000)
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "intlist/intlist.h"
#include "raw_list.h"
#include "raw_list_generator.h"
#include "state.h"
#include "support/headless.h"
#include "support/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

double Megabytes(long long bytes) { return static_cast<double>(bytes) / 1e6; }

long long FileSize(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 ? st.st_size : -1;
}

// The 64-bit FNV-1a hash of a file's bytes.
unsigned long long Checksum(const std::string& name) {
  unsigned long long hash = 14695981039346656037ULL;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  std::vector<unsigned char> chunk(1 << 20);
  size_t n = 0;
  while (f != nullptr && (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0)
    for (size_t i = 0; i < n; ++i) hash = (hash ^ chunk[i]) * 1099511628211ULL;
  if (f != nullptr) std::fclose(f);
  return hash;
}

struct Measure {
  double seconds = 0;
  long peak_kb = 0;  // the child's peak resident memory
  bool ok = false;
};

// `LC_ALL=C sort -s -r -k1.110,1.136 raw -o out`, started without a shell.
Measure SystemSort(const std::string& raw, const std::string& out) {
  std::vector<std::string> args{"sort", "-s", "-r", "-k1.110,1.136", raw, "-o", out};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text{"LC_ALL=C"};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG", 0) != 0)
      env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);

  Measure m;
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv.data(), env.data()) != 0) return m;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.seconds = Seconds(start);
  m.peak_kb = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

// The whole conversion as INTLIST runs it after the confirmation, in a child process so that
// its peak memory is its own: the raw file converted, the list replaced, the sorted copy made.
Measure Conversion(const std::string& raw, double stages[3]) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  Measure m;
  const auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    double times[3] = {0, 0, 0};
    sup::HeadlessBackend backend;
    sup::RunHeadless(backend, [&] {
      auto t = Clock::now();
      intlist::ConvertRawList(raw, "WRLST.TXT");
      times[0] = Seconds(t);
      t = Clock::now();
      sup::RunCommand("COPY WRLST.TXT WRLST3.TXT");
      times[1] = Seconds(t);
      t = Clock::now();
      sup::RunCommand("SORT  /R /+46 WRLST3.TXT /O SORTFIDE");
      times[2] = Seconds(t);
      return 0;
    });
    ssize_t written = write(pipe_fds[1], times, sizeof times);
    _exit(written == sizeof times ? 0 : 1);
  }
  close(pipe_fds[1]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.seconds = Seconds(start);
  m.peak_kb = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         read(pipe_fds[0], stages, 3 * sizeof(double)) == 3 * sizeof(double);
  close(pipe_fds[0]);
  return m;
}

// `body` in a child process, so that its peak memory is its own: the seconds it reports, not
// counting the start of the process; a body that fails reports a negative time.
Measure InChild(const std::function<double()>& body) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    const double seconds = body();
    ssize_t written = write(pipe_fds[1], &seconds, sizeof seconds);
    _exit(written == sizeof seconds && seconds >= 0 ? 0 : 1);
  }
  close(pipe_fds[1]);
  Measure m;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.peak_kb = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         read(pipe_fds[0], &m.seconds, sizeof m.seconds) == sizeof m.seconds;
  close(pipe_fds[0]);
  return m;
}

// The sort INTLIST runs at every start, of the list already sorted once.
double SortAlone() {
  sup::HeadlessBackend backend;
  double seconds = -1;
  sup::RunHeadless(backend, [&] {
    const auto start = Clock::now();
    if (sup::RunCommand("SORT  /R /+46 WRLST3.TXT /O SORTFIDE")) seconds = Seconds(start);
    return 0;
  });
  return seconds;
}

// INTLIST from its first step to its menu, which counts the list.
double StartUp(long long players) {
  sup::HeadlessBackend backend;  // no keys: the wait at the menu ends the run
  const auto start = Clock::now();
  sup::RunHeadless(
      backend, [] { return intlist::IntlistMain(); }, "INTLIST");
  const double seconds = Seconds(start);
  const std::string count = " " + std::to_string(players) + " giocatori";
  return sup::TheScreen().RowText(21).find(count) != std::string::npos ? seconds : -1;
}

// `times` runs of `body`, each in a process of its own: the best and the median time, and the
// largest peak memory.
struct Repeated {
  double best = 0, median = 0;
  long peak_kb = 0;
  bool ok = true;
};
Repeated Repeat(int times, const std::function<double()>& body) {
  std::vector<double> seconds;
  Repeated r;
  for (int i = 0; i < times; ++i) {
    const Measure m = InChild(body);
    r.ok = r.ok && m.ok;
    r.peak_kb = std::max(r.peak_kb, m.peak_kb);
    seconds.push_back(m.seconds);
  }
  std::sort(seconds.begin(), seconds.end());
  r.best = seconds.front();
  r.median = seconds[seconds.size() / 2];
  return r;
}

void Run(long long players) {
  const std::string raw = "bench_frl.txt";
  bench_lists::WriteRawList(raw, players, bench_lists::Layout::kWithFoa);
  const long long raw_size = FileSize(raw);

  // The system's sort first and last, so that neither side alone finds the file cached.
  Measure sort_before = SystemSort(raw, "sorted_by_sort.txt");
  double stages[3] = {0, 0, 0};
  Measure conversion = Conversion(raw, stages);
  Measure sort_after = SystemSort(raw, "sorted_by_sort.txt");
  const double sort_seconds = std::min(sort_before.seconds, sort_after.seconds);

  const unsigned long long converted_sum = Checksum("SORTFIDE");
  constexpr int kTimes = 5;
  const Repeated sort_alone = Repeat(kTimes, SortAlone);
  const Repeated start_up = Repeat(kTimes, [&] { return StartUp(players); });

  const long long list_size = FileSize("WRLST3.TXT");
  const bool sizes_right = list_size == 66 * players && FileSize("SORTFIDE") == list_size;
  std::printf("players %lld, raw list %.1f MB (today's layout)\n", players, Megabytes(raw_size));
  std::printf(
      "  conversion, raw to WRLST3.TXT and SORTFIDE: %.3f s  (convert %.3f, copy %.3f, "
      "sort %.3f)%s\n",
      conversion.seconds, stages[0], stages[1], stages[2], conversion.ok ? "" : "  FAILED");
  std::printf("  LC_ALL=C sort -s -r -k1.110,1.136 of the raw file: %.3f s%s\n", sort_seconds,
              sort_before.ok && sort_after.ok ? "" : "  FAILED");
  std::printf("  conversion / sort: %.2f\n", conversion.seconds / sort_seconds);
  std::printf("  sort of WRLST3.TXT into SORTFIDE alone: best %.3f s, median %.3f s of %d%s\n",
              sort_alone.best, sort_alone.median, kTimes, sort_alone.ok ? "" : "  FAILED");
  std::printf(
      "  sort / system sort: at the end of the conversion %.2f; alone best %.2f, median %.2f\n",
      stages[2] / sort_seconds, sort_alone.best / sort_seconds, sort_alone.median / sort_seconds);
  std::printf("  INTLIST from its start to the menu: best %.3f s, median %.3f s of %d%s\n",
              start_up.best, start_up.median, kTimes, start_up.ok ? "" : "  FAILED");
  std::printf(
      "  peak memory: conversion %.1f MB for a list of %.1f MB (%.2f times); sort %.1f MB\n",
      conversion.peak_kb * 1024.0 / 1e6, Megabytes(list_size),
      conversion.peak_kb * 1024.0 / static_cast<double>(list_size),
      std::max(sort_before.peak_kb, sort_after.peak_kb) * 1024.0 / 1e6);
  std::printf("  peak memory: sort alone %.2f times the list, start-up %.2f times\n",
              sort_alone.peak_kb * 1024.0 / static_cast<double>(list_size),
              start_up.peak_kb * 1024.0 / static_cast<double>(list_size));
  std::printf("  WRLST3.TXT and SORTFIDE hold 66 x %lld bytes: %s\n", players,
              sizes_right ? "yes" : "NO");
  const unsigned long long sum = Checksum("SORTFIDE");
  std::printf("  SORTFIDE checksum %016llx%s\n", sum,
              sum == converted_sum ? "" : ", NOT the one the conversion made");
  fs::remove(raw);
  fs::remove("sorted_by_sort.txt");
}

// A search that matches nobody reads the whole list; the women's ranking of Italy reads the
// whole sorted copy, polling the keyboard once a record, with "A" at every page prompt.
void Browse() {
  const long long list_size = FileSize("SORTFIDE");
  const long long records = list_size / 66;

  auto start = Clock::now();
  {
    std::FILE* f = std::fopen("SORTFIDE", "rb");
    std::vector<char> chunk(1 << 20);
    while (f != nullptr && std::fread(chunk.data(), 1, chunk.size(), f) > 0) {
    }
    if (f != nullptr) std::fclose(f);
  }
  const double plain_read = Seconds(start);

  sup::HeadlessBackend search_keys(sup::KeyScript().Line("Zzq").Enter());
  start = Clock::now();
  sup::RunHeadless(search_keys, [] {
    sup::InstallHandler(true);
    intlist::Intlist s;
    intlist::Search(s);
    return 0;
  });
  const double search = Seconds(start);

  // The page prompts come where the ranking will stop: after every 17th row shown.
  sup::KeyScript ranking = sup::KeyScript().Key('2');
  {
    std::FILE* f = std::fopen("SORTFIDE", "rb");
    char record[66];
    long long shown = 0, polls = 0;
    while (f != nullptr && std::fread(record, 1, sizeof record, f) == sizeof record) {
      if (record[60] == 'w' && std::string_view(record + 42, 3) == "ITA" && ++shown % 17 == 0) {
        ranking.Idle(static_cast<int>(polls)).Key('A');
        polls = 0;
      } else {
        ++polls;
      }
    }
    if (f != nullptr) std::fclose(f);
  }
  sup::HeadlessBackend ranking_keys(std::move(ranking));
  ranking_keys.SetClock(2013, 5, 1, 10, 0, 0);
  start = Clock::now();
  sup::RunHeadless(ranking_keys, [] {
    sup::InstallHandler(true);
    intlist::Intlist s;
    s.year_text = "2013";
    s.sorted = true;  // SORTFIDE was just made from WRLST3.TXT
    intlist::Rankings(s);
    return 0;
  });
  const double women = Seconds(start);
  std::printf("browsing the list of %lld players (%.1f MB):\n", records, Megabytes(list_size));
  std::printf("  search matching nobody (a whole scan of WRLST3.TXT): %.3f s\n", search);
  std::printf(
      "  women's ranking of Italy (a whole scan of SORTFIDE, a key poll a record): "
      "%.3f s; FEM.TXT %.1f KB\n",
      women, FileSize("FEM.TXT") / 1e3);
  std::printf("  a plain read of SORTFIDE: %.3f s\n", plain_read);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoll(argv[i]));
  if (sizes.empty()) sizes = {600000, 2000000};
  std::string pattern = (fs::temp_directory_path() / "intlist-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path dir = pattern;
  fs::current_path(dir);
  for (long long players : sizes) Run(players);
  Browse();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
