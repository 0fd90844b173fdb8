// The bytes of a tournament's configuration file (CODE.CFG) for the tests, each part named and
// the common case its default: the five sections, then the city, the chief arbiter and the
// start date, then the printer codes' flag, every line ended by CR LF.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace harness {

struct ConfigFields {
  // A section's line: its name quoted, a comma, its planned rounds ("--" names a section the
  // tournament does not hold).
  std::array<std::string, 5> names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "3'NAZIONALE",
                                      "ESORDIENTI"};
  std::array<int, 5> rounds = {8, 8, 8, 8, 8};
  // Without them the file ends after the sections, and the flag is left out too.
  bool texts = true;
  std::string city = "TORINO", arbiter = "BIANCHI", start_date = "1 MAGGIO";
  // The flag's line as it stands (the programs write " 0 "); none, the file ends after the
  // texts.
  std::optional<std::string> flag = " 0 ";
};

inline std::string ConfigFile(const ConfigFields& fields = {}) {
  std::string text;
  for (size_t i = 0; i < fields.names.size(); ++i)
    text += "\"" + fields.names[i] + "\"," + std::to_string(fields.rounds[i]) + "\r\n";
  if (!fields.texts) return text;
  for (const std::string& line : {fields.city, fields.arbiter, fields.start_date})
    text += line + "\r\n";
  if (fields.flag) text += *fields.flag + "\r\n";
  return text;
}

// A configuration cut short, as older files are: after the five sections (UNO to CINQUE, of 9
// down to 5 rounds), after the city, and after the start date with no flag line.
inline std::vector<std::string> ShortConfigFiles() {
  ConfigFields fields{.names = {"UNO", "DUE", "TRE", "QUATTRO", "CINQUE"},
                      .rounds = {9, 8, 7, 6, 5},
                      .flag = std::nullopt};
  const std::string eight = ConfigFile(fields);
  fields.texts = false;
  const std::string five = ConfigFile(fields);
  return {five, five + fields.city + "\r\n", eight};
}

}  // namespace harness
