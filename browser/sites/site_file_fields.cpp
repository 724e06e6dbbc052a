/*
 * Carries the site editor's fields between a SiteFileFields and a kiv file, with tables that pair
 * an element path with the member holding its value. Loading follows FieldOrder, because the order
 * decides which fields are filled when an element is missing. Saving walks the tables directly
 * over a fresh template document, so nothing of an older file with the same name is carried over.
 */
#include "browser/sites/site_file_fields.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "browser/sites/kiv_template.h"
#include "browser/sites/site_file.h"
#include "common/file_io.h"
#include "common/text_helpers.h"

namespace vorlane {
namespace {

constexpr std::string_view kItem = "item";

// One field of the table: where it lives and which member holds it.
struct TextField {
  // Counted from the root `kiv`, not from `globalpage`.
  const char* path;
  std::string SiteFileFields::*member;
};
struct ItemField {
  const char* path;
  std::vector<std::string> SiteFileFields::*member;
};

// The fields in the order the editor copies them.
struct Field {
  // Exactly one of the two is set; the loader tests `text` first and otherwise follows `items`
  // without a check.
  const TextField* text = nullptr;
  const ItemField* items = nullptr;
};

// FieldOrder refers to these entries by index, so inserting or moving one means renumbering there.
constexpr TextField kTexts[] = {
    {"page/title", &SiteFileFields::name},
    {"page/link", &SiteFileFields::site_url},
    {"page/description", &SiteFileFields::description},
    {"page/date", &SiteFileFields::date},
    {"usersetting/globalpage/page/type", &SiteFileFields::type},
    {"usersetting/globalpage/page/encoding", &SiteFileFields::encoding},
    {"usersetting/globalpage/page/link", &SiteFileFields::link},
    {"usersetting/globalpage/page/taillink", &SiteFileFields::taillink},
    {"usersetting/globalpage/nexturl/link/regexp", &SiteFileFields::next_regexp},
    {"usersetting/globalpage/nexturl/regexppattern", &SiteFileFields::next_pattern},
    {"usersetting/globalpage/nexturl/regexpreplace", &SiteFileFields::next_replace},
    {"usersetting/globalpage/evasion/link/regexp", &SiteFileFields::evasion_regexp},
    {"usersetting/globalpage/required/link/regexp", &SiteFileFields::required_regexp},
    {"usersetting/globalpage/regexppattern", &SiteFileFields::pattern},
    {"usersetting/globalpage/regexpreplace", &SiteFileFields::replace},
};
constexpr ItemField kItems[] = {
    {"usersetting/globalpage/nexturl/word", &SiteFileFields::next_words},
    {"usersetting/globalpage/nexturl/link", &SiteFileFields::next_links},
    {"usersetting/globalpage/evasion/word", &SiteFileFields::evasion_words},
    {"usersetting/globalpage/evasion/link", &SiteFileFields::evasion_links},
    {"usersetting/globalpage/required/word", &SiteFileFields::required_words},
    {"usersetting/globalpage/required/link", &SiteFileFields::required_links},
};

// The table's order: the first tab, the query, the next-page rules, then the avoid and the
// required rules and the rewrite.
std::vector<Field> FieldOrder() {
  // Each entry of both tables appears once; one left out would be saved but never loaded.
  // `{&kTexts[0]}` leaves `items` null, while `{nullptr, &kItems[0]}` names a list.
  return {{&kTexts[0]},          {&kTexts[1]},          {&kTexts[2]},
          {&kTexts[3]},          {&kTexts[4]},          {&kTexts[5]},
          {&kTexts[6]},          {&kTexts[7]},          {nullptr, &kItems[0]},
          {&kTexts[8]},          {nullptr, &kItems[1]}, {&kTexts[9]},
          {&kTexts[10]},         {nullptr, &kItems[2]}, {&kTexts[11]},
          {nullptr, &kItems[3]}, {nullptr, &kItems[4]}, {&kTexts[12]},
          {nullptr, &kItems[5]}, {&kTexts[13]},         {&kTexts[14]}};
}

std::vector<std::string> ItemsOf(platform::XmlElement& list) {
  std::vector<std::string> items;
  for (platform::XmlElement* child = list.FirstChild(); child != nullptr;
       child = child->NextSibling()) {
    // Skips the `regexp` element that shares a `link` list with the items; it is a text field of
    // its own.
    if (child->Name() != kItem) continue;
    std::string text = child->Text();
    if (!text.empty()) items.push_back(std::move(text));
  }
  return items;
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01. The offset is fixed
// text and nothing is converted, so `now` must already be in the +09:00 zone.
std::string SiteFileDate(const std::tm& now) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d+09:00", now.tm_year + 1900,
                now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  return text;
}

void LoadSiteFileFields(const platform::Xml& xml, const std::filesystem::path& file,
                        SiteFileFields& fields) {
  // Done before the file is opened, so even a failed load leaves the lists empty, while the text
  // fields keep what they had.
  for (const ItemField& items : kItems) (fields.*items.member).clear();
  const std::unique_ptr<platform::XmlDocument> document = xml.Load(file);
  if (!document) return;
  platform::XmlElement* root = document->Root();
  for (const Field& field : FieldOrder()) {
    const char* path = field.text ? field.text->path : field.items->path;
    platform::XmlElement* element = root->Find(path);
    // For example, without `evasion/word` the next-page fields are loaded, but `evasion_regexp`,
    // `pattern` and `replace` keep their earlier texts.
    if (element == nullptr) return;  // the loading ends where the file stops fitting
    if (field.text) {
      fields.*field.text->member = element->Text();
    } else {
      fields.*field.items->member = ItemsOf(*element);
    }
  }
}

SavedSite SaveSiteFileFields(const platform::Xml& xml, const std::filesystem::path& home,
                             const SiteFileFields& fields) {
  // `saved` starts false, so each early return below reports failure; the cleaned name is given
  // back even then.
  SavedSite result;
  result.name = common::CleanFileName(fields.name);
  if (result.name.empty()) return result;
  std::error_code error;
  std::filesystem::create_directories(SiteFolder(home), error);
  // Tested separately because create_directories also returns false when the folder already
  // exists.
  if (!std::filesystem::is_directory(SiteFolder(home), error)) return result;
  const std::unique_ptr<platform::XmlDocument> document = NewKivDocument(xml);
  if (!document) return result;
  platform::XmlElement* root = document->Root();
  for (const TextField& text : kTexts) {
    if (platform::XmlElement* element = root->Find(text.path)) {
      // The title gets the cleaned name, not the typed one, so that it agrees with the file name.
      element->SetText(text.member == &SiteFileFields::name ? result.name : fields.*text.member);
    }
  }
  for (const ItemField& items : kItems) {
    platform::XmlElement* list = root->Find(items.path);
    if (list == nullptr) continue;
    for (const std::string& line : fields.*items.member) {
      // Blank lines make no element, matching ItemsOf, which drops empty items when loading.
      if (line.empty()) continue;
      if (platform::XmlElement* item = list->AppendChild(kItem)) item->SetText(line);
    }
  }
  result.saved = document->Save(SiteFolder(home) / common::PathFromCp932(result.name + ".kiv"));
  return result;
}

}  // namespace vorlane
