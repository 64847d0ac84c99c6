/*
 * Shows one prize in a drifting bubble and reports to the parent panel when its ad has paid.
 * SetData fills or empties the slot, Start wires the ad button, and StartDrift runs the swing.
 * SetData and Start may come in either order: whichever is second starts the drift, with m_wired
 * telling them apart.
 */
#include "game/ui/panels/prize/UIBubbleItem.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADMgr.h"
#include "game/ads/AdPlacements.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/prize/UIEntityReddemPanel.h"

namespace {
void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

void LoadAd(const std::string& code) {
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_REWARD;
    request->adInfo = code;
    hub->LoadAwardAD(request);
  }
}
}  // namespace

void UIBubbleItem::Awake() {
  if (engine::SceneObject* o = GetObject().Find("EntityImg")) EntityImg = o->GetComponent<engine::ui::Image>();
  ADBtn = GetObject().GetComponent<ScaleButton>();
}

void UIBubbleItem::Start() {
  // Guards against a second run, which would add the reward listener twice and pay twice for one
  // ad.
  if (m_wired) return;
  m_wired = true;
  ScaleButton* b = ADBtn.Get();
  if (!b) return;
  if (b->ADInfo.empty()) b->ADInfo = AdPlacements::kPrizeBubble;
  LoadAd(b->ADInfo);
  engine::WeakRef<UIBubbleItem> self(this);
  b->SuccessShowBack = [] { Send("ad_GiftBubble_success"); };
  b->AnalysisCallBack = [self] {
    Send(ICPlayerGroup::Pick("ad_old_GiftBubble_click", "ad_new_GiftBubble_click"));
    if (UIBubbleItem* item = self.Get()) item->ClickBtnAudio();
  };
  b->onClick.AddListener([self] {
    if (UIBubbleItem* item = self.Get()) item->OnAdReward();
  });
  if (Type >= 0) StartDrift();
}

// The drift loops without end, so it has to be stopped by hand here and in Close.
void UIBubbleItem::OnDestroy() { tweener.Kill(); }

void UIBubbleItem::ClickBtnAudio() {
  if (UIEntityReddemPanel* p = uiParent.Get()) p->ClickBtnAudio();
}

void UIBubbleItem::SetData(UIEntityReddemPanel* parent, int type, int slot) {
  uiParent = parent;
  // Stored before the early return, so an emptied bubble has a negative Type and OnAdReward turns
  // it away.
  Type = type;
  if (type < 0) {
    Close();
    return;
  }
  index = slot;
  GetObject().SetActive(true);
  if (engine::ui::Image* img = EntityImg.Get()) img->SetSprite(PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(type));
  Send(ICPlayerGroup::Pick("ad_old_GiftBubble_show", "ad_new_GiftBubble_show"));
  if (m_wired) StartDrift();
}

void UIBubbleItem::Close() {
  tweener.Kill();
  GetObject().SetActive(false);
}

void UIBubbleItem::StartDrift() {
  auto* rect = engine::ui::RectTransform::Find(GetObject());
  // A bubble refilled while drifting keeps its running swing instead of jumping back to the start.
  if (!rect || tweener.IsActive()) return;
  // The rest height is read only once. After a Close the bubble stands wherever the swing stopped,
  // and taking that as the new rest would shift it a little each time.
  if (!m_hasRest) {
    m_restY = rect->GetAnchoredPosition().y;
    m_hasRest = true;
  }
  // Each bubble starts its swing at its own phase so they never bob in step.
  const float phase = static_cast<float>(index % 3) / 3.0f;
  const float rest = m_restY;
  const float height = OffsetY;
  engine::WeakRef<engine::ui::RectTransform> ref(rect);
  tweener = engine::Tweens::To<float>([] { return 0.0f; },
                                      [ref, rest, height, phase](float k) {
                                        engine::ui::RectTransform* r = ref.Get();
                                        if (!r) return;
                                        // Past 1 the value is folded back, so the motion turns
                                        // round smoothly and stays in 0..1. With slot 2 the phase
                                        // is 2/3: at k = 0.5 the sum 1.167 folds to 0.833, which
                                        // puts the bubble 18 * 0.667 = 12 units above rest on the
                                        // anchored axis.
                                        const float t = k + phase > 1.0f ? 2.0f - (k + phase) : k + phase;
                                        r->SetAnchoredPosition({r->GetAnchoredPosition().x, rest + height * (2.0f * t - 1.0f)});
                                      },
                                      1.0f, kDriftTime, &GetObject())
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIBubbleItem::OnAdReward() {
  Send("ad_GiftBubble_complete");
  UIEntityReddemPanel* panel = uiParent.Get();
  if (!panel || Type < 0) return;
  panel->BubblePaid(*this);
  // The ad just watched is used up, so the next one is requested straight away.
  if (ScaleButton* b = ADBtn.Get()) LoadAd(b->ADInfo);
}
