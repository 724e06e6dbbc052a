/*
 * Keeps the skeleton of a site file as text and parses it into a new document on request, so that
 * a writer finds the elements in place and only sets texts or appends `item` children.
 */
#include "browser/sites/kiv_template.h"

namespace vorlane {

const std::string& KivTemplateText() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The text starts right after the opening parenthesis because XML allows nothing, not
  // even a line break, before its declaration.
  static const std::string kText = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- 文書型: kiv サイト設定 0.90 (検索サイトの問い合わせ、次ページ、除外と必須の規則) -->
<!-- kiv はこの形式の名前で、ファイル名の拡張子にもなっています -->
<kiv version="0.90">
  <page>
    <title/>
    <link/>
    <description/>
    <language/>
    <date/>
    <number/>
  </page>
  <!-- site: サイトが示すページ間のつながり -->
  <sitesetting>
    <thispage>
      <next>
        <type/>
        <title/>
        <description/>
        <number/>
        <link/>
      </next>
      <back>
        <type/>
        <title/>
        <description/>
        <link/>
      </back>
    </thispage>
  </sitesetting>
  <!-- user: 利用者が決める検索と巡回の規則 -->
  <usersetting>
    <thispage/>
    <globalpage>
      <page>
        <type/>
        <title/>
        <encoding/>
        <description/>
        <link/>
        <taillink/>
      </page>
      <nexturl>
        <link>
          <regexp/>
        </link>
        <word/>
        <regexppattern/>
        <regexpreplace/>
      </nexturl>
      <evasion>
        <link>
          <regexp/>
        </link>
        <ex/>
        <word/>
      </evasion>
      <required>
        <link>
          <regexp/>
        </link>
        <ex/>
        <word/>
      </required>
      <regexppattern/>
      <regexpreplace/>
    </globalpage>
  </usersetting>
</kiv>
)";
  return kText;
}

std::unique_ptr<platform::XmlDocument> NewKivDocument(const platform::Xml& xml) {
  return xml.Parse(KivTemplateText());
}

}  // namespace vorlane
