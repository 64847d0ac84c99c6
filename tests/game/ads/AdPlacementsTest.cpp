// Placement codes: every placement has a code of its own, and every ad button in the shipped
// layouts carries one of the listed codes, no two buttons the same.
#include "game/ads/AdPlacements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

TEST(AdPlacementsTest, EveryPlacementHasACodeOfItsOwn) {
  std::set<std::string_view> seen;
  for (std::string_view code : AdPlacements::kAll) {
    EXPECT_EQ(code.size(), 2u) << code;
    EXPECT_TRUE(seen.insert(code).second) << code << " is used twice";
  }
  // The codes the placement table has always had keep their places.
  EXPECT_STREQ(AdPlacements::kBanner, "00");
  EXPECT_STREQ(AdPlacements::kGemRepeated, "01");
  EXPECT_STREQ(AdPlacements::kGemFirst, "02");
  EXPECT_STREQ(AdPlacements::kRevive, "03");
  EXPECT_STREQ(AdPlacements::kCardPick, "04");
  EXPECT_STREQ(AdPlacements::kGameOverInterstitial, "07");
  EXPECT_STREQ(AdPlacements::kRewardWindowInterstitial, "08");
  EXPECT_STREQ(AdPlacements::kExchangeInterstitial, "09");
  EXPECT_STREQ(AdPlacements::kPrizeCentreInterstitial, "10");
}

TEST(AdPlacementsTest, EveryAdButtonInTheLayoutsHasItsOwnListedCode) {
  const std::set<std::string_view> listed(AdPlacements::kAll.begin(), AdPlacements::kAll.end());
  // Codes of the banner and the interstitials, never of a rewarded button.
  const std::set<std::string> notButtons = {AdPlacements::kBanner, AdPlacements::kGameOverInterstitial,
                                            AdPlacements::kRewardWindowInterstitial, AdPlacements::kExchangeInterstitial,
                                            AdPlacements::kPrizeCentreInterstitial};
  const std::regex attribute(R"re(adInfo="([^"]*)")re");
  std::map<std::string, std::string> owner;  // code -> layout
  int buttons = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets" / "UI")) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    for (std::sregex_iterator it(xml.begin(), xml.end(), attribute), end; it != end; ++it) {
      const std::string code = (*it)[1];
      const std::string file = entry.path().filename().string();
      ++buttons;
      EXPECT_TRUE(listed.count(code)) << file << ": " << code << " is not in AdPlacements";
      EXPECT_FALSE(notButtons.count(code)) << file << ": " << code << " is not a rewarded button's code";
      auto [at, fresh] = owner.emplace(code, file);
      EXPECT_TRUE(fresh) << code << " is on a button of " << file << " and of " << at->second;
    }
  }
  EXPECT_GE(buttons, 5) << "the reward windows and the revive button";
}
