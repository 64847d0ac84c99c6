// Flying reward icons: every reward the play controller flies lands on its own counter and is
// booked when the last icon lands, never before; the pooled bursts, their landing sounds, the
// homing burst of the prize centre and the "+N" text over a counter.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MyUserData.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/fly/StartPayments.h"
#include "game/ui/panels/fly/UIFlyEffectFllow.h"
#include "game/ui/panels/fly/UImainFlyText.h"
#include "tests/game/ui/panels/main/ScreenFixture.h"

namespace {

constexpr int kPrize = 2;  // the prize kind the prize-fragment cases pay into

// Every balance a flying icon can pay into.
struct Balances {
  int coin = 0, gem = 0, ticket = 0, star = 0;
  float dollar = 0.0f, giftCard = 0.0f, prize = 0.0f;
  // Floats are compared exactly, so an expected balance has to be built with the same float steps
  // as the booked one.
  bool operator==(const Balances&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. It must
// stay in the namespace of Balances, or a mismatch would be printed as raw bytes.
void PrintTo(const Balances& b, std::ostream* os) {
  *os << "{coin " << b.coin << ", gem " << b.gem << ", ticket " << b.ticket << ", star " << b.star << ", dollar "
      << b.dollar << ", gift card " << b.giftCard << ", prize " << b.prize << "}";
}

class FlyRewardsTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    MyUserData::Instance().InitEntityData();
    // All the starting balances differ from each other, so a reward booked on the wrong counter
    // shows up in the comparison.
    Data().CoinNum = 1000;
    Data().DiaNum = 50;
    Data().TicketNum = 2;
    Data().StarNum = 7;
    Data().DollarsNum = 10.0f;
    Data().AmazonNum = 1.0f;
  }

  Balances Now() {
    Balances b;
    b.coin = Data().CoinNum.Value();
    b.gem = Data().DiaNum.Value();
    b.ticket = Data().TicketNum.Value();
    b.star = Data().StarNum.Value();
    b.dollar = Data().DollarsNum.Value();
    b.giftCard = Data().AmazonNum.Value();
    // -1 marks a prize kind without an entry, which keeps it apart from an entry that holds 0.
    const EntityData* prize = MyUserData::Instance().GetEntityData(kPrize);
    b.prize = prize ? prize->Count.Value() : -1.0f;
    return b;
  }

  // Parks a burst of `type` made to the given shape, so the next reward of that type uses it.
  void ParkBurst(FlyEffectType type, glm::vec2 countRange, float dis) {
    // Taking a burst out and releasing it again leaves it parked with the new shape. If one is
    // parked already it is reshaped, so repeated calls do not pile up bursts. A failed ASSERT ends
    // this helper alone and the calling test goes on.
    UIFlyEffectPool* pool = UIFlyEffectPool::Instance();
    ASSERT_NE(pool, nullptr);
    UIFlyEffectItem* item = pool->Get(type);
    ASSERT_NE(item, nullptr);
    item->CountRange = countRange;
    item->dis = dis;
    pool->Release(type, item);
  }

  // Returns the first match in the order of Bursts(), which need not be the newest when two of a
  // type are flying, and null when none is.
  UIFlyEffectItem* Flying(FlyEffectType type) {
    for (UIFlyEffectItem* b : Bursts())
      if (b->IsFlying() && b->Type == type) return b;
    return nullptr;
  }

  // Steps until nothing flies (at most maxSeconds); the balances must stay `unpaid` meanwhile.
  void LandAll(const Balances& unpaid, float maxSeconds = 5.0f) {
    // The balances are checked before each step. The frame that lands the last icon must also book
    // the reward: the loop then ends without comparing the paid balances to the unpaid ones.
    for (float t = 0.0f; t < maxSeconds && AnyInFlight(); t += kFrame) {
      ASSERT_EQ(Now(), unpaid) << "booked while icons were still in the air";
      Frames(1);
    }
    ASSERT_FALSE(AnyInFlight());
  }

  static glm::vec3 Start() { return {540.0f, 900.0f, 0.0f}; }

  // A reward as the play controller and the windows fly it, with what it pays and where it goes.
  struct Reward {
    const char* name;
    FlyEffectType type;
    std::function<void()> fly;
    // Applies the expected change to a copy of the balances, so the tests can work out the result
    // before anything flies.
    std::function<void(Balances&)> pays;
    // A pointer to member, because the list does not hold a main screen; the test reads the target
    // from the one it has opened.
    engine::WeakRef<engine::SceneObject> UIMainPanel::*target;
  };
  std::vector<Reward> Rewards() {
    // FlyRewardHook is read when the reward is flown, not when the list is built, so the hook in
    // force at that moment is used.
    auto hook = [](FlyEffectType type, float amount) {
      return [type, amount] { DiceCtrlCenter::FlyRewardHook(type, amount, Start(), true); };
    };
    // Targets are not unique: tickets share the gem picture, and the star and the skin fragment
    // both go to LeftAdBtn. The prize fragment has a call of its own because it must also say
    // which prize kind it pays.
    return {
        {"coins by the controller", FlyEffectType::CoinFly,
         [this] { center->CreateUICoinFlyEffect(120, Start(), true); }, [](Balances& b) { b.coin += 120; },
         &UIMainPanel::CoinImg},
        {"gems", FlyEffectType::DiaFly, hook(FlyEffectType::DiaFly, 15), [](Balances& b) { b.gem += 15; },
         &UIMainPanel::DiaImg},
        {"dollars", FlyEffectType::DollarFly, hook(FlyEffectType::DollarFly, 2.5f),
         [](Balances& b) { b.dollar += 2.5f; }, &UIMainPanel::DollarImg},
        {"gift card", FlyEffectType::AmazonFly, hook(FlyEffectType::AmazonFly, 1.5f),
         [](Balances& b) { b.giftCard += 1.5f; }, &UIMainPanel::AmazonImg},
        {"tickets", FlyEffectType::TicketFly, hook(FlyEffectType::TicketFly, 3), [](Balances& b) { b.ticket += 3; },
         &UIMainPanel::DiaImg},
        // The star and the skin fragment are booked by the window that grants them; the icons only fly.
        {"star", FlyEffectType::StarFly, hook(FlyEffectType::StarFly, 1), [](Balances&) {}, &UIMainPanel::LeftAdBtn},
        {"skin fragment", FlyEffectType::SkinFragFly, hook(FlyEffectType::SkinFragFly, 1), [](Balances&) {},
         &UIMainPanel::LeftAdBtn},
        {"prize fragment", FlyEffectType::EntityFragFly,
         [] { FlyRewards::CreateUIEntityFlyEffect(Start(), kPrize, 0.5f); }, [](Balances& b) { b.prize += 0.5f; },
         &UIMainPanel::EntityBtn},
    };
  }
};

TEST_F(FlyRewardsTest, EachRewardFliesToItsCounterAndIsBookedWhenItsLastIconLands) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(DiceCtrlCenter::FlyRewardHook) << "the screen windows route rewards through the bursts";
  for (const Reward& r : Rewards()) {
    SCOPED_TRACE(r.name);
    const Balances before = Now();
    Balances after = before;
    r.pays(after);
    r.fly();
    // No frame has run since the reward was flown, so the burst must already be under way when the
    // call returns.
    UIFlyEffectItem* burst = Flying(r.type);
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->Count(), 0);
    // On the flying-icon layer, above every ordinary window.
    ASSERT_NE(burst->GetObject().GetParent(), nullptr);
    // The burst lies two levels below the banner layer, hence the parent of its parent.
    EXPECT_EQ(burst->GetObject().GetParent()->GetParent(), mgr->GetUIParent(::UIType::BannerUI));
    ASSERT_TRUE(main->*r.target);
    const glm::vec3 target = (main->*r.target)->GetTransform().GetPosition();
    // Depth is left out; the icons have to meet the counter in x and y.
    EXPECT_EQ(glm::vec2(burst->targetPos), glm::vec2(target)) << "bound for its counter";
    LandAll(before);
    EXPECT_EQ(Now(), after);
    // Each type is used once here, so a count of 1 means that the burst was returned, and returned
    // once. It is parked and not destroyed, which is why the pointer can still be read below.
    EXPECT_EQ(UIFlyEffectPool::Instance()->ParkedCount(r.type), 1u) << "the burst went back to its pool";
    EXPECT_FALSE(burst->GetObject().IsActiveSelf());
  }
}

TEST_F(FlyRewardsTest, IconsCrossTheScreenAtTheirSpeedFromAnyWindowLayer) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->CoinImg);
  for (::UIType layer : {::UIType::WindowUI, ::UIType::SceneUI, ::UIType::TopUI}) {
    SCOPED_TRACE(UITypeName(layer));
    // The reward's label on a window of that layer, as the reward windows start a burst.
    engine::SceneObject* label = scene.CreateObject("Label", mgr->GetUIParent(layer));
    engine::ui::RectTransform::Ensure(*label).SetAnchoredPosition({0.0f, -200.0f});
    // Brings the transform up to date with the anchored position set just above; the world
    // position is read in the same frame.
    engine::ui::RectTransform::Find(*label)->Sync();
    const glm::vec3 from = label->GetTransform().GetPosition();
    // One icon and no spread give a single straight flight, whose length and time can be worked
    // out below.
    ParkBurst(FlyEffectType::CoinFly, {1.0f, 1.0f}, 0.0f);
    const int coins = Data().CoinNum.Value();
    FlyRewards::CreateUICoinFlyEffect(10, from, true);
    UIFlyEffectItem* burst = Flying(FlyEffectType::CoinFly);
    ASSERT_NE(burst, nullptr);
    const glm::vec3 to = main->CoinImg->GetTransform().GetPosition();
    const float across = glm::length(glm::vec2(to) - glm::vec2(from));
    // The way must be long enough for a wrong scale or a wrong layer position to cost more time
    // than the tolerance allows.
    ASSERT_GT(across, 300.0f);
    // The spread takes a fixed time and the rest is distance over speed. At a speed of 1800, for
    // instance, 900 units would add 0.5 s.
    const float expected = UIFlyEffectItem::kSpreadTime + across / burst->speed;
    float took = 0.0f;
    // Landing is seen through the balance, which changes as the single icon arrives. The limit of
    // 5 s keeps a lost icon from hanging the test.
    while (Data().CoinNum.Value() == coins && took < 5.0f) {
      Frames(1);
      took += kFrame;
    }
    EXPECT_EQ(Data().CoinNum.Value(), coins + 10);
    // Time is counted in whole frames, and both the end of the spread and the landing wait for
    // one, so a difference of up to two and a half frames is accepted.
    EXPECT_NEAR(took, expected, 2.5f * kFrame);
    scene.Destroy(label);
  }
}

TEST_F(FlyRewardsTest, ABurstThatDrawsNoIconsStillBooksItsReward) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  for (const Reward& r : Rewards()) {
    SCOPED_TRACE(r.name);
    // With no icons there is no landing to trigger the booking, so the call itself must book the
    // reward and park the burst.
    ParkBurst(r.type, {0.0f, 0.0f}, 0.0f);
    Balances after = Now();
    r.pays(after);
    r.fly();
    EXPECT_EQ(Now(), after) << "nothing to wait for";
    EXPECT_FALSE(AnyInFlight());
    EXPECT_EQ(UIFlyEffectPool::Instance()->ParkedCount(r.type), 1u);
    // A second of play gives a late second booking the chance to show.
    Run(1.0f);
    EXPECT_EQ(Now(), after) << "and booked once";
  }
}

TEST_F(FlyRewardsTest, TwoQuickRewardsFlyAsTwoBurstsAndTheirsIsReusedAfterwards) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  const int coins = Data().CoinNum.Value();
  center->CreateUICoinFlyEffect(100, Start(), true);
  // The head start is short enough that the first burst is still in the air when the second reward
  // comes, so the pool cannot hand it out again.
  Run(0.3f);
  center->CreateUICoinFlyEffect(20, Start() + glm::vec3(0.0f, -300.0f, 0.0f), true);
  int flying = 0;
  for (UIFlyEffectItem* b : Bursts()) flying += b->IsFlying() ? 1 : 0;
  EXPECT_EQ(flying, 2);
  // The first lands first and books only its own coins.
  ASSERT_TRUE(RunUntil([&] { return Data().CoinNum.Value() != coins; }, 5.0f));
  // Two flights sharing one total would show 120 here. Each burst carries its own amount, so the
  // balance moves by 100 first and by 20 later.
  EXPECT_EQ(Data().CoinNum.Value(), coins + 100);
  EXPECT_TRUE(AnyInFlight());
  ASSERT_TRUE(RunUntil([&] { return !AnyInFlight(); }, 5.0f));
  EXPECT_EQ(Data().CoinNum.Value(), coins + 120);
  EXPECT_EQ(UIFlyEffectPool::Instance()->ParkedCount(FlyEffectType::CoinFly), 2u);

  // Bursts() counts parked ones as well, so an unchanged size means that nothing new was made. The
  // parked count falls from 2 to 1 for the same reason.
  const size_t made = Bursts().size();
  center->CreateUICoinFlyEffect(5, Start(), true);
  EXPECT_EQ(Bursts().size(), made) << "a parked burst is reused";
  EXPECT_EQ(UIFlyEffectPool::Instance()->ParkedCount(FlyEffectType::CoinFly), 1u);
  ASSERT_TRUE(RunUntil([&] { return !AnyInFlight(); }, 5.0f));
  EXPECT_EQ(Data().CoinNum.Value(), coins + 125);
}

TEST_F(FlyRewardsTest, WithoutTheMainScreenARewardIsBookedAtOnce) {
  // OpenMainScreen() is left out on purpose: there are no counters to fly to, and the balances
  // must be right without a single frame being run.
  const Balances before = Now();
  center->CreateUICoinFlyEffect(40, Start(), true);
  FlyRewards::CreateUIDollarFlyEffect(1.5f, Start(), true);
  Balances after = before;
  after.coin += 40;
  after.dollar += 1.5f;
  EXPECT_EQ(Now(), after);
}

TEST_F(FlyRewardsTest, LandingSoundsByTypeAndSilenceWithSoundEffectsOff) {
  const std::string coin = "Assets/Resources/Music/UI/FlyCoin.mp3";
  const std::string gem = "Assets/Resources/Music/UI/DiamondFly_01.mp3";
  const std::string star = "Assets/Resources/Music/UI/FlyStar_01.mp3";
  struct Case {
    FlyEffectType type;
    std::string each;  // every icon but the last; "" for none
    std::string last;
  };
  // Three patterns: a sound for all icons, a sound for all but the last, and none. With four icons
  // a coin burst is heard 3 + 1 = 4 times, a dollar burst 3 times and a ticket burst not at all.
  const Case cases[] = {{FlyEffectType::CoinFly, coin, coin},     {FlyEffectType::SkinFragFly, coin, coin},
                        {FlyEffectType::DiaFly, gem, gem},        {FlyEffectType::StarFly, star, star},
                        {FlyEffectType::DollarFly, star, ""},     {FlyEffectType::AmazonFly, star, ""},
                        {FlyEffectType::EntityFragFly, star, ""}, {FlyEffectType::TicketFly, "", ""}};
  constexpr int kIcons = 4;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  auto landing = [&] {
    std::map<std::string, int> heard;
    // Other sounds may play meanwhile, so just the three landing sounds are counted.
    for (const std::string& s : Sounds())
      if (s == coin || s == gem || s == star) ++heard[s];
    return heard;
  };
  for (int effects : {1, 0}) {
    SetSoundEffect(effects);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(UIFlyEffectPool::TypeName(c.type)) + (effects ? " with sound" : " silent"));
      // All icons from one spot: they land in the order they were launched.
      ParkBurst(c.type, {kIcons, kIcons}, 0.0f);
      // Called for its side effect: it empties the log, so that the sounds of the case before are
      // not counted again.
      Sounds();
      const Balances before = Now();
      DiceCtrlCenter::FlyRewardHook(c.type, 1.0f, Start(), true);
      ASSERT_TRUE(RunUntil([&] { return !AnyInFlight(); }, 5.0f));
      // Stays empty in the silent pass, and no entry is made for a "" sound. A zero entry would
      // make the maps differ, since landing() lists only what was heard.
      std::map<std::string, int> expected;
      if (effects) {
        if (!c.each.empty()) expected[c.each] += kIcons - 1;
        if (!c.last.empty()) expected[c.last] += 1;
      }
      EXPECT_EQ(landing(), expected);
      if (c.type == FlyEffectType::CoinFly) {
        EXPECT_EQ(Now().coin, before.coin + 1) << "booked all the same";
      }
    }
  }
}

TEST_F(FlyRewardsTest, TheHomingBurstFollowsItsMovingTargetAndFinishesOnce) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  SetSoundEffect(1);
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "no icons" : "icons");
    engine::SceneObject* target = scene.CreateObject("Target", &main->GetObject());
    engine::ui::RectTransform::Ensure(*target);
    target->GetTransform().SetPosition({900.0f, 1500.0f, 0.0f});
    std::string error;
    // A layout that cannot be made gives null and puts the reason in `error`, which the check
    // below prints.
    engine::SceneObject* made =
        mgr->GetLayouts().Instantiate(UIFlyEffectFllow::kAssetKey, scene, &main->GetObject(), &error);
    ASSERT_NE(made, nullptr) << error;
    auto* homing = made->GetComponent<UIFlyEffectFllow>();
    ASSERT_NE(homing, nullptr);
    made->GetTransform().SetPosition({200.0f, 400.0f, 0.0f});
    // The range has to be set before SetData, which launches the icons.
    if (empty) homing->CountRange = {0.0f, 0.0f};
    Sounds();
    int done = 0;
    // Turns false once the object is destroyed, so it can be tested safely after `made` has become
    // a dangling pointer.
    engine::WeakRef<engine::SceneObject> alive(made);
    homing->SetData(target, [&] { ++done; });
    if (empty) {
      // Without icons the callback runs inside SetData, before any frame, and the object is gone
      // one frame later.
      EXPECT_EQ(done, 1);
      Frames(1);
      EXPECT_FALSE(alive);
      continue;
    }
    const size_t icons = homing->Items.size();
    ASSERT_GT(icons, 0u);
    // The target moves away while the icons spread and home on it, then stops.
    const glm::vec3 from = target->GetTransform().GetPosition();
    // 90 steps of (-4, -6) move the target by (-360, -540), from (900, 1500) to (540, 960). That
    // is far enough to tell an icon bound for the old place from one that follows.
    for (int frame = 0; frame < 90; ++frame) {
      target->GetTransform().SetPosition(target->GetTransform().GetPosition() + glm::vec3(-4.0f, -6.0f, 0.0f));
      Frames(1);
    }
    EXPECT_EQ(done, 0);
    const glm::vec3 to = target->GetTransform().GetPosition();
    for (const auto& icon : homing->Items) {
      ASSERT_TRUE(icon);
      // An inactive icon has already landed and no longer moves, so its position says nothing
      // about homing.
      if (!icon->IsActiveSelf()) continue;
      const glm::vec3 at = icon->GetTransform().GetPosition();
      EXPECT_LT(glm::length(at - to), glm::length(at - from)) << "homing on where the target is now";
    }
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5.0f));
    EXPECT_EQ(done, 1);
    std::vector<std::string> heard = Sounds();
    // One sound per icon, the last included, unlike the pooled bursts that use this sound for all
    // but their last icon.
    EXPECT_EQ(static_cast<size_t>(std::count(heard.begin(), heard.end(), "Assets/Resources/Music/UI/FlyStar_01.mp3")),
              icons);
    // The callback comes first and the object goes by the next frame, so the callback may still
    // find it alive.
    Frames(1);
    EXPECT_FALSE(alive) << "not pooled: destroyed when done";
    Run(1.0f);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(FlyRewardsTest, PlusNRisesHoldsFadesAndGoes) {
  struct Case {
    double number;
    bool isInt;
    const char* shown;
  };
  // With isInt the number is shown whole with a comma between thousands, so 1234 gives "+1,234";
  // without it the decimals stay.
  const Case cases[] = {{12.5, false, "+12.5"}, {1234, true, "+1,234"}, {0.5, false, "+0.5"}};
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string error;
    engine::SceneObject* made =
        mgr->GetLayouts().Instantiate(UIMainPanel::kFlyTextLayout, scene, main->coin.Get(), &error);
    ASSERT_NE(made, nullptr) << error;
    auto* plus = made->GetComponent<UImainFlyText>();
    ASSERT_NE(plus, nullptr);
    // The labels are a face and its shadow, and both are indexed below.
    ASSERT_GE(plus->text.size(), 2u);
    auto* rect = engine::ui::RectTransform::Find(*made);
    ASSERT_NE(rect, nullptr);
    // Read before SetData, because the text starts to rise from there.
    const float y0 = rect->GetAnchoredPosition().y;
    plus->SetData(c.number, c.isInt);
    for (const auto& label : plus->text) EXPECT_EQ(TextOf(label.Get()), c.shown);
    engine::WeakRef<engine::SceneObject> alive(made);

    // The waits below add up. This one ends 0.02 s after the rise, so the text stands at its full
    // height and has not begun to fade.
    Run(plus->Ytime + 0.02f);
    EXPECT_NEAR(rect->GetAnchoredPosition().y, y0 + plus->y, 0.5f);
    for (const auto& label : plus->text) EXPECT_NEAR(label->GetColor().a, 1.0f, 0.01f);
    // 0.02 - 0.05 puts this 0.03 s before the end of the hold, so the text must still be opaque.
    Run(plus->waitTime - 0.05f);
    EXPECT_NEAR(plus->text[0]->GetColor().a, 1.0f, 0.01f) << "held";
    // Now 0.02 s past the middle of the fade. The bound of 0.9 is wide, so the check does not
    // depend on the exact shape of the fade.
    Run(plus->fadeTime * 0.5f + 0.05f);
    EXPECT_LT(plus->text[0]->GetColor().a, 0.9f);
    EXPECT_NEAR(plus->text[0]->GetColor().a, plus->text[1]->GetColor().a, 0.01f) << "face and shadow fade together";
    // Ends 0.07 s after the fade, by which time the label must have destroyed itself.
    Run(plus->fadeTime * 0.5f + 0.05f);
    EXPECT_FALSE(alive);
  }
}

}  // namespace

// The ledger's flights: a payment decided first flies by its id, stays pending (and unpaid) while
// its icons are in the air, and the landing of the last one settles it once.
TEST_F(FlyRewardsTest, ADecidedPaymentFliesByItsIdAndItsLandingSettlesItOnce) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // Here the star does pay: the ledger books it on landing, whereas the star icons in Rewards()
  // fly without booking anything.
  struct Case {
    const char* name;
    PaymentKind kind;
    double amount;
    FlyEffectType flies;
    std::function<void(Balances&)> pays;
  } cases[] = {
      {"coins", PaymentKind::Coin, 120, FlyEffectType::CoinFly, [](Balances& b) { b.coin += 120; }},
      {"gems", PaymentKind::Dia, 15, FlyEffectType::DiaFly, [](Balances& b) { b.gem += 15; }},
      {"dollars", PaymentKind::Dollar, 2.5, FlyEffectType::DollarFly, [](Balances& b) { b.dollar += 2.5f; }},
      {"gift card", PaymentKind::Amazon, 0.8, FlyEffectType::AmazonFly, [](Balances& b) { b.giftCard += 0.8f; }},
      {"star", PaymentKind::Star, 1, FlyEffectType::StarFly, [](Balances& b) { b.star += 1; }},
      {"tickets", PaymentKind::Ticket, 3, FlyEffectType::TicketFly, [](Balances& b) { b.ticket += 3; }},
      {"prize fragments", PaymentKind::EntityFragment, 0.5, FlyEffectType::EntityFragFly,
       [](Balances& b) { b.prize += 0.5f; }},
  };
  PaymentLedger& ledger = MyUserData::Instance().Ledger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Balances before = Now();
    Balances after = before;
    c.pays(after);
    // Decide records the payment and returns its id, never 0 on success. The prize kind is handed
    // over in all cases, but the expected change uses it for prize fragments alone.
    const int32_t id = ledger.Decide(c.kind, c.amount, "test", PaymentTarget{kPrize, ""});
    ASSERT_NE(id, 0);
    int arrived = 0;
    FlyRewards::FlyPayment(id, Start(), true, [&arrived] { ++arrived; });
    ASSERT_NE(Flying(c.flies), nullptr) << "its kind's icons fly";
    // The payment must stay listed until the landing; an entry dropped at take-off would be lost
    // if the flight never ended.
    ASSERT_EQ(ledger.Pending().size(), 1u);
    EXPECT_EQ(ledger.Pending()[0].id, id) << "pending while in the air";
    LandAll(before);
    EXPECT_EQ(Now(), after);
    EXPECT_TRUE(ledger.Pending().empty());
    EXPECT_EQ(arrived, 1);
    // The landing has settled this id, so settling it by hand returns false and pays nothing. This
    // keeps a payment from being booked twice.
    EXPECT_FALSE(ledger.Settle(id)) << "settled once";
    FlyRewards::FlyPayment(id, Start(), true);
    EXPECT_FALSE(AnyInFlight()) << "a settled id flies nothing";
    EXPECT_EQ(Now(), after);
  }
}

TEST_F(FlyRewardsTest, EveryOlderFlyCallDecidesItsRewardBeforeTheIconsStart) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  PaymentLedger& ledger = MyUserData::Instance().Ledger();
  for (const Reward& r : Rewards()) {
    // Trying the payment on a copy shows whether this reward changes a balance at all.
    Balances paid = Now();
    r.pays(paid);
    if (paid == Now()) continue;  // the star and the skin fragment icons pay nothing themselves
    SCOPED_TRACE(r.name);
    const Balances before = Now();
    r.fly();
    ASSERT_TRUE(AnyInFlight());
    // The test does not call Decide itself, so this one entry has to come from the fly call.
    EXPECT_EQ(ledger.Pending().size(), 1u) << "the reward is in the ledger while its icons fly";
    LandAll(before);
    EXPECT_TRUE(ledger.Pending().empty());
    EXPECT_EQ(Now(), paid);
  }
}

// A flight that never lands (its layer gone, as when the game ends) leaves the payment pending;
// the next start settles it, once.
TEST_F(FlyRewardsTest, AFlightThatNeverLandsLeavesItsPaymentForTheNextStart) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  PaymentLedger& ledger = MyUserData::Instance().Ledger();
  const int coins = Data().CoinNum.Value();
  // Decides and flies in one call and returns the id, so no caller has to keep the two steps in
  // order itself.
  const int32_t id = FlyRewards::DecideAndFly(PaymentKind::Coin, 70, "test", Start(), true);
  ASSERT_NE(id, 0);
  ASSERT_TRUE(AnyInFlight());
  Run(0.3f);
  // Destroying the pool's object takes the flying burst along, so no icon is left to land and
  // settle the payment.
  scene.Destroy(&UIFlyEffectPool::Instance()->GetObject());
  // Longer than the flight would have taken, so a booking that came after all would show in the
  // next check.
  Run(3.0f);
  EXPECT_EQ(Data().CoinNum.Value(), coins);
  ASSERT_EQ(ledger.Pending().size(), 1u);
  // Settles whatever is pending and returns those payments, so the caller can show them. A second
  // call finds nothing and leaves the coins at 70 more.
  const std::vector<Payment> settled = ledger.SettleAll();
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].amount, 70.0);
  EXPECT_EQ(Data().CoinNum.Value(), coins + 70);
  EXPECT_TRUE(ledger.SettleAll().empty());
  EXPECT_EQ(Data().CoinNum.Value(), coins + 70);
}

// What start-up settled floats up as "+N" over the main screen's counters when it opens, once.
TEST_F(FlyRewardsTest, PaymentsSettledAtStartShowTheirPlusNOnTheCountersWhenTheMainScreenOpens) {
  auto payment = [](PaymentKind kind, double amount) {
    Payment p;
    p.kind = kind;
    p.amount = amount;
    return p;
  };
  // The kept payments are static and outlive a test, so leftovers are cleared before the new ones
  // go in.
  StartPayments::Clear();
  // Must come before the main screen opens, as the opening is what shows the payments. The two
  // coin payments belong to one counter and are added up: 50 + 25 gives "+75".
  StartPayments::Keep({payment(PaymentKind::Coin, 50), payment(PaymentKind::Coin, 25),
                       payment(PaymentKind::Dollar, 2.5), payment(PaymentKind::Star, 1)});
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // Reads the first label of each text, as the second is its shadow with the same words. A missing
  // counter gives an empty list.
  auto texts = [](engine::SceneObject* spot) {
    std::vector<std::string> out;
    std::vector<UImainFlyText*> labels;
    if (spot) spot->GetComponentsInChildren(labels, true);
    for (UImainFlyText* l : labels)
      if (!l->text.empty() && l->text[0]) out.push_back(l->text[0]->GetText());
    return out;
  };
  EXPECT_EQ(texts(main->coin.Get()), std::vector<std::string>{"+75"}) << "one text, the sum of the counter's payments";
  EXPECT_EQ(texts(main->dollar.Get()), std::vector<std::string>{"+2.5"});
  EXPECT_TRUE(texts(main->dia.Get()).empty());
  // Opening the screen uses the kept payments up, so opening it again would not show them a second
  // time.
  EXPECT_TRUE(StartPayments::Kept().empty());
  // Three seconds cover the rise, the hold and the fade, after which the text has removed itself
  // from the counter.
  Run(3.0f);
  EXPECT_TRUE(texts(main->coin.Get()).empty()) << "the text floats away";
}
