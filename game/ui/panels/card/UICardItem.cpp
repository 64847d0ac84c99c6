/*
 * Deals, flips and pays a single card. SetData chooses the reward face, CloseAnim covers it, and
 * the panel clears IsClick once the shuffle ends. A tap then runs from OnCardClick through the ad
 * hub to OnADWatched, which stores the ad count and the payment in one transaction; OpenAnim
 * reveals the face and its end calls Pay. IsClick, m_adPending and m_payment carry the state
 * between those steps, and the callbacks hold weak references because the card may be gone when
 * they run.
 */
#include "game/ui/panels/card/UICardItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/ads/InsertADPacing.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/services/CommonTool.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/card/UICardPanel.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

namespace {
// A missing child gives an empty reference instead of failing, so the code that uses these fields
// tests Get() first.
template <class T>
engine::WeakRef<T> Child(engine::SceneObject& root, std::string_view path) {
  engine::SceneObject* o = root.Find(path);
  return o ? engine::WeakRef<T>(o->GetComponent<T>()) : engine::WeakRef<T>();
}
engine::WeakRef<engine::SceneObject> ChildObj(engine::SceneObject& root, std::string_view path) {
  return engine::WeakRef<engine::SceneObject>(root.Find(path));
}

// The shared skin draw (the play controller's, as the sign-in and the exchange use).
std::optional<UICardItem::SkinOffer> DrawSkin(engine::Random& random) {
  const SkinNeedData* skin = DiceCtrlCenter::GetSkinAwardData(random);
  if (!skin) return std::nullopt;
  return UICardItem::SkinOffer{skin->AwardType.Value(), skin->AwardName.Value(), skin->Index.Value()};
}

void Show(const engine::WeakRef<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* x = o.Get()) x->SetActive(on);
}
void Write(const engine::WeakRef<engine::ui::Text>& t, const std::string& text) {
  if (engine::ui::Text* x = t.Get()) x->SetText(text);
}
}  // namespace

void UICardItem::Awake() {
  engine::SceneObject& self = GetObject();
  ADBtn = self.GetComponent<ScaleButton>();
  BG = self.GetComponent<engine::ui::Image>();
  AwardParent = ChildObj(self, "AwardParent");
  CoinObj = ChildObj(self, "AwardParent/CoinObj");
  DiaObj = ChildObj(self, "AwardParent/DiaObj");
  SkinObj = ChildObj(self, "AwardParent/SkinObj");
  StarObj = ChildObj(self, "AwardParent/StarObj");
  DollorObj = ChildObj(self, "AwardParent/DollorObj");
  CoinText = Child<engine::ui::Text>(self, "AwardParent/CoinObj/CoinText");
  DiaText = Child<engine::ui::Text>(self, "AwardParent/DiaObj/DiaText");
  StarText = Child<engine::ui::Text>(self, "AwardParent/StarObj/StarText");
  SkinText = Child<engine::ui::Text>(self, "AwardParent/SkinObj/SkinText");
  DollarText = Child<engine::ui::Text>(self, "AwardParent/DollorObj/DollarText");
  skinImg = Child<engine::ui::Image>(self, "AwardParent/SkinObj/skinImg");
  levelImg = Child<engine::ui::Image>(self, "AwardParent/SkinObj/levelImg");
  effect = ChildObj(self, "effect");
  uIShiny = ChildObj(self, "Shine");
  playBadge = ChildObj(self, "PlayBadge");
  if (!playBadge) {
    // A face-down card wears a small play badge in its corner: a tap plays an ad.
    engine::SceneObject* badge = GetScene().CreateObject("PlayBadge", &self);
    badge->SetLayer(self.GetLayer());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(*badge);
    // Anchor and pivot share one corner of the card, and the offset moves the badge 14 units
    // inward on both axes.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({1.0f, 0.0f});
    rect.SetAnchoredPosition({-14.0f, 14.0f});
    rect.SetSizeDelta({64.0f, 64.0f});
    auto* image = badge->AddComponent<engine::ui::Image>();
    image->SetSprite("Icons", "PlayBadge");
    // The badge must not catch the tap meant for the card's own button.
    image->SetRaycastTarget(false);
    badge->SetActive(false);
    playBadge = badge;
  }
}

void UICardItem::Start() {
  engine::WeakRef<UICardItem> self(this);
  if (ScaleButton* b = ADBtn.Get())
    b->onClick.AddListener([self] {
      if (UICardItem* c = self.Get()) c->OnCardClick();
    });
}

void UICardItem::ShowFace(const Face& face) {
  if (engine::ui::Image* bg = BG.Get()) {
    bg->SetSprite(face.atlas, face.sprite);
    bg->SetType(face.sliced ? engine::ui::Image::Type::Sliced : engine::ui::Image::Type::Simple);
    bg->SetColor(face.color);
  }
}

// Clears what an earlier deal left behind (glow, skin offer, grade, reward groups) before picking
// the new face, so the same card can be dealt again. It leaves IsClick alone; the panel sets that.
void UICardItem::SetData(UICardPanel* panel, const std::optional<CardData>& data) {
  uiParent = panel;
  Show(effect, false);
  cardData = data;
  skinData.reset();
  m_grade.clear();
  for (auto* group : {&CoinObj, &DiaObj, &SkinObj, &StarObj, &DollorObj}) Show(*group, false);
  Show(AwardParent, true);
  Show(playBadge, false);
  // The amounts read as quantities beside their icon ("300"), not as multipliers.
  if (cardData && cardData->CardType == 2) {
    // The skin is drawn once, at the deal, and kept, so the face shown now and the fragments paid
    // later name the same skin.
    skinData = DrawSkin(GetScene().GetRandom());
    if (!skinData) {
      CM_LOG_WARN("UI", "no skin set to offer on a skin card; it becomes a star card");
      // Dropping the data sends the card down the star path both here and in DecidePayment.
      cardData.reset();
    }
  }
  if (!cardData) {
    Write(StarText, LogicMgr::ToNumber(1));
    // boardS outlives the deal: CloseAnim covers the card with blackBG, and OpenAnim puts this
    // face back.
    boardS = boardSprites[2];
    Show(StarObj, true);
  } else {
    switch (cardData->CardType) {
      case 0:
        Write(CoinText, LogicMgr::ToNumber(cardData->Count, true, false, 1));
        boardS = boardSprites[0];
        Show(CoinObj, true);
        break;
      case 1:
        Write(DiaText, LogicMgr::ToNumber(cardData->Count, true, false, 1));
        boardS = boardSprites[1];
        Show(DiaObj, true);
        break;
      case 2: {
        Write(SkinText, LogicMgr::ToNumber(cardData->Count, true, true, 1));
        boardS = boardSprites[2];
        const SkinData* skin =
            GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetSkinData(skinData->AwardType, skinData->AwardName) : nullptr;
        // The grade replaces the face chosen above. A skin that is not found, or has another
        // level, keeps that face and leaves m_grade empty, so no level picture is set.
        const std::string level = skin ? skin->Level : "";
        if (level == "B") {
          m_grade = "Level_B";
          boardS = boardSprites[0];
        } else if (level == "A") {
          m_grade = "Level_A";
          boardS = boardSprites[1];
        } else if (level == "S") {
          m_grade = "Level_S";
          boardS = boardSprites[2];
          Show(effect, true);
        }
        const ConstData* cd = GameConfigMgr::constData.get();
        if (engine::ui::Image* img = levelImg.Get(); img && !m_grade.empty() && cd) img->SetSprite(cd->SkinLevelAtlas, m_grade);
        if (engine::ui::Image* img = skinImg.Get(); img && cd)
          img->SetSprite(cd->SkinAtlas, AwardTypes::SkinSprite(skinData->AwardType, skinData->Index));
        Show(SkinObj, true);
        break;
      }
      case 4:
        Write(DollarText, LogicMgr::ToNumber(cardData->Count, false, false, 1));
        boardS = boardSprites[2];
        Show(DollorObj, true);
        CM_LOG_DEBUG("UI", "DollarText:%g", static_cast<double>(cardData->Count));
        break;
      default:
        break;  // a star-count card shows no group
    }
  }
  ShowFace(boardS);
}

void UICardItem::RotateY(float degrees, float duration, std::function<void()> done) {
  engine::Tween t = engine::Tweens::RotateLocalEuler(&GetObject(), {0.0f, degrees, 0.0f}, duration).SetEase(engine::Ease::Linear);
  if (done) t.OnComplete(std::move(done));
}

// Two yoyo loops of 0.2 s grow the card to 1.05 and bring it back, 0.4 s in all, which is as long
// as the two halves of CloseAnim.
void UICardItem::Pulse() {
  engine::Tweens::Scale(&GetObject(), 1.05f, 0.2f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
}

void UICardItem::CloseAnim() {
  engine::WeakRef<UICardItem> self(this);
  // The picture changes at 90 degrees, when the card is edge-on and the swap cannot be seen. The
  // second half turns back to 0 instead of on to 180, so the new face is not mirrored.
  RotateY(90.0f, 0.2f, [self] {
    UICardItem* c = self.Get();
    if (!c) return;
    Show(c->effect, false);
    Show(c->AwardParent, false);
    Show(c->playBadge, true);
    c->ShowFace(c->blackBG);
    c->RotateY(0.0f, 0.2f, nullptr);
  });
  Pulse();
}

void UICardItem::OpenAnim(std::function<void()> done) {
  engine::WeakRef<UICardItem> self(this);
  // done travels on to the second turn, so it runs after 0.3 + 0.2 s, with the card fully open,
  // and not at the halfway swap.
  RotateY(90.0f, 0.3f, [self, done] {
    UICardItem* c = self.Get();
    if (!c) return;
    if (c->m_grade == "Level_S") Show(c->effect, true);
    Show(c->AwardParent, true);
    Show(c->playBadge, false);
    c->ShowFace(c->boardS);
    c->RotateY(0.0f, 0.2f, done);
  });
  Pulse();
}

void UICardItem::PlayShine() {
  engine::SceneObject* shine = uIShiny.Get();
  if (!shine) return;
  shine->SetActive(true);
  // The shine may be destroyed within the second; the weak reference then turns the late call into
  // a no-op.
  engine::WeakRef<engine::SceneObject> ref(shine);
  engine::Tweens::DelayedCall(1.0f, [ref] { Show(ref, false); }, shine);
}

void UICardItem::OnCardClick() {
  // Sent before the checks below, so taps that cannot turn the card are reported too.
  UIChancePanelBase::Send(UIChancePanelBase::Pick("ad_old_PickCard_click", "ad_new_PickCard_click"));
  UICardPanel* panel = uiParent.Get();
  // Only between the shuffle and the last pick, once per card, one ad at a time.
  if (IsClick || m_adPending || !panel || !panel->CanPick()) return;
  ADMgr* hub = ADMgr::Instance();
  if (!hub) {
    if (UIMgr* mgr = UIMgr::Ins()) mgr->ShowSimpleMsg(kNoAdText);
    return;
  }
  // Without an ad ready the provider says so and nothing answers: the card stays turnable.
  const bool ready = hub->ADIsReady(static_cast<int>(ADHandle::PLAY_REWARD));
  // Set before the hub is called: if a callback ran inside PlayAwardAD, setting the flag
  // afterwards would undo its reset and leave the card stuck.
  m_adPending = true;
  engine::WeakRef<UICardItem> self(this);
  auto request = std::make_shared<ADStruct>();
  request->aDHandle = ADHandle::PLAY_REWARD;
  request->adInfo = kAdInfo;
  request->successShow = [] { UIChancePanelBase::Send("ad_PickCard_success"); };
  request->failback = [self] {
    if (UICardItem* c = self.Get()) c->m_adPending = false;
    if (UIMgr* mgr = UIMgr::Ins()) mgr->ShowSimpleMsg(kNoAdText);
  };
  request->successCallback = [self] {
    if (UICardItem* c = self.Get()) c->OnADWatched();
  };
  // A skipped ad closes without its reward: the card can be tapped again.
  request->hiddenCallback = [self] {
    if (UICardItem* c = self.Get()) c->m_adPending = false;
  };
  hub->PlayAwardAD(request);
  // Uses the readiness read before the call, because playing the ad may change the answer.
  if (!ready) m_adPending = false;
}

void UICardItem::OnADWatched() {
  if (!m_adPending) return;  // one reward per tap
  m_adPending = false;
  // Locks the card before the flip starts, so it cannot be tapped a second time while it opens.
  IsClick = true;
  {
    // The ad watched and what the card pays are stored together, or neither.
    StoreTransaction scope;
    if (DiceCtrlCenter* center = UIChancePanelBase::Center()) {
      // The allowance stops at 0 even if it was already used up when the reward arrived.
      center->SetADNumber(std::max(0, center->GetADNumber() - 1));
      center->Pacing().ResetInsertAD();
    }
    // Decided here and not at the end of the flip, so that the payment falls inside the
    // transaction; the id waits in m_payment for Pay.
    m_payment = DecidePayment();
  }
  UICardPanel* panel = uiParent.Get();
  // The pacing was just reset, so whether closing the panel leads to an interstitial is worked out
  // again.
  if (panel) panel->LoadInsertAD();
  UIChancePanelBase::Send("ad_PickCard_complete");
  // Comes after IsClick and m_adPending are updated, because on the last pick the panel goes
  // through the cards and skips those still waiting for an ad.
  if (panel) panel->ReduceAward();
  UIBase::PlayEffect(kFlipSound);
  engine::WeakRef<UICardItem> self(this);
  OpenAnim([self] {
    if (UICardItem* c = self.Get()) c->Pay();
  });
}

// Turns the card into one ledger payment and returns its id, or 0 when the amount is not positive.
// Whatever is not coins, gems, dollars or a skin with an offer falls through to a star. Pay
// repeats these type tests to tell stars from the rest, so a new card type has to be added in both
// places.
int32_t UICardItem::DecidePayment() {
  MyUserData& user = MyUserData::Instance();
  PaymentLedger& ledger = user.Ledger();
  if (cardData && (cardData->CardType == 0 || cardData->CardType == 1)) {
    // Coins and gems are paid in whole units: 12.7 pays 12 and 0.6 pays nothing. Dollars and skin
    // fragments keep their fraction.
    const double whole = std::trunc(static_cast<double>(cardData->Count));
    if (whole <= 0.0) return 0;
    return ledger.Decide(cardData->CardType == 0 ? PaymentKind::Coin : PaymentKind::Dia, whole, "card pick");
  }
  if (cardData && cardData->CardType == 4) {
    return cardData->Count > 0.0f ? ledger.Decide(PaymentKind::Dollar, cardData->Count, "card pick") : 0;
  }
  if (cardData && cardData->CardType == 2 && skinData) {
    if (cardData->Count <= 0.0f) return 0;
    return ledger.Decide(PaymentKind::SkinFragment, cardData->Count, "card pick",
                         PaymentTarget{skinData->AwardType, skinData->AwardName});
  }
  // A star card (no data) and a star-count card (type 3): one star, counted for the card pick.
  StoreTransaction scope;
  // The count and the ledger entry change within one scope, so the total reported later cannot
  // drift from the stars decided.
  user.playerData->CardStarNum = user.playerData->CardStarNum.Value() + 1;
  return ledger.Decide(PaymentKind::Star, 1, "card pick");
}

void UICardItem::Pay() {
  const glm::vec3 pos = UIChancePanelBase::PosOf(&GetObject());
  MyUserData& user = MyUserData::Instance();
  // Normally OnADWatched has already decided. A 0 here means nothing was decided or the card is
  // worth nothing; in the second case asking again gives 0 again.
  if (m_payment == 0) m_payment = DecidePayment();
  const int32_t id = m_payment;
  m_payment = 0;
  const bool star = !(cardData && (cardData->CardType == 0 || cardData->CardType == 1 || cardData->CardType == 4 ||
                                   (cardData->CardType == 2 && skinData)));
  if (!star) {
    // Coins, gems, dollars and skin fragments arrive with their icons.
    if (id != 0) FlyRewards::FlyPayment(id, pos, true);
    return;
  }
  // The star and its two reports: who got it, then how many the card pick has given.
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent("star_cardgain_people", CommonTool::GetMachineID());
  // Only a card without data flies a star icon; a star-count card has data, so its payment is
  // settled on the spot.
  if (!cardData && id != 0) {
    FlyRewards::FlyPayment(id, pos, true);
  } else {
    user.Ledger().Settle(id);
  }
  // The count was raised in DecidePayment, so this total includes the star just given.
  if (ICMgr* ic = ICMgr::Instance())
    ic->SendEvent("star_cardgain_people", std::to_string(user.playerData->CardStarNum.Value()));
}
