#include <gtest/gtest.h>
#include <cstdio>
#include "harness/program_run.h"
TEST(Explore, Dump) {
  harness::ProgramRun run;
  auto programs = run.Chain("ENTRIES", sup::KeyScript().Line("1").Line("T1").Line("OPEN").Key('F'));
  for (auto& p : programs) printf("P %s\n", p.c_str());
  for (auto& r : run.Screen()) printf("|%s\n", r.c_str());
  for (auto& f : run.Files()) printf("F %s [%s]\n", f.c_str(), run.ReadFile(f).substr(0,200).c_str());
}
