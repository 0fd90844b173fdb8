// The bytes of small tournament files for the tests: lines with CR LF, quoted items, records
// from their round groups, section files, and the tournament in play.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/program_run.h"

namespace harness {

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a text, each ended by CR LF; what follows the last CR LF is left out.
inline std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// CrlfLines, and a failure of the test when anything follows the last CR LF.
inline std::vector<std::string> CrlfLinesAllEnded(const std::string& text) {
  const size_t last = text.rfind("\r\n");
  EXPECT_EQ(last == std::string::npos ? 0 : last + 2, text.size()) << "every line ends with CR LF";
  return CrlfLines(text);
}

// The lines of a text split at each CR LF; what follows the last CR LF is a line too.
inline std::vector<std::string> CrlfLinesAndTail(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Quoted items, one a line.
inline std::string Quoted(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\"" + item + "\"\r\n";
  return text;
}

// A record: the 30-character head, then one group per round ("007B2": opponent, kind, result;
// a group of four characters is the current round without its result).
inline std::string Record(const std::string& name, const std::string& province,
                          const std::string& category, const std::vector<std::string>& groups) {
  std::string record = common::RecordHead(name, province, category);
  for (const std::string& g : groups) record += g;
  return record;
}

// A section file: header, the pairing list `pairing` as it is given, the records.
inline std::string SectionFile(const std::string& title, int planned, int current,
                               const std::vector<std::string>& records,
                               const std::vector<int>& pairing) {
  std::vector<std::string> lines = {"\"" + title + "\"," + std::to_string(planned) + "," +
                                    std::to_string(current) + "," + std::to_string(records.size())};
  for (int entry : pairing) lines.push_back(std::to_string(entry));
  for (const std::string& r : records) lines.push_back("\"" + r + "\"");
  return Crlf(lines);
}

// A section file: header, a pairing list 1..N when a round has been made, the records.
inline std::string SectionFile(const std::string& title, int planned, int current,
                               const std::vector<std::string>& records) {
  std::vector<int> pairing;
  if (current != 0)
    for (size_t i = 1; i <= records.size(); ++i) pairing.push_back(static_cast<int>(i));
  return SectionFile(title, planned, current, records, pairing);
}

// The tournament `code` in play ("SIGLA.5" names it) with its configuration file.
inline ProgramRun& TournamentInPlay(ProgramRun& run, const std::string& config,
                                    const std::string& code = "T1") {
  return run.WriteFile("SIGLA.5", "\"" + code + "\"\r\n").WriteFile(code + ".CFG", config);
}

}  // namespace harness
