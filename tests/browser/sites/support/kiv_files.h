#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/sites/kiv_template.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/core/libxml2_xml.h"

namespace vorlane::testing_kiv {

// The boxes of a site file as the editor fills them; texts in UTF-8, as tests write them.
struct KivFields {
  std::string type = "keyword";
  std::string encoding = "sjis";
  std::string link;
  std::string taillink;
  std::string next_regexp;
  std::vector<std::string> next_links;
  std::vector<std::string> next_words;
  std::string next_pattern;
  std::string next_replace;
  std::string evasion_regexp;
  std::vector<std::string> evasion_links;
  std::vector<std::string> evasion_words;
  std::string required_regexp;
  std::vector<std::string> required_links;
  std::vector<std::string> required_words;
  std::string pattern;
  std::string replace;
};

// A site file made from the template with `fields` filled in, one `item` per list entry
// (empty entries too, so that a test can write one).
inline std::string KivText(const KivFields& f) {
  platform::Libxml2Xml xml;
  std::unique_ptr<platform::XmlDocument> doc = NewKivDocument(xml);
  platform::XmlElement* g = doc->Root()->Find("usersetting/globalpage");
  auto set = [&](const char* path, const std::string& utf8) {
    g->Find(path)->SetText(common::Utf8ToCp932(utf8));
  };
  auto items = [&](const char* path, const std::vector<std::string>& entries) {
    for (const std::string& e : entries) {
      g->Find(path)->AppendChild("item")->SetText(common::Utf8ToCp932(e));
    }
  };
  set("page/type", f.type);
  set("page/encoding", f.encoding);
  set("page/link", f.link);
  set("page/taillink", f.taillink);
  set("nexturl/link/regexp", f.next_regexp);
  items("nexturl/link", f.next_links);
  items("nexturl/word", f.next_words);
  set("nexturl/regexppattern", f.next_pattern);
  set("nexturl/regexpreplace", f.next_replace);
  set("evasion/link/regexp", f.evasion_regexp);
  items("evasion/link", f.evasion_links);
  items("evasion/word", f.evasion_words);
  set("required/link/regexp", f.required_regexp);
  items("required/link", f.required_links);
  items("required/word", f.required_words);
  set("regexppattern", f.pattern);
  set("regexpreplace", f.replace);
  return doc->ToUtf8();
}

// Writes the site `name` into the home's "Pageif" folder.
inline void WriteSite(const std::filesystem::path& home, const std::string& name,
                      const KivFields& fields) {
  std::filesystem::create_directories(home / "Pageif");
  EXPECT_TRUE(common::WriteFileAtomic(home / "Pageif" / (name + ".kiv"), KivText(fields)));
}

}  // namespace vorlane::testing_kiv
