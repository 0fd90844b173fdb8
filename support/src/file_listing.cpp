// Directory listing: the entries of the working directory, for the case-insensitive look-up of
// a name, the DIR command and the sweep of what a stopped program left half-written.
#include <dirent.h>
#include <sys/stat.h>

#include "files_impl.h"

namespace sup::detail {

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

std::vector<std::string> RegularFileNames() {
  std::vector<std::string> names;
  for (std::string& name : FolderEntries()) {
    if (name[0] == '.') continue;
    struct stat st;
    if (stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace sup::detail
