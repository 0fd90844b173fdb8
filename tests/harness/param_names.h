// Names for the cases of a parameterized test that ctest can keep: letters, digits, '_'.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace harness {

// A character case named by the character itself ("C"); any other character by its code
// ("x2F").
struct CharName {
  std::string operator()(const ::testing::TestParamInfo<char>& info) const {
    const unsigned char c = static_cast<unsigned char>(info.param);
    if (std::isalnum(c)) return std::string(1, info.param);
    char name[8];
    std::snprintf(name, sizeof name, "x%02X", c);
    return name;
  }
};

}  // namespace harness
