// A test that runs in a fresh temporary directory, with nothing open and the handler installed.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/errors.h"
#include "support/files.h"

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "support-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    dir_ = scratch_ / "w";
    std::filesystem::create_directory(dir_);
    std::filesystem::current_path(dir_);
    sup::detail::ResetFiles();
    sup::InstallHandler(true);
  }
  void TearDown() override {
    sup::detail::ResetFiles();
    sup::InstallHandler(false);
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(scratch_);
  }

  // The working directory `dir_` lies in `scratch_`, which holds what a test puts outside it
  // and goes with it.
  std::filesystem::path home_, scratch_, dir_;
};
