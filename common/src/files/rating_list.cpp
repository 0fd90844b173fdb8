/*
 * Opens the national or international rating list as a random-access file and searches it for
 * players. OpenRatingList must come first, since it binds the fields that ListRecordName then
 * reads. Each read replaces the current record, so names and match tests speak only of the record
 * read last. CandidatePage carries the position in the list and the rows found from one call to
 * the next.
 */
#include "common/files/rating_list.h"

#include "support/support.h"

namespace common {

int ListRecordLength(RatingList list) {
  return list == RatingList::kNational ? kNationalRecordLength : kInternationalRecordLength;
}

bool OpenRatingList(RatingList list, std::string_view file_name, int number) {
  sup::CloseFile(number);
  // A random-mode open would create the file: a missing list must stay missing. A list that
  // is there but cannot be read is no missing one: its open raises its error.
  if (sup::FileMissing(file_name)) return false;
  sup::OpenFile(file_name, sup::FileMode::kRandom, number, ListRecordLength(list));
  if (list == RatingList::kNational) {
    sup::BindFields(number, {25, 3, 2, 2, 1, 4, 1, 2, 1, 4, 3, 6, 1, 1, 1, 6, 1, 7, 2});
  } else {
    sup::BindFields(number, {8, 32, 2, 3, 4, 3, 8, 2, 2, 2});
  }
  return true;
}

std::string ListRecordName(RatingList list, int number) {
  if (list == RatingList::kNational) return CleanListText(sup::FieldText(number, kNationalName));
  // Cut to 25 because the head of a player record has no more room for a name.
  return CleanListText(sup::FieldText(number, kInternationalName)).substr(0, 25);
}

bool SurnameSearch::Matches(std::string_view name) const {
  if (name.compare(0, first_word.size(), first_word) != 0) return false;
  return second_piece.empty() || sup::FindText(name, second_piece, first_word_length + 1) != 0;
}

// With "AB CDE" typed and a first word of 2, the pieces are "AB" and "CD": a name must start with
// "AB" and hold "CD" from column 3 on.
SurnameSearch SurnameSearchOf(std::string_view typed, int first_word_length) {
  SurnameSearch search;
  search.first_word = std::string(typed.substr(0, first_word_length));
  search.second_piece = sup::MidPart(typed, first_word_length + 2, 2);
  search.first_word_length = first_word_length;
  return search;
}

bool OfferCandidate(int number, CandidatePage& page, const CandidateRules& rules) {
  // A slot of zero bytes only holds no player, so it is passed over before the match test.
  if (sup::RecordText(number).find_first_not_of('\0') == std::string::npos) return false;
  if (!rules.matches()) return false;
  page.records[++page.rows] = page.record;
  rules.show(page.rows);
  return true;
}

void FillCandidatePage(int number, CandidatePage& page, const CandidateRules& rules) {
  while (page.rows < kCandidatesPerPage && !sup::AtEndOfFile(number)) {
    sup::ReadRecord(number, ++page.record);
    OfferCandidate(number, page, rules);
  }
}

void NextCandidatePage(int number, CandidatePage& page, const CandidateRules& rules) {
  page.rows = 0;
  // The record still in the buffer is offered without a new read, so it heads the page if it
  // matches; FillCandidatePage goes on with the one after it.
  OfferCandidate(number, page, rules);
}

long long FindListRecord(int number, long long first, long long last,
                         const std::function<bool()>& matches) {
  for (long long record = first; record <= last; ++record) {
    sup::ReadRecord(number, record);
    if (matches()) return record;
  }
  return 0;
}

std::string CleanListText(std::string_view raw) {
  std::string text(raw);
  for (char& c : text) {
    // Unsigned, since a letter above 127 could otherwise count as negative and be blanked like a
    // control character.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '"') c = '\'';
    if (byte < 32 || byte == 127) c = ' ';
  }
  return text;
}

}  // namespace common
