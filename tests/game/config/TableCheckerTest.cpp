/*
 * Runs TableChecker on table files and checks both sides: the shipped ones give no errors, and
 * planted faults are reported with file, line and reason. The large test is driven by a list of
 * text edits. For each it copies the shipped assets, edits one file of the Default set, finds the
 * expected line in the edited text and looks for a matching error. Further errors in that set are
 * accepted, but none may name the Indonesian set.
 */
#include "game/config/TableChecker.h"

#include <gtest/gtest.h>

#include <functional>

#include "TempAssets.h"

namespace {
const std::string kDefault = "Config/XmlConfig/Default/";

// Counts the newlines before the match and adds 1; 0 means not found, which no real line can be.
// occurrence is the number of earlier matches to skip, so 0 takes the first and 1 the second.
int LineOf(const std::string& text, const std::string& needle, size_t occurrence = 0) {
  size_t at = text.find(needle);
  while (at != std::string::npos && occurrence-- > 0) at = text.find(needle, at + 1);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Compares the end of the file name, because the temporary folder in front of it differs from run
// to run. The reason is searched in ToString, so it may include the field name, as in "Bubbles:
// unknown attribute".
bool Reports(const ConfigErrors& errors, const std::string& fileSuffix, int line, const std::string& reason) {
  for (const ConfigError& error : errors) {
    // The length is tested first: for a shorter file name the unsigned subtraction below would
    // wrap around and compare would throw out_of_range.
    const bool fileMatches = error.file.size() >= fileSuffix.size() &&
                             error.file.compare(error.file.size() - fileSuffix.size(), fileSuffix.size(), fileSuffix) == 0;
    if (fileMatches && error.line == line && error.ToString().find(reason) != std::string::npos) return true;
  }
  return false;
}

// Goes into the failure messages, so that a missing report can be compared with what was reported
// instead.
std::string Dump(const ConfigErrors& errors) {
  std::string out;
  for (const ConfigError& error : errors) out += "  " + error.ToString() + "\n";
  return out;
}
}  // namespace

TEST(TableCheckerTest, ShippedTablesPass) {
  const std::filesystem::path config = std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets" / "Config";
  ConfigErrors errors = TableChecker::CheckTableFolder(config / "XmlConfig");
  EXPECT_TRUE(errors.empty()) << Dump(errors);
  // A single set's folder is accepted as well as the parent that holds both sets.
  errors = TableChecker::CheckTableFolder(config / "XmlConfig" / "Indonesian");
  EXPECT_TRUE(errors.empty()) << Dump(errors);
  errors = TableChecker::CheckConstDataFile(config / "AssetConfig" / "ConstData.asset");
  EXPECT_TRUE(errors.empty()) << Dump(errors);
}

TEST(TableCheckerTest, EachPlantedFaultIsReportedWithFileAndLine) {
  // Each fault edits a fresh copy; `line` finds the line the report must name in the edited file.
  struct Fault {
    const char* name;
    std::string file;
    // Only the first occurrence in the file is edited, so the text must be long enough to hit the
    // intended row.
    std::string from;
    std::string to;
    // A fault that removes something has no line of its own. With the row for number 17 deleted,
    // the report points at the row for number 4; a key missing in Portuguese points at that
    // language's opening tag.
    std::string lineOf;  // text on the reported line, in the edited file
    // A fragment of the expected report. The numbers are picked to fall just outside a rule: a
    // raffle ratio of 0.17 times 6 codes is 1.02, above the limit of 1, where the shipped 0.05
    // gives 0.3.
    const char* reason;
    // Used by the row on skins: the first edit opens an XML comment before the games from type 1
    // on, the second closes it ahead of the end tag. Either edit alone would leave the XML
    // malformed. The default values let the other rows omit both members.
    std::string from2 = {};  // a second edit, when one fault needs two
    std::string to2 = {};
  } faults[] = {
      {"band gap", "WeightConfig.xml", "<AwardWeight Min=\"0.3\" Max=\"0.6\">", "<AwardWeight Min=\"0.35\" Max=\"0.6\">",
       "<AwardWeight Min=\"0.35\" Max=\"0.6\">", "band gap"},
      {"top band short of 0.99", "WeightConfig.xml", "<AwardWeight Min=\"0.9\" Max=\"1\">",
       "<AwardWeight Min=\"0.9\" Max=\"0.99\">", "<AwardWeight Min=\"0.9\" Max=\"0.99\">", "top band misses 0.99"},
      {"kind weights sum to 0", "WeightConfig.xml", "<BigDiceAwardWeight Coin=\"60\" Cash=\"30\" Amazon=\"10\" />",
       "<BigDiceAwardWeight Coin=\"0\" Cash=\"0\" Amazon=\"0\" />", "<BigDiceAwardWeight", "sum to 0"},
      {"raffle hole", "WeightConfig.xml", "<AwardWeight Min=\"0.5\" Max=\"1\">", "<AwardWeight Min=\"0.6\" Max=\"1\">",
       "<AwardWeight Min=\"0.6\" Max=\"1\">", "raffle bands leave ratios from 0.5 to 0.6 uncovered"},
      // A raffle row must pay what it shows and leave six codes a chance well under 1.
      {"raffle type not paid", "WeightConfig.xml", "Type=\"1\" AwardCount=\"1\" Weight=\"40\" Ratio=\"0.03\"",
       "Type=\"12\" AwardCount=\"1\" Weight=\"40\" Ratio=\"0.03\"", "Type=\"12\"", "raffle prize type 12 is not paid"},
      {"raffle ratio times six above 1", "WeightConfig.xml", "Type=\"0\" AwardCount=\"2000\" Weight=\"60\" Ratio=\"0.05\"",
       "Type=\"0\" AwardCount=\"2000\" Weight=\"60\" Ratio=\"0.17\"", "Ratio=\"0.17\"", "times 6 codes exceeds 1"},
      {"raffle nobody wins", "WeightConfig.xml", "Type=\"0\" AwardCount=\"8000\" Weight=\"55\" Ratio=\"0.04\"",
       "Type=\"0\" AwardCount=\"8000\" Weight=\"55\" Ratio=\"0\"", "AwardCount=\"8000\" Weight=\"55\" Ratio=\"0\"",
       "nobody could ever win"},
      {"rate the reel lacks", "RateWeightConfig.xml", "<RateWeight Rate=\"8\" Weight=\"5\" />",
       "<RateWeight Rate=\"3\" Weight=\"5\" />", "Rate=\"3\"", "cannot be shown by the reel"},
      {"missing reward row", "BaseConfig.xml", "<DiaAwardData Number=\"17\" AwardCount=\"45\" CashType=\"4\" />", "",
       "<DiaAwardData Number=\"4\"", "no DiaAwardData row for number 17"},
      {"bad CashType", "BaseConfig.xml", "Number=\"18\" AwardCount=\"50\" CashType=\"4\"",
       "Number=\"18\" AwardCount=\"50\" CashType=\"2\"", "Number=\"18\"", "2 is not a reward kind"},
      // Gems and stars cannot pay for a cash-out: such a row could never be requested.
      {"cash-out paid in gems", "BaseConfig.xml", "CashOutCount=\"800\" task1=\"20\" task1Type=\"1\" task2=\"2500|4000\" task2Time=\"7\" CashOutNeedType=\"3\"",
       "CashOutCount=\"800\" task1=\"20\" task1Type=\"1\" task2=\"2500|4000\" task2Time=\"7\" CashOutNeedType=\"1\"",
       "CashOutCount=\"800\"", "must be 0 (coins), 3 (dollars) or 4 (gift card)"},
      {"cash-out paid in stars", "BaseConfig.xml", "CashOutCount=\"50\" task1=\"12\" task1Type=\"0\" task2=\"600|900\" task2Time=\"2\" CashOutNeedType=\"4\"",
       "CashOutCount=\"50\" task1=\"12\" task1Type=\"0\" task2=\"600|900\" task2Time=\"2\" CashOutNeedType=\"2\"",
       "CashOutCount=\"50\"", "must be 0 (coins), 3 (dollars) or 4 (gift card)"},
      {"MinCoinData 0", "BaseConfig.xml", "<MinCoinData min=\"500000\" />", "<MinCoinData min=\"0\" />", "<MinCoinData",
       "MinCoinData of 0"},
      {"plain http link", "BaseConfig.xml", "https://prizes.cubemerge.example/us/prize/tablet",
       "http://prizes.cubemerge.example/us/prize/tablet", "http://prizes", "is not an https link"},
      // Every game's skins but the first commented out.
      {"one game with skins", "BaseConfig.xml", "<SkinAwardDatas Type=\"1\">", "<!-- <SkinAwardDatas Type=\"1\">",
       "<SkinAwardDatas Type=\"0\">", "only 1 games with skins", "</SkinAwardConfig>", "-->\n  </SkinAwardConfig>"},
      {"key missing in a language", "LanguageConfig.xml", "<Data key=\"成功！\" value=\"Sucesso!\" />", "",
       "<Lanauages Lanauage=\"Portuguese\"", "\"成功！\" missing in Portuguese"},
      {"duplicate key", "LanguageConfig.xml", "<Data key=\"金币不足\" value=\"Not enough coins\" />",
       "<Data key=\"金币不足\" value=\"Not enough coins\" />\n        <Data key=\"金币不足\" value=\"Coins!\" />",
       "value=\"Coins!\"", "given twice in English"},
      // The coin bag needs 20 fragments: a coin-sized amount would fill it from one bubble.
      {"coin-bag band pays coins", "WeightConfig.xml", "<AwardData AwardCount=\"4\" Weight=\"45\" />",
       "<AwardData AwardCount=\"50000\" Weight=\"45\" />", "AwardCount=\"50000\" Weight=\"45\"", "which needs only 20"},
      {"coin-bag band pays part of a fragment", "WeightConfig.xml", "<AwardData AwardCount=\"2\" Weight=\"45\" />",
       "<AwardData AwardCount=\"0.5\" Weight=\"45\" />", "AwardCount=\"0.5\" Weight=\"45\"", "must be a whole number of at least 1"},
      {"prize name without a text", "BaseConfig.xml", "<EntityData Name=\"平板电脑\" Type=\"7\"",
       "<EntityData Name=\"Tablet\" Type=\"7\"", "Name=\"Tablet\"", "prize name \"Tablet\" is not a key"},
      {"skin intro without a text", "BaseConfig.xml", "Intro=\"暗夜猎手\"", "Intro=\"Night Hunter\"",
       "Intro=\"Night Hunter\"", "skin intro \"Night Hunter\" is not a key"},
      {"bad schema", "BaseConfig.xml", "<BubbleCount BubbleCount=\"5\" />", "<BubbleCount Bubbles=\"5\" />", "<BubbleCount",
       "Bubbles: unknown attribute"},
      {"not XML", "RateWeightConfig.xml", "</CashOutRateDiaWeight>", "</CashOutRateDiaWeigh>", "</CashOutRateDiaWeigh>",
       "XML error"},
  };
  for (const Fault& fault : faults) {
    TempAssets assets(true);
    const std::string relative = kDefault + fault.file;
    // Stops when the text to edit is no longer in the shipped file; otherwise the row would check
    // an unchanged table. ASSERT leaves the whole test, so the rows after it do not run.
    ASSERT_GT(assets.Replace(relative, fault.from, fault.to), 0) << fault.name;
    if (!fault.from2.empty()) {
      ASSERT_GT(assets.Replace(relative, fault.from2, fault.to2), 0) << fault.name;
    }
    // Searched in the file after all edits instead of using Replace's result, since an edit can
    // add lines: the duplicate key goes in one line below the entry it repeats.
    const int line = LineOf(assets.Read(relative), fault.lineOf);
    ASSERT_GT(line, 0) << fault.name;
    ConfigErrors errors = TableChecker::CheckTableFolder(assets.Path("Config/XmlConfig"));
    // EXPECT lets the loop go on, so one run shows every fault that goes unreported.
    EXPECT_TRUE(Reports(errors, "Default/" + fault.file, line, fault.reason))
        << fault.name << ": expected line " << line << " \"" << fault.reason << "\" in\n"
        << Dump(errors);
    // The untouched set stays clean.
    for (const ConfigError& error : errors) EXPECT_EQ(error.file.find("Indonesian"), std::string::npos) << error.ToString();
  }
}

TEST(TableCheckerTest, ConstDataFaultsAndMissingSets) {
  TempAssets assets(true);
  // The line from Replace still holds after the edit, because nothing ahead of the match changes.
  // TadTime takes two numbers and is left with one.
  const int line = assets.Replace("Config/AssetConfig/ConstData.asset", "TadTime = 30, 60", "TadTime = 30");
  ConfigErrors errors = TableChecker::CheckConstDataFile(assets.Path("Config/AssetConfig/ConstData.asset"));
  EXPECT_TRUE(Reports(errors, "ConstData.asset", line, "TadTime: \"30\" is not 2 numbers")) << Dump(errors);

  std::filesystem::remove_all(assets.Path("Config/XmlConfig/Indonesian"));
  errors = TableChecker::CheckTableFolder(assets.Path("Config/XmlConfig"));
  // ConstData.asset is still broken in this copy, so a count of 1 also shows that the folder check
  // does not read the constants. It must hold before errors[0] is used.
  ASSERT_EQ(errors.size(), 1u) << Dump(errors);
  EXPECT_NE(errors[0].ToString().find("table set missing"), std::string::npos);
}
