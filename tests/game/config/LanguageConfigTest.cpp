/*
 * Tests text lookup in LanguageConfig on inline XML. Load only parses, InitData then returns the
 * problems found among the entries, and SetLanguageSource supplies the callback that names the
 * player's language.
 */
#include "game/config/LanguageConfig.h"

#include <gtest/gtest.h>

namespace {
const char* kTable = R"(<LanguageConfig>
  <AllLanauage>
    <Lanauages Lanauage="English" Show="English">
      <Item>
        <Data key="成功！" value="Success!" />
        <Data key="恭喜" value="Well done!'n'Keep going." />
      </Item>
    </Lanauages>
    <Lanauages Lanauage="Portuguese" Show="Português">
      <Item>
        <Data key="成功！" value="Sucesso!" />
      </Item>
    </Lanauages>
    <Lanauages Lanauage="English" Show="Again">
      <Item>
        <Data key="成功！" value="Skipped" />
      </Item>
    </Lanauages>
  </AllLanauage>
</LanguageConfig>
)";

LanguageConfig Load(const char* text) {
  LanguageConfig table;
  ConfigErrors errors;
  // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
  // function that returns a table.
  EXPECT_TRUE(ReadXmlTable(text, "LanguageConfig.xml", LanguageConfig::kXmlRoot, table, errors));
  return table;
}
}  // namespace

TEST(LanguageConfigTest, TextsByPlayerLanguage) {
  LanguageConfig table = Load(kTable);
  EXPECT_TRUE(table.InitData().empty());
  std::string language = "Portuguese";
  // Captured by reference, so assigning to language switches the next lookup without another
  // InitData. The string must outlive the lookups.
  table.SetLanguageSource([&language] { return language; });
  EXPECT_EQ(table.GetStrByKey("成功！"), "Sucesso!");
  language = "English";
  EXPECT_EQ(table.GetStrByKey("成功！"), "Success!");  // the later English entry is skipped
  // The three characters 'n' in the XML value come out as one line break.
  EXPECT_EQ(table.GetStrByKey("恭喜"), "Well done!\nKeep going.");
  EXPECT_EQ(table.GetStrByKey("没有"), "");
  language = "Portuguese";
  EXPECT_EQ(table.GetStrByKey("恭喜"), "");  // missing in this language
  language = "Klingon";
  EXPECT_EQ(table.GetStrByKey("成功！"), "Success!");  // no texts: the first language
}

TEST(LanguageConfigTest, DuplicateKeyInOneLanguageIsAnErrorWithItsLine) {
  LanguageConfig table = Load(R"(<LanguageConfig><AllLanauage>
<Lanauages Lanauage="English"><Item>
<Data key="成功！" value="A" />
<Data key="成功！" value="B" />
</Item></Lanauages>
</AllLanauage></LanguageConfig>)");
  ConfigErrors errors = table.InitData();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 4);
  EXPECT_EQ(errors[0].field, "key");
  EXPECT_NE(errors[0].reason.find("成功！"), std::string::npos);
}
