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
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    sup::detail::ResetFiles();
    sup::InstallHandler(true);
  }
  void TearDown() override {
    sup::detail::ResetFiles();
    sup::InstallHandler(false);
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path home_, dir_;
};
