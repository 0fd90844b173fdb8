// Pages go to the printer through lp as UTF-8; a page lp refuses waits in the spool file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "harness/program_run.h"
#include "real.h"

namespace {

// The real printer path with nothing to show.
class PrinterOnly : public sup::RealBackend {
 public:
  void Present(sup::Screen& screen) override { screen.dirty = false; }
  void Poll(sup::KeyQueue&) override {}
  void Idle(sup::KeyQueue&, int) override {}
  void Beep() override {}
};

// Puts a fake `lp` first on the path for the life of the object.
class FakeLp {
 public:
  FakeLp(const std::string& dir, const std::string& body) : old_path_(std::getenv("PATH")) {
    std::string script = dir + "/lp";
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    chmod(script.c_str(), 0755);
    setenv("PATH", (dir + ":" + old_path_).c_str(), 1);
  }
  ~FakeLp() { setenv("PATH", old_path_.c_str(), 1); }

 private:
  std::string old_path_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PrinterLp, PageGoesToLpAsUtf8) {
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > \"$(dirname \"$0\")/printed\"");
  PrinterOnly printer;
  printer.SendPage({"\xC9\xCD\xBB caff\x8A", "riga 2"});
  EXPECT_EQ(Read(run.dir() + "/printed"), "\u2554\u2550\u2557 caff\u00e8\nriga 2\n");
  EXPECT_FALSE(run.HasFile(sup::kSpoolFile));
}

TEST(PrinterLp, RefusedPageIsKeptInTheSpoolFile) {
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > /dev/null; exit 1");
  PrinterOnly printer;
  printer.SendPage({"prima pagina"});
  printer.SendPage({"seconda"});
  EXPECT_EQ(run.ReadFile(sup::kSpoolFile), "prima pagina\n\f\nseconda\n\f\n");
}

}  // namespace
