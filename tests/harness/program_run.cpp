/*
 * Drives programs through a headless backend inside a scratch folder and lets a test look at what
 * they leave. Set-up calls put files in the working folder or settings in the backend, and return
 * the object so that they chain; Run or Chain then loads the keys and keeps how the last program
 * ended. The working folder becomes the current directory of the whole process, so lives of two
 * runs must not overlap unless they nest. Screen readers ask the support library's screen, not the
 * object, so read it before another run.
 */
#include "harness/program_run.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "harness/file_bytes.h"

namespace harness {

namespace fs = std::filesystem;

// Built at the first call, so a registration made during static initialisation finds the map
// ready.
std::map<std::string, Registered>& Programs() {
  static std::map<std::string, Registered> programs;
  return programs;
}

ProgramRun::ProgramRun() {
  if (folder_.dir().empty()) throw std::runtime_error("cannot make a working directory");
  scratch_ = folder_.dir().string();
  dir_ = scratch_ + "/w";
  fs::create_directory(dir_);
  previous_dir_ = fs::current_path();
  fs::current_path(dir_);
}

// Steps out of the folder before the member that owns it is destroyed; the error code keeps a
// vanished previous directory from throwing here.
ProgramRun::~ProgramRun() {
  std::error_code ec;
  fs::current_path(previous_dir_, ec);
  if (std::getenv("KEEP_RUN_DIR")) folder_.Keep();
}

// The folder must be flat, as copying a subfolder throws; a later fixture overwrites files of the
// same name.
ProgramRun& ProgramRun::Fixture(const std::string& name) {
  const fs::path folder = fs::path(FIXTURES_DIR) / name;
  if (!fs::is_directory(folder)) throw std::runtime_error("no fixture folder " + name);
  for (const fs::directory_entry& file : fs::directory_iterator(folder))
    fs::copy_file(file.path(), fs::path(dir_) / file.path().filename(),
                  fs::copy_options::overwrite_existing);
  return *this;
}

ProgramRun& ProgramRun::WriteFile(const std::string& name, const std::string& bytes) {
  PutBytes(fs::path(dir_) / name, bytes);
  return *this;
}

ProgramRun& ProgramRun::Clock(int year, int month, int day, int hour, int minute, int second) {
  backend_.SetClock(year, month, day, hour, minute, second);
  return *this;
}

ProgramRun& ProgramRun::OnlyPrograms(std::set<std::string> names) {
  backend_.SetPrograms(std::move(names));
  return *this;
}

sup::RunEnd ProgramRun::Run(const std::function<int()>& entry, const sup::KeyScript& script,
                            const std::string& name, sup::FolderUse use) {
  backend_.SetScript(script);
  last_end_ = sup::RunHeadless(backend_, entry, name, use);
  return last_end_;
}

// The script is set once, so each program takes up the keys the one before left. A started program
// that is not registered ends the chain: it is missing from the result, but LastEnd still names
// it.
std::vector<std::string> ProgramRun::Chain(const std::string& first, const sup::KeyScript& script) {
  std::vector<std::string> run;
  backend_.SetScript(script);
  std::string next = first;
  for (;;) {
    auto it = Programs().find(next);
    if (it == Programs().end()) break;
    run.push_back(next);
    last_end_ = sup::RunHeadless(backend_, it->second.entry, next, it->second.use);
    if (last_end_.kind != sup::RunEnd::kStarted) break;
    next = last_end_.program;
    backend_.SetStartedBy(backend_.started_as());
  }
  return run;
}

std::string ProgramRun::Row(int row) const { return sup::TheScreen().RowText(row); }

std::string ProgramRun::RowTrimmed(int row) const {
  std::string text = Row(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ProgramRun::Text(int row, int column, int length) const {
  return Row(row).substr(column - 1, length);
}

// Row 24 is never compared, so 24 always means not found.
int ProgramRun::RowStartingWith(const std::string& text) const {
  int row = 1;
  while (row < 24 && Row(row).compare(0, text.size(), text) != 0) ++row;
  return row;
}

// Rows keep their trailing blanks, so a pattern ending in $ must allow for them.
int ProgramRun::RowMatching(const std::string& pattern) const {
  const std::regex expression(pattern);
  int row = 1;
  while (row < 24 && !std::regex_search(Row(row), expression)) ++row;
  return row;
}

uint8_t ProgramRun::Attr(int row, int column) const {
  return sup::TheScreen().At(row, column).attr;
}

std::vector<std::string> ProgramRun::Screen() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= sup::kRows; ++r) rows.push_back(RowTrimmed(r));
  return rows;
}

std::string ProgramRun::LinkOutOfFolder(const std::string& name) {
  // Relative to the link's own folder: from w, "../w-out" lands beside it in the scratch folder.
  const std::string outside = "../" + fs::path(dir_).filename().string() + "-out";
  fs::create_symlink(outside, fs::path(dir_) / name);
  return outside;
}

// Follows links, so a dangling one counts as absent though Files lists it.
bool ProgramRun::HasFile(const std::string& name) const {
  return fs::exists(fs::path(dir_) / name);
}

std::string ProgramRun::ReadFile(const std::string& name) const {
  return FileBytes(fs::path(dir_) / name);
}

std::vector<std::string> ProgramRun::Files() const { return FileNames(dir_); }

std::map<std::string, std::string> ProgramRun::Contents() const { return FolderContents(dir_); }

std::map<std::string, std::string> ProgramRun::StoredContents() const {
  std::map<std::string, std::string> files = Contents();
  files.erase("LISTA");
  files.erase("CARTELLA");
  return files;
}

bool ScreenHas(const ProgramRun& run, const std::string& text) {
  for (const std::string& row : run.Screen())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string ScreenText(const ProgramRun& run) {
  std::string text;
  for (const std::string& row : run.Screen()) text += row + "\n";
  return text;
}

}  // namespace harness
