// The table of numbered files, shared by the text and the record operations on them.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/files.h"

namespace sup::detail {

struct Field {
  int offset;
  int width;
};

struct OpenEntry {
  FileMode mode = FileMode::kInput;
  unsigned long long serial = 0;  // tells this opening of the number from any other
  std::string directory;          // where it was opened: with `name`, what makes it the same file
  std::string name;
  std::string temporary;  // output: written here until the close renames it over `name`
  int fd = -1;

  // Input: the read buffer; `ended` once the file gave no more bytes or byte 26 was met;
  // `cut` when the file ended inside the line of the last item read.
  std::unique_ptr<char[]> buffer;
  size_t pos = 0, len = 0;
  bool ended = false;
  bool cut = false;

  // Output and append: bytes not yet written, and how long the file is without them.
  std::string pending;
  long long written = 0;
  bool failed = false;  // output: a write failed, so the old file must stay as it was

  // Random.
  int record_length = 128;
  std::string record;
  std::vector<Field> fields;
  bool past_end = false;
  long long size = 0;
  std::string cache;  // the bytes of the file from `cache_start`, kept equal to the disk
  long long cache_start = 0;
};

// The open entry of `number`; error 52 when the number is bad or not open.
OpenEntry& Entry(int number);
// The same, open in one of `modes`; else error 54.
OpenEntry& EntryIn(int number, std::initializer_list<FileMode> modes);
// Writes the pending bytes; false (errno set) when the write failed.
bool Flush(OpenEntry& f);

}  // namespace sup::detail
