// The award choice's rules, the skin draw, the redemption's charge and filing, the progress
// window's stages, the information window's fields, the showcase and the generated pictures.
#include <set>

#include "engine/render/Image.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LanguageConfig.h"
#include "game/data/AwardType.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/exchange/ExchangeWindows.h"
#include "game/ui/panels/exchange/UIAwardSkinPanel.h"
#include "game/ui/panels/exchange/UISkinShowcase.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"
#include "game/ui/panels/redeem/UIRedeemNowPanel.h"
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"
#include "game/ui/panels/settings/LanguageSwitch.h"
#include "game/ui/panels/select/AwardChoice.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

// The choice as the player goes: a main game (another replaces it), Get, two more, Get.
TEST(AwardChoiceTest, AMainGameThenTwoMoreWithGetLiveOnlyWhenTheChoiceIsComplete) {
  // The numbers passed to SetOn are game numbers from 0 to 7. The choice has two rounds: the first
  // Press fixes the main game, the second confirms all three. Press returns false and changes
  // nothing while Get is not live, so a caller can rely on its result alone.
  AwardChoice c;
  EXPECT_FALSE(c.GetBtnInteractable());
  EXPECT_FALSE(c.Press()) << "nothing chosen";
  c.SetOn(2, true);
  c.SetOn(5, true);  // the toggles are exclusive until Get
  EXPECT_EQ(c.Chosen(), std::vector<int>{5});
  EXPECT_TRUE(c.GetBtnInteractable());
  // Switching off the one game chosen leaves nothing to confirm, so Get goes dead until a game is
  // on again.
  c.SetOn(5, false);
  EXPECT_FALSE(c.GetBtnInteractable());
  c.SetOn(5, true);
  // From this Press on, SetOn adds games beside 5 instead of replacing it.
  ASSERT_TRUE(c.Press());
  EXPECT_FALSE(c.ToggleInteractable(5)) << "the main game stays";
  // The choice itself ignores this, so the main game is kept even if a call comes in past the
  // disabled toggle.
  c.SetOn(5, false);
  EXPECT_EQ(c.MainGame(), 5);
  // Games 5 and 0 make two of the three, so neither Get nor Press may work yet.
  c.SetOn(0, true);
  EXPECT_FALSE(c.GetBtnInteractable());
  EXPECT_FALSE(c.Press());
  c.SetOn(7, true);
  EXPECT_TRUE(c.GetBtnInteractable());
  // With three, only the second and third choices can still be switched off.
  for (int g = 0; g < 8; ++g) EXPECT_EQ(c.ToggleInteractable(g), g == 0 || g == 7) << g;
  c.SetOn(3, true);  // cannot join a full choice
  EXPECT_EQ(c.Chosen(), (std::vector<int>{5, 0, 7}));
  c.SetOn(7, false);
  EXPECT_FALSE(c.GetBtnInteractable()) << "switching one off disables Get again";
  // Game 7 has left a free place, so 3 can join now. It goes to the end of the list: 5, 0 becomes
  // 5, 0, 3.
  c.SetOn(3, true);
  ASSERT_TRUE(c.Press());
  EXPECT_TRUE(c.Confirmed());
  EXPECT_EQ(c.Chosen(), (std::vector<int>{5, 0, 3}));
}

// The second stage shows once a request is a day old and into a later hour, compared as whole
// times: month and year ends are nothing special.
TEST(RedeemProgressTest, TheSecondStageIsDueADayAndAnHourOnWhateverTheCalendarSays) {
  // Both conditions must hold. A request of 10:30 is a day old at 10:30 the next day, but the
  // clock still stands in hour 10 until 11:00. In the same way 23:50 on December 31 is not due at
  // 23:59 on January 1, although more than 24 hours have passed; it becomes due once midnight
  // starts the next hour. A time that cannot be read is never due.
  struct Case {
    const char* first;
    const char* now;
    bool due;
  } cases[] = {
      {"12/24/2026 10:30:00", "12/24/2026 23:59:59", false},
      {"12/24/2026 10:30:00", "12/25/2026 10:59:59", false},  // a day later, the same hour
      {"12/24/2026 10:30:00", "12/25/2026 11:00:00", true},
      {"01/31/2026 22:10:00", "02/01/2026 23:00:00", true},   // across a month end
      {"12/31/2026 23:50:00", "01/02/2027 00:10:00", true},   // across a year end
      {"12/31/2026 23:50:00", "01/01/2027 23:59:00", false},
      {"not a time", "12/25/2026 11:00:00", false},
  };
  // The request's time goes in as the stored text, while the current time is parsed here and
  // dereferenced unchecked, so every `now` in the table must be a valid time.
  for (const Case& c : cases)
    EXPECT_EQ(UIRedeemProcessPanel::SecondStageDue(c.first, *engine::DateTime::Parse(c.now)), c.due) << c.first << " " << c.now;
}

TEST(RedeemSpritesTest, BadgesAndSkinCardsForEveryGameAndNothingForOtherNames) {
  engine::Image out;
  engine::SpriteBorder border;
  for (const char* name : AwardTypes::kNames) {
    EXPECT_TRUE(RedeemSprites::Generate(std::string("Head_") + name, out, border)) << name;
    EXPECT_GT(out.width, 0);
    EXPECT_TRUE(RedeemSprites::GenerateSkin(std::string(name) + "_2", out, border)) << name;
  }
  // These names fail in different ways: no game, an unknown game, no position, a position that is
  // not a number, a negative one, and a name of neither form. Both generators must refuse each of
  // them, since one success makes the condition true.
  for (const char* bad : {"Head_", "Head_Chess", "FreeFire_", "FreeFire_x", "FreeFire_-1", "Chess_0", "BG_C"})
    EXPECT_FALSE(RedeemSprites::GenerateSkin(bad, out, border) || RedeemSprites::Generate(bad, out, border)) << bad;
  EXPECT_TRUE(RedeemSprites::GenerateLevel("Level_S", out, border));
  // 18 is the highest number that still gives an icon; 19 and 0 fall outside the range.
  EXPECT_TRUE(RedeemSprites::GenerateCardIcon("icon_x_18", out, border));
  EXPECT_FALSE(RedeemSprites::GenerateCardIcon("icon_x_19", out, border));
  EXPECT_FALSE(RedeemSprites::GenerateCardIcon("icon_x_0", out, border));
}

// Shared ground for the windows below: the exchange windows are registered and the main screen is
// open, but no game is chosen. A test that needs skin sets calls Choose() itself, which lets
// others check the state before the choice.
class RedeemWindowsTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    RegisterExchangeWindows();
    Data().GuideData.Guide_SelectAward = 1;  // the award choice is not what these test
    main = OpenMainScreen();
    center->IsChina = false;
  }
  // Roblox as the main game, then Free Fire and Mobile Legends.
  void Choose() {
    // The order matters, because each call appends a skin set. Set 0 belongs to game 1, set 1 to
    // game 0 and set 2 to game 3, and the tests rely on these positions.
    for (int game : {1, 0, 3}) MyUserData::Instance().SetAwardData(game);
  }
  // Both arguments are list positions, not game numbers, and are not range checked, so Choose()
  // must have run first. The result refers to the live record: a Number written through it is what
  // the windows then read.
  SkinNeedData& Skin(int set, int index) {
    return *Data().SkinDatas.ToList()[static_cast<size_t>(set)]->NeedDatas.ToList()[static_cast<size_t>(index)];
  }
  // Walks all open windows and keeps the last toast found, so with several toasts open the one
  // furthest along the list wins. The result is empty when no toast is open.
  std::string LastToast() {
    std::string last;
    for (UIBase* w : mgr->GetOpenWindows())
      if (auto* toast = dynamic_cast<UISimpleMsg*>(w)) last = toast->msg;
    return last;
  }
  UIMainPanel* main = nullptr;
};

TEST_F(RedeemWindowsTest, TheSkinDrawTakesTheFirstThreeSetsNeverAnEmptyOneAndNothingBeforeTheChoice) {
  EXPECT_EQ(DiceCtrlCenter::GetSkinAwardData(scene.GetRandom()), nullptr) << "no skin set yet";
  Choose();
  Data().SkinDatas.AddLast()->AwardType = 6;  // a fourth set, never drawn
  std::set<std::string> drawn;
  // With nine skins at even odds, the chance that one is missed in 400 draws is 9 × (8/9)^400, far
  // below one in a billion, so the count below does not depend on luck.
  for (int i = 0; i < 400; ++i) {
    const SkinNeedData* skin = DiceCtrlCenter::GetSkinAwardData(scene.GetRandom());
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin->AwardType.Value(), 6);
    drawn.insert(skin->AwardName.Value());
  }
  EXPECT_EQ(drawn.size(), 9u) << "every skin of the three sets comes up";
  // A set without skins (a game the table has no skins for) is passed over.
  for (PlayerRecord::SkinData* set : Data().SkinDatas.ToList()) Data().SkinDatas.Remove(set);
  // The bare set for game 2 comes first in the list and the filled set for game 3 second. A draw
  // that settled on a set before looking for skins would come back empty-handed about half the
  // time; here all fifty must find game 3.
  Data().SkinDatas.AddLast()->AwardType = 2;
  MyUserData::Instance().SetAwardData(3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(DiceCtrlCenter::GetSkinAwardData(scene.GetRandom())->AwardType.Value(), 3);
}

TEST_F(RedeemWindowsTest, ARedemptionChargesItsStarsOnceWithTheRequestAndTheStarCounterStopsAtZero) {
  Choose();
  MyUserData& user = MyUserData::Instance();
  // The same price is taken from both counters. 350 - 200 leaves 150, while 120 - 200 would be
  // negative and stops at 0.
  Data().StarNum = 350;
  Data().CardStarNum = 120;
  SkinNeedData& skin = Skin(0, 0);  // 200 stars
  EXPECT_FALSE(user.RedeemSkin(skin, 0)) << "a price of 0 is no price";
  ASSERT_TRUE(user.RedeemSkin(skin, 200));
  EXPECT_EQ(Data().StarNum.Value(), 150);
  EXPECT_EQ(Data().CardStarNum.Value(), 0);
  ASSERT_NE(user.GetCashSkinData(skin), nullptr);
  // The 150 stars left would cover this price of 100, so it is the earlier request for the same
  // skin that causes the refusal.
  EXPECT_FALSE(user.RedeemSkin(skin, 100)) << "filed already";
  EXPECT_FALSE(user.RedeemSkin(Skin(0, 1), 350)) << "stars short";
  EXPECT_EQ(Data().StarNum.Value(), 150);
  EXPECT_EQ(Data().CashSkinDatas.Count(), 1);
  // The price of 150 equals the stars left, so a balance that just matches the price is enough and
  // ends at 0.
  const CoinData& package = GameConfigMgr::BaseConfig->GetGameCoinData(1)->AAA[1];
  ASSERT_TRUE(user.RedeemGameCoin(1, package, 150));
  EXPECT_EQ(Data().StarNum.Value(), 0);
  EXPECT_NE(user.GetCashGameCoinData(1, package), nullptr);
}

TEST_F(RedeemWindowsTest, TheInformationWindowKeepsAnEarlierIdAndRefusesUntilFragmentsStarsAndDetailsAreThere) {
  Choose();
  UIRedeemInfoPanel* info = UIRedeemInfoPanel::OpenPanel(RedeemItem::Skin(Skin(0, 0)));
  ASSERT_NE(info, nullptr);
  Frames(2);
  // Nothing is fulfilled yet and fragments are reported first. The steps below supply one
  // condition at a time, so each toast names the next one missing: fragments, then stars, then
  // details.
  info->TryRedeem();
  EXPECT_EQ(LastToast(), LanguageManager::GetStr("碎片不足"));
  // The window was opened before this change and still sees it, so the fragments are read when the
  // button is pressed and not kept from the opening.
  Skin(0, 0).Number = 30.0f;
  info->TryRedeem();
  EXPECT_EQ(LastToast(), LanguageManager::GetStr("幸运星不足"));
  Data().StarNum = 200;
  info->TryRedeem();
  EXPECT_EQ(LastToast(), LanguageManager::GetStr("请输入正确的信息"));
  info->IDInput->SetText("5512034");
  info->IDInput->SetText("");
  EXPECT_EQ(info->id, "5512034") << "an emptied field keeps the earlier id";
  // The mark follows the text now in the field, not the id that was kept.
  EXPECT_FALSE(info->IDPass->IsActiveSelf());
  info->NameInput->SetText("Ann");
  // An address with nothing after the at sign counts as wrong details, just like a missing one.
  info->EmailInput->SetText("ann@");
  info->Submit();
  EXPECT_EQ(LastToast(), LanguageManager::GetStr("请输入正确的信息"));
  info->EmailInput->SetText("ann@mail.com");
  // This succeeds with the id field empty, because the kept id is the one submitted. The stored
  // entry below shows the same number.
  info->Submit();
  EXPECT_EQ(LastToast(), LanguageManager::GetStr("成功！"));
  info->Submit();
  EXPECT_EQ(Data().PlayerCashDatas.Count(), 1) << "one entry for the game, however often it is looked up";
  EXPECT_EQ(Data().PlayerCashDatas.ToList().front()->ID.Value(), "5512034");
  info->TryRedeem();
  Frames(20);
  EXPECT_NE(mgr->GetNewestByClass("UIRedeemNowPanel"), nullptr);
  EXPECT_EQ(Data().StarNum.Value(), 200) << "nothing is charged before the confirmation";
}

TEST_F(RedeemWindowsTest, TheProgressWindowStampsTheSecondStageOnceAndShowsItFirst) {
  Choose();
  // The clock must be in place before the redemption, as the request takes its time from it. The
  // scene then owns the clock; the raw pointer is kept to move the time and is valid as long as
  // the scene holds this clock.
  auto manual = std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/31/2026 23:40:00"));
  engine::ManualWallClock* clock = manual.get();
  scene.SetClock(std::move(manual));
  Data().StarNum = 200;
  ASSERT_TRUE(MyUserData::Instance().RedeemSkin(Skin(0, 0), 200));
  const RedeemItem item = RedeemItem::Skin(Skin(0, 0));
  UIRedeemProcessPanel* panel = UIRedeemProcessPanel::OpenPanel(item);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Lines().size(), 1u);
  EXPECT_EQ(panel->Lines()[0].State(), LanguageManager::GetStr("状态：在审核"));
  // From 23:40 on December 31 to 00:05 on January 2 a full day has passed and a new hour has
  // begun, so the second stage is due.
  clock->Set(*engine::DateTime::Parse("01/02/2027 00:05:00"));
  // Filling the panel again is what notices the due stage. The new line goes on top and carries
  // the time at which it was noticed, not the request's time plus a day.
  panel->InitPanel(item);
  ASSERT_EQ(panel->Lines().size(), 2u);
  EXPECT_EQ(panel->Lines()[0].time, "01/02/2027 00:05:00");
  EXPECT_EQ(panel->Lines()[0].State(), LanguageManager::GetStr("状态：分配中"));
  clock->Set(*engine::DateTime::Parse("01/05/2027 08:00:00"));
  panel->InitPanel(item);
  EXPECT_EQ(panel->Lines()[0].time, "01/02/2027 00:05:00") << "stamped once";

  // A language switch changes the open window's status lines at once.
  Frames(1);  // the lines replaced by the last opening are gone
  // Inactive labels are searched too. The texts go into a set, so a count below is 0 or 1 however
  // many labels show the same words.
  auto shown = [panel] {
    std::vector<engine::ui::Text*> labels;
    panel->GetObject().GetComponentsInChildren(labels, true);
    std::set<std::string> out;
    for (engine::ui::Text* t : labels) out.insert(t->GetText());
    return out;
  };
  const LanguageConfig& table = *GameConfigMgr::languageConfig;
  const std::string english = table.GetStrByKey("状态：分配中", "English");
  const std::string indonesian = table.GetStrByKey("状态：分配中", "Indonesian");
  // If both languages had the same words, the counts below could not tell a switched line from an
  // unswitched one.
  ASSERT_NE(english, indonesian);
  EXPECT_EQ(shown().count(english), 1u);
  // No frame runs between the switch and the checks, so the labels have to be rewritten within
  // Apply itself.
  ASSERT_TRUE(LanguageSwitch::Apply(scene, "Indonesian"));
  EXPECT_EQ(shown().count(english), 0u);
  EXPECT_EQ(shown().count(indonesian), 1u);
  EXPECT_EQ(shown().count(table.GetStrByKey("状态：在审核", "Indonesian")), 1u);
  EXPECT_EQ(panel->Lines()[0].State(), indonesian);
  ASSERT_TRUE(LanguageSwitch::Apply(scene, "English"));
  EXPECT_EQ(shown().count(english), 1u);
}

TEST_F(RedeemWindowsTest, TheShowcaseShowsEachSetOnceHoweverOftenItIsRebuilt) {
  auto* showcase = main->GetObject().GetComponentInChildren<UISkinShowcase>(true);
  ASSERT_NE(showcase, nullptr);
  main->SetSpriteData();
  EXPECT_FALSE(showcase->hasImg) << "no set, no showcase";
  Choose();
  // Two rebuilds in a row must leave three pictures, not six: the list is replaced and not added
  // to. The names follow the order of choice, with the picture at position 0 for each game.
  main->SetSpriteData();
  main->SetSpriteData();
  EXPECT_EQ(showcase->ChangeSprites, (std::vector<std::string>{"Roblox_0", "FreeFire_0", "MobileLegends_0"}));
  EXPECT_EQ(showcase->Shown(), "Roblox_0");
  // The cast cuts off a part of a frame, and the two extra frames make up for that and for the
  // frame on which the picture changes. The wait has to stay under two intervals, or the third
  // picture would be showing.
  Frames(static_cast<int>(UISkinShowcase::kInterval / kFrame) + 2);
  EXPECT_EQ(showcase->Shown(), "FreeFire_0");
}

TEST_F(RedeemWindowsTest, AFiledRequestTurnsItsRowToProgressAtOnce) {
  Choose();
  UIAwardSkinPanel* panel = UIAwardSkinPanel::OpenPanel();
  ASSERT_NE(panel, nullptr);
  Frames(40);
  ASSERT_EQ(panel->Rows().size(), 3u);
  // The field is looked up again on every call, so the answer reflects the row as it is at that
  // moment.
  auto active = [&](const char* field) { return engine::ui::LayoutFields::On(*panel->Rows()[0]).Get(field)->IsActiveSelf(); };
  EXPECT_TRUE(active("GetBtn"));
  Data().StarNum = 200;
  Skin(0, 0).Number = 30.0f;
  // The request is filed straight in the record, past all windows, so the panel learns of it
  // through the event below. The checks follow without a frame, so the row must change while the
  // event is being posted.
  ASSERT_TRUE(MyUserData::Instance().RedeemSkin(Skin(0, 0), 200));
  EventManager::PostEvent(EventKey::RefreshAwardPanel);
  EXPECT_TRUE(active("TransBtn"));
  EXPECT_FALSE(active("GetBtn"));
  // With no rewarded ad left today the other rows' Get goes as "CheckADNum" is posted.
  center->SetADNumber(0);
  EventManager::PostEvent(EventKey::CheckADNum);
  EXPECT_FALSE(engine::ui::LayoutFields::On(*panel->Rows()[1]).Get("GetBtn")->IsActiveSelf());
  EXPECT_TRUE(active("TransBtn"));
}

}  // namespace
