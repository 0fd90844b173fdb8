// Every program of the suite registered for a test's chains, each using the folder as its
// main() says; the chains' programs put back as they were after the test.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/program_run.h"
#include "interim/interim.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "review/review.h"
#include "rounds/rounds.h"

namespace e2e {

class SuitePrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = harness::Programs();
    auto& programs = harness::Programs();
    programs["LAUNCHER"] = launcher::LauncherMain;
    programs["INTLIST"] = intlist::IntlistMain;
    programs["NATLIST"] = {natlist::NatlistMain, sup::FolderUse::kReadsOnly};
    programs["ENTRIES"] = entries::EntriesMain;
    programs["ROUNDS"] = rounds::RoundsMain;
    programs["FINALS"] = finals::FinalsMain;
    programs["INTERIM"] = interim::InterimMain;
    programs["INTRATE"] = intrate::IntrateMain;
    programs["LEDGER"] = ledger::LedgerMain;
    programs["NATRATE"] = natrate::NatrateMain;
    programs["REVIEW"] = review::ReviewMain;
  }
  void TearDown() override { harness::Programs() = saved_; }

 private:
  std::map<std::string, harness::Registered> saved_;
};

}  // namespace e2e
