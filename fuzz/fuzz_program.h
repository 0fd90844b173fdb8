// What the targets that drive whole programs share: a finished base tournament laid anew in
// the target's folder before every input, one of its files replaced by the input, and a
// program run headless over it with a fixed key script, which ends the run when it is used up.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_reader.h"
#include "support/headless.h"
#include "support/support.h"

namespace fuzz {

// The files of the base tournament (fuzz/tournament/), read once.
inline const std::map<std::string, std::string>& BaseFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> read;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_TOURNAMENT_DIR))
      read[entry.path().filename()] = Read(entry.path());
    if (read.empty()) std::abort();
    return read;
  }();
  return files;
}

// The folder emptied of whatever the last run left, and the base tournament written into it.
inline void LayBase() {
  EnterFolder();
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path());
  for (const auto& path : left) std::filesystem::remove_all(path);
  for (const auto& [name, bytes] : BaseFiles()) Write(name, bytes);
}

// A program of the suite with the keys an arbiter would type through its menus.
struct Program {
  const char* name;
  int (*entry)();
  sup::KeyScript keys;
  sup::FolderUse use = sup::FolderUse::kChanges;
};

// Runs the program to the end of its key script, or until it ends or starts another one.
// None of these programs writes the section file or the configuration: a run that changes
// either is a fault.
inline void RunProgram(const Program& program) {
  const std::string section = Read("T1.A"), config = Read("T1.CFG");
  sup::HeadlessBackend backend(program.keys);
  sup::RunHeadless(backend, program.entry, program.name, program.use);
  if (Read("T1.A") != section || Read("T1.CFG") != config) std::abort();
}

}  // namespace fuzz
