// A test that runs in a fresh temporary directory, with nothing open and the handler installed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "harness/scratch_folder.h"
#include "support/errors.h"
#include "support/files.h"

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_.emplace("support-test");
    ASSERT_FALSE(folder_->dir().empty());
    scratch_ = folder_->dir();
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
    folder_.reset();
  }

  // The working directory `dir_` lies in `scratch_`, which holds what a test puts outside it
  // and goes with it.
  std::filesystem::path home_, scratch_, dir_;

 private:
  std::optional<harness::ScratchFolder> folder_;
};
