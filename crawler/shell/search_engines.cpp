/*
 * Supplies the table of search engines and moves it to and from an INI file. Reading starts from
 * the built-in table and overlays whatever the file holds, so a missing key keeps its default.
 * Writing stores every slot and the selected index under the same sections and keys, which must
 * stay in step with the reader.
 */
#include "crawler/shell/search_engines.h"

#include "common/sj.h"

namespace zarn {
namespace {

// Slots count from 0 in memory but from 1 in the file: slot 0 is "Ser1".
std::string SlotKey(int i) { return "Ser" + std::to_string(i + 1); }

}  // namespace

SearchEngineTable DefaultSearchEngines() {
  SearchEngineTable t;
  t.entries[0] = {"yahooJ_p", "https://search.yahoo.co.jp/bin/query?p=", "", ""};
  t.entries[1] = {"yahooJ", "https://search.yahoo.co.jp/bin/search?p=", "", ""};
  t.entries[2] = {"msn", "https://www.bing.com/results.aspx?q=", "", "u"};
  t.entries[3] = {"goo", "https://search.goo.ne.jp/web.jsp?TAB=&MT=", "", "e"};
  t.entries[4] = {common::Sj("Google(Web全体)"),
                  "https://www.google.co.jp/search?num=100&hl=ja&q=", "", ""};
  // Slots without a built-in engine get the title "-" and empty address parts.
  for (int i = 5; i < kSearchEngineSlots; ++i) t.entries[i] = {"-", "", "", ""};
  return t;
}

SearchEngineTable ReadSearchEngines(const common::IniFile& ini) {
  SearchEngineTable t = DefaultSearchEngines();
  for (int i = 0; i < kSearchEngineSlots; ++i) {
    SearchEngineSlot& s = t.entries[i];
    const std::string key = SlotKey(i);
    s.title = ini.ReadString("title", key, s.title);
    s.front = ini.ReadString("Urlf", key, s.front);
    s.back = ini.ReadString("Urlb", key, s.back);
    s.code = ini.ReadString("code", key, s.code);
  }
  const int index = ini.ReadInteger("Form", "index", 0);
  // The index selects a slot, so a negative one or one of kSearchEngineSlots or more falls back to
  // the first.
  t.index = (index >= 0 && index < kSearchEngineSlots) ? index : 0;
  return t;
}

void WriteSearchEngines(const SearchEngineTable& t, common::IniFile& ini) {
  for (int i = 0; i < kSearchEngineSlots; ++i) {
    const SearchEngineSlot& s = t.entries[i];
    const std::string key = SlotKey(i);
    ini.WriteString("title", key, s.title);
    ini.WriteString("Urlf", key, s.front);
    ini.WriteString("Urlb", key, s.back);
    ini.WriteString("code", key, s.code);
  }
  ini.WriteInteger("Form", "index", t.index);
}

}  // namespace zarn
