/*
 * Gives each window layout a compile-time key and turns a key back into the name of its window
 * class. Code that opens a window passes one of the constants, All lets callers walk through the
 * whole set, and ClassNameOf reads the class from the text after the last slash. The link between
 * key and class therefore lives in the spelling of the key, not in a separate table. A new key has
 * to be added to All by hand, with the array's size of 37 raised to match: too many entries do not
 * compile, while too few leave null pointers at the end.
 */
#pragma once
// The layout keys of the game's windows. A window's class bears the name that ends its key.
#include <array>
#include <string_view>

class UIResourcePath {
 public:
  // The keys below spell this prefix out in full, so changing it here does not move them.
  static constexpr const char* PathBase = "UI/UIWindow/";

  // The constant's name differs from its key's last segment, so the class must be taken through
  // ClassNameOf, which gives "UIMainPanel".
  static constexpr const char* UIMain = "UI/UIWindow/UIMainPanel";
  static constexpr const char* UIFlyMainPanel = "UI/UIWindow/UIFlyMainPanel";
  static constexpr const char* UILoadPanel = "UI/UIWindow/UILoadPanel";
  static constexpr const char* UISimpleMsg = "UI/UIWindow/UISimpleMsg";
  static constexpr const char* UIMessageBox = "UI/UIWindow/UIMessageBox";
  static constexpr const char* UIGuidePanel = "UI/UIWindow/UIGuidePanel";
  static constexpr const char* UIGuide_8Panel = "UI/UIWindow/UIGuide_8Panel";
  static constexpr const char* UIGamePlayPanel = "UI/UIWindow/UIGamePlayPanel";
  static constexpr const char* UISkinGamePlayPanel = "UI/UIWindow/UISkinGamePlayPanel";
  static constexpr const char* UIDollarGamePlay = "UI/UIWindow/UIDollarGamePlay";
  static constexpr const char* UIGameOverPanel = "UI/UIWindow/UIGameOverPanel";
  static constexpr const char* UICoinChancePanel = "UI/UIWindow/UICoinChancePanel";
  static constexpr const char* UIDiaChancePanel = "UI/UIWindow/UIDiaChancePanel";
  static constexpr const char* UIDollarsChancePanel = "UI/UIWindow/UIDollarsChancePanel";
  static constexpr const char* UIAmazonChancePanel = "UI/UIWindow/UIAmazonChancePanel";
  static constexpr const char* UICardPanel = "UI/UIWindow/UICardPanel";
  static constexpr const char* UIBalloonBoxPanel = "UI/UIWindow/UIBalloonBoxPanel";
  static constexpr const char* UIFreeGetDiaPanel = "UI/UIWindow/UIFreeGetDiaPanel";
  static constexpr const char* UIGetSkinFragmentPanel = "UI/UIWindow/UIGetSkinFragmentPanel";
  static constexpr const char* UIADGetSkinFragPanel = "UI/UIWindow/UIADGetSkinFragPanel";
  static constexpr const char* UIScratchCardPanel = "UI/UIWindow/UIScratchCardPanel";
  // This layout sits one folder deeper. Only the text after the last slash counts, so the class is
  // still "UIRafflePanel", not "UIRaffle/UIRafflePanel".
  static constexpr const char* UIRafflePanel = "UI/UIWindow/UIRaffle/UIRafflePanel";
  static constexpr const char* UICashOutPanel = "UI/UIWindow/UICashOutPanel";
  static constexpr const char* UISelectAwardPanel = "UI/UIWindow/UISelectAwardPanel";
  static constexpr const char* UIRedeemInfoPanel = "UI/UIWindow/UIRedeemInfoPanel";
  static constexpr const char* UIRedeemNowPanel = "UI/UIWindow/UIRedeemNowPanel";
  static constexpr const char* UIRedeemProcessPanel = "UI/UIWindow/UIRedeemProcessPanel";
  static constexpr const char* UIRedeemShowPanel = "UI/UIWindow/UIRedeemShowPanel";
  static constexpr const char* UIDollarRecord = "UI/UIWindow/UIDollarRecord";
  static constexpr const char* UIAwardGameCoinPanel = "UI/UIWindow/UIAwardGameCoinPanel";
  static constexpr const char* UIAwardSkinPanel = "UI/UIWindow/UIAwardSkinPanel";
  // Kept as spelt (docs/names.md): the window's layout file, resource key and driver window name.
  static constexpr const char* UIEntityReddemPanel = "UI/UIWindow/UIEntityReddemPanel/UIEntityReddemPanel";
  static constexpr const char* UISigninPanel = "UI/UIWindow/UISigninPanel";
  static constexpr const char* UISettingPanel = "UI/UIWindow/UISettingPanel";
  static constexpr const char* UIAppraisePanel = "UI/UIWindow/UIAppraisePanel";
  static constexpr const char* UITouristPanel = "UI/UIWindow/UITouristPanel";
  static constexpr const char* UIADBreakPanel = "UI/UIWindow/UIADBreakPanel";

  // Every window key above, in catalogue order.
  static constexpr std::array<const char*, 37> All = {
      UIMain, UIFlyMainPanel, UILoadPanel, UISimpleMsg, UIMessageBox, UIGuidePanel, UIGuide_8Panel,
      UIGamePlayPanel, UISkinGamePlayPanel, UIDollarGamePlay, UIGameOverPanel, UICoinChancePanel,
      UIDiaChancePanel, UIDollarsChancePanel, UIAmazonChancePanel, UICardPanel, UIBalloonBoxPanel,
      UIFreeGetDiaPanel, UIGetSkinFragmentPanel, UIADGetSkinFragPanel, UIScratchCardPanel, UIRafflePanel,
      UICashOutPanel, UISelectAwardPanel, UIRedeemInfoPanel, UIRedeemNowPanel, UIRedeemProcessPanel,
      UIRedeemShowPanel, UIDollarRecord, UIAwardGameCoinPanel, UIAwardSkinPanel, UIEntityReddemPanel,
      UISigninPanel, UISettingPanel, UIAppraisePanel, UITouristPanel, UIADBreakPanel};

  // The window class a key opens: its last segment ("UIMainPanel" for UIMain).
  static std::string_view ClassNameOf(std::string_view key) {
    // The search runs from the end because keys differ in depth. In "UI/UIWindow/UICardPanel" the
    // last slash is at index 11 and the name starts at 12; in UIRafflePanel's key they are 20 and
    // 21.
    const size_t slash = key.rfind('/');
    // A key without a slash is taken as a class name already and comes back whole. The result is a
    // view into the caller's text, not a copy, so it must not outlive the characters behind key;
    // for the constants above that is never a concern.
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
  }
};
