// What the rating lists screens of ENTRIES keep between their steps.
#pragma once
#include <array>
#include <string>

#include "common/files/rating_list.h"

namespace entries {

// The registration fields of one list record.
struct ListFields {
  std::string name;           // 25 characters
  std::string place;          // 3 characters
  std::string display;        // name and place, 28 characters
  std::string category;       // 2 characters
  std::string national_text;  // the national rating as the list writes it
  std::string k_text;
  std::string international_text;
};

struct RatingListsState {
  // The list whose file is open under kListFile; `present` is false when its file is missing
  // (nothing is open then).
  common::RatingList list = common::RatingList::kNational;
  bool present = false;
  // The search typed, and its page of candidates.
  common::SurnameSearch search;
  common::CandidatePage page;
  // The registration being prepared.
  ListFields fields;
  int national = 0;
  int k_factor = 0;
  // The section wanted for the whole run: a letter, or 0 for the choice by rating.
  char wanted = 0;
};

}  // namespace entries
