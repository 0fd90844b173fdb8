#include "support/commands.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "files_impl.h"
#include "line_sort.h"
#include "statement.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/screen.h"
#include "support/text.h"

namespace sup {

namespace {

constexpr unsigned char kEndByte = 26;
constexpr int kPageRows = kRows - 1;  // the last row holds the prompt
constexpr std::string_view kMorePrompt = "-- More --";

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
      // A quoted name is one word, blanks and all.
      size_t start = ++i;
      while (i < line.size() && line[i] != '"') ++i;
      words.push_back(line.substr(start, i - start));
      if (i < line.size()) ++i;
      continue;
    }
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The regular, not hidden files matching `pattern`, in case-insensitive name order.
std::vector<std::string> MatchingFiles(std::string_view pattern) {
  std::vector<std::string> names;
  for (std::string& name : detail::RegularFileNames())
    if (MatchPattern(pattern, name)) names.push_back(std::move(name));
  std::sort(names.begin(), names.end(), detail::LessIgnoringCase);
  return names;
}

// One line of a text in a buffer: no per-line copies, the lists are large.
struct Line {
  size_t start;
  size_t length;
};

// Lines end at CR LF or LF (a lone CR stays in its line); a last line without line end counts;
// byte 26 ends the text.
std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  size_t end = bytes.find(static_cast<char>(kEndByte));
  if (end == std::string_view::npos) end = bytes.size();
  size_t start = 0, i = 0;
  while (i < end) {
    const char c = bytes[i];
    if (c == '\n' || (c == '\r' && i + 1 < end && bytes[i + 1] == '\n')) {
      lines.push_back(Line{start, i - start});
      i += c == '\r' ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < end) lines.push_back(Line{start, end - start});
  return lines;
}

// A name a listing of one name a line cannot hold: a line break in it would list the parts
// as names of other files.
bool HasControlByte(std::string_view name) {
  return std::any_of(name.begin(), name.end(), IsControlByte);
}

bool Dir(std::string_view pattern, std::string_view output) {
  std::string listing;
  for (const std::string& name : MatchingFiles(pattern)) {
    if (HasControlByte(name)) continue;
    listing += name;
    listing += "\r\n";
  }
  return detail::WriteWholeFile(output, listing);
}

bool Copy(std::string_view from, std::string_view to) {
  if (!detail::ValidFileName(from)) return false;
  int fd = detail::OpenReadable(ResolveName(from));
  if (fd < 0) return false;
  detail::FileRewrite out(to);
  std::vector<char> chunk(1 << 20);
  bool ok = out.ok();
  while (ok) {
    ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    out.Write(std::string_view(chunk.data(), static_cast<size_t>(n)));
    ok = out.ok();
  }
  close(fd);
  return ok && out.Commit();
}

bool Delete(std::string_view pattern) {
  std::vector<std::string> names = MatchingFiles(pattern);
  // A plain name is one file, the one an open of the name reads: never its other case variants.
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    const std::string one = ResolveName(pattern);
    std::erase_if(names, [&](const std::string& n) { return n != one; });
  }
  bool any = false;
  for (const std::string& name : names)
    if (unlink(name.c_str()) == 0) any = true;
  return any;
}

bool EchoDirectory(std::string_view output) {
  std::string folder = detail::WorkingDirectory();
  if (folder.empty()) return false;
  // The path as one line: a control byte in a name (a CR, a tab) would end the line or move
  // the cursor of whoever shows it, and stands as "?".
  std::replace_if(folder.begin(), folder.end(), IsControlByte, '?');
  return detail::WriteWholeFile(output, folder + "\r\n");
}

// Adds one file to the archive; false when it cannot be read or written.
bool ArchiveFile(archive* a, const std::string& name) {
  struct stat st;
  const bool link = lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  // A link put in place of a plain file after the listing is not followed, nor is anything
  // but a regular file opened.
  int fd = detail::OpenRegular(name, O_RDONLY | (link ? 0 : O_NOFOLLOW));
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    return false;
  }
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, name.c_str());
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, st.st_mode & 0777);
  archive_entry_set_size(entry, st.st_size);
  archive_entry_set_mtime(entry, st.st_mtime, 0);
  bool ok = archive_write_header(a, entry) == ARCHIVE_OK;
  archive_entry_free(entry);
  std::vector<char> chunk(detail::kBufferSize);
  off_t packed = 0;
  while (ok) {
    ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // Short where the file grew since its size was taken: the archive holds no more.
    ok = archive_write_data(a, chunk.data(), static_cast<size_t>(n)) == n;
    packed += n;
  }
  close(fd);
  // One that shrank meanwhile would be packed padded with zeros to its old size.
  return ok && packed >= st.st_size;
}

bool SevenZip(std::string_view stem, std::string_view pattern) {
  const std::string archive_name = ResolveName(std::string(stem) + ".7z");
  if (!detail::ValidFileName(archive_name)) return false;
  std::vector<std::string> names = MatchingFiles(pattern);
  // Nothing outside the folder is packed through a link in it.
  std::erase_if(names, [&](const std::string& n) {
    return detail::EqualIgnoringCase(n, archive_name) || detail::LeadsOutsideFolder(n);
  });
  if (names.empty()) return false;

  // Written beside the old archive and renamed over it, so a failure leaves the old one whole.
  std::string temporary;
  const int fd = detail::CreateTemporary(archive_name, &temporary);
  if (fd < 0) return false;
  archive* a = archive_write_new();
  bool ok = a != nullptr && archive_write_set_format_7zip(a) == ARCHIVE_OK &&
            archive_write_open_fd(a, fd) == ARCHIVE_OK;
  for (size_t i = 0; ok && i < names.size(); ++i) ok = ArchiveFile(a, names[i]);
  if (a != nullptr) {
    if (archive_write_close(a) != ARCHIVE_OK) ok = false;
    archive_write_free(a);
  }
  if (!ok) {
    close(fd);
    detail::Unlink(temporary);
    return false;
  }
  // On the disk before the old archive goes, as every rewrite: it is the copy to rely on.
  return detail::CommitTemporary(fd, temporary, archive_name);
}

// The screen rows of one line of text: a tab moves to the next multiple of 8 columns, and a
// line longer than the screen goes on in the rows below it.
void AddScreenRows(std::string_view line, std::vector<std::string>* rows) {
  std::string text;
  for (char c : line) {
    if (c == '\t')
      text.append(8 - text.size() % 8, ' ');
    else
      text += c;
  }
  size_t at = 0;
  do {
    rows->push_back(text.substr(at, kColumns));
    at += kColumns;
  } while (at < text.size());
}

bool More(std::string_view name) {
  std::string bytes;
  try {
    // "File non trovato" only for a file that is not there; else what stopped the read.
    if (int error = 0; !detail::ReadWholeFile(name, &bytes, &error)) {
      ConsoleWrite(ErrorText(error), true);
      return false;
    }
  } catch (const Error& refused) {
    ConsoleWrite(refused.text(), true);  // a link out of the folder, in words
    return false;
  }
  std::vector<std::string> rows;
  for (const Line& l : SplitLines(bytes))
    AddScreenRows(std::string_view(bytes).substr(l.start, l.length), &rows);
  size_t next = 0;
  for (;;) {
    ClearScreen();
    for (int row = 1; row <= kPageRows && next < rows.size(); ++row, ++next) {
      MoveCursor(row, 1);
      ConsoleWriteGlyphs(rows[next], false);
    }
    if (next >= rows.size()) return true;
    MoveCursor(kRows, 1);
    ConsoleWrite(kMorePrompt, false);
    if (WaitKeys(1) == std::string(1, static_cast<char>(kEscape))) {
      // Stopped: the prompt goes, or the key the caller waits for next would look like one
      // more page's.
      MoveCursor(kRows, 1);
      ConsoleWrite(std::string(kMorePrompt.size(), ' '), false);
      MoveCursor(kRows, 1);
      return true;
    }
  }
}

// The column of a "/+<col>" option; 0 when it is not one.
size_t SortColumn(std::string_view option) {
  if (option.size() < 3 || option.substr(0, 2) != "/+") return 0;
  size_t column = 0;
  for (char c : option.substr(2)) {
    if (c < '0' || c > '9' || column > 100000000) return 0;
    column = column * 10 + static_cast<size_t>(c - '0');
  }
  return column;
}

// The command's effect; false when it did not come out.
bool Run(std::string_view line) {
  const std::vector<std::string_view> w = SplitWords(line);
  auto is = [&](size_t i, std::string_view word) { return detail::EqualIgnoringCase(w[i], word); };
  auto names_valid = [&](std::initializer_list<size_t> indexes) {
    for (size_t i : indexes)
      if (!detail::ValidFileName(w[i])) return false;
    return true;
  };
  const size_t count = w.size();
  if (count == 5 && is(0, "DIR") && is(1, "/B") && w[3] == ">" && names_valid({2, 4}))
    return Dir(w[2], w[4]);
  if (count == 4 && is(0, "SORT") && w[2] == ">" && names_valid({1, 3}))
    return detail::SortLines(w[1], w[3], false, 1);
  if (count == 6 && is(0, "SORT") && is(1, "/R") && SortColumn(w[2]) > 0 && is(4, "/O") &&
      names_valid({3, 5}))
    return detail::SortLines(w[3], w[5], true, SortColumn(w[2]));
  if (count == 3 && is(0, "COPY") && names_valid({1, 2})) return Copy(w[1], w[2]);
  if (count == 2 && is(0, "DEL") && names_valid({1})) return Delete(w[1]);
  if (count == 4 && is(0, "ECHO") && is(1, "%CD%") && w[2] == ">" && names_valid({3}))
    return EchoDirectory(w[3]);
  if (count == 4 && is(0, "7z") && is(1, "a") && names_valid({2, 3})) return SevenZip(w[2], w[3]);
  if (count == 2 && is(0, "MORE") && names_valid({1})) return More(w[1]);
  return detail::Refuse(kIllegalFunctionCall, false);
}

}  // namespace

bool MatchPattern(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || Upper(static_cast<unsigned char>(pattern[p])) ==
                                         Upper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Let the last "*" take one more character and try again from there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool RunCommand(std::string_view line) {
  // Going on past an error the effect raised (a file read through a link out of the folder):
  // the command did not come out.
  return detail::Statement([&] { return Run(line); });
}

}  // namespace sup
