// Name rules of the working directory, shared by the numbered files and the commands.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sup::detail {

// A plain name of the working directory: not empty, no "/", "\" or NUL, not "." or "..".
bool ValidFileName(std::string_view name);
// The hidden temporary a rewrite of `name` goes through before it is renamed over it.
std::string TemporaryName(std::string_view name);
// ASCII case folding: the names come from machines that spell them either way.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Case-insensitive order (folded to upper case), ties in byte order.
bool LessIgnoringCase(std::string_view a, std::string_view b);
// The regular files of the working directory whose names do not begin with ".", in no
// particular order.
std::vector<std::string> RegularFileNames();
// Renames the temporary over `name`; false (temporary removed) when that fails.
bool CommitTemporary(const std::string& temporary, const std::string& name);

}  // namespace sup::detail
