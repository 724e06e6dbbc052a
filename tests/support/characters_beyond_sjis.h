#pragma once

#include <string>

namespace test_support {

// Characters users meet in addresses, titles and names, each in its UTF-8 form, in the
// internal CP932 form (a character reference where CP932 lacks it), percent-encoded as UTF-8
// (a path) and percent-encoded in a Shift_JIS query (trail bytes in ASCII stay, as a browser
// leaves them).
struct CharacterCase {
  const char* name;
  std::string utf8;
  std::string cp932;
  std::string utf8_percent;
  std::string sjis_query_percent;
  std::string sjis_keyword;  // as a search keyword for a Shift_JIS site (every byte encoded)
  std::string euc_keyword;   // the same for an EUC-JP site
};

inline const CharacterCase kCharactersBeyondSjis[] = {
    {"e acute", "\xc3\xa9", "&#xE9;", "%C3%A9", "%26%23233%3B", "%26%23233%3B", "%26%23233%3B"},
    {"hangul", "\xed\x95\x9c", "&#xD55C;", "%ED%95%9C", "%26%2354620%3B", "%26%2354620%3B",
     "%26%2354620%3B"},
    {"simplified hanzi", "\xe7\xae\x80", "&#x7B80;", "%E7%AE%80", "%26%2331616%3B",
     "%26%2331616%3B", "%26%2331616%3B"},
    {"emoji", "\xf0\x9f\x98\x80", "&#x1F600;", "%F0%9F%98%80", "%26%23128512%3B", "%26%23128512%3B",
     "%26%23128512%3B"},
    {"kanji beyond the BMP", "\xf0\xa0\xae\xb7", "&#x20BB7;", "%F0%A0%AE%B7", "%26%23134071%3B",
     "%26%23134071%3B", "%26%23134071%3B"},
    {"circled digit one", "\xe2\x91\xa0", "\x87\x40", "%E2%91%A0", "%87@", "%87%40", "%AD%A1"},
    {"half-width katakana", "\xef\xbd\xb6\xef\xbe\x85", "\xb6\xc5", "%EF%BD%B6%EF%BE%85", "%B6%C5",
     "%B6%C5", "%8E%B6%8E%C5"},
    {"full-width tilde", "\xef\xbd\x9e", "\x81\x60", "%EF%BD%9E", "%81`", "%81%60", "%A1%C1"},
};

// Every character of the table in one text, in each form.
inline std::string AllCharacters(std::string CharacterCase::*form) {
  std::string out;
  for (const CharacterCase& c : kCharactersBeyondSjis) out += c.*form;
  return out;
}

}  // namespace test_support
