# Sourced by the scripts that need an LLVM tool. `llvm_tool NAME` prints the first of NAME and
# its versioned names (NAME-19 down to NAME-14) found on the path, or nothing.
llvm_tool() {
  local candidate
  for candidate in "$1" "$1"-{19..14}; do
    if command -v "$candidate" >/dev/null; then
      echo "$candidate"
      return
    fi
  done
}
