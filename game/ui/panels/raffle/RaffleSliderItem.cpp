/*
 * Shows one draw as a card and moves it through the carousel's slots 0 to 4, where 2 is the
 * enlarged middle and both ends are scaled to nothing. SetIndex places it; during a drag SetPos
 * adds up the offsets and blends position and scale, and EndDrag turns the result into a slot
 * change and tweens to rest. The arrows set the flag a long drag would and also go through
 * EndDrag. The views step together from different slots, so one of them wraps per step and moves
 * the slider's indexes once.
 */
#include "game/ui/panels/raffle/RaffleSliderItem.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/OpenUrl.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/records/LuckyDrawPoolData.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/raffle/RaffleDraws.h"
#include "game/ui/panels/raffle/RaffleSlider.h"
#include "game/ui/panels/raffle/RaffleSprites.h"

namespace {
engine::ui::Text* TextAt(engine::SceneObject& o, std::string_view path) {
  engine::SceneObject* c = o.Find(path);
  return c ? c->GetComponent<engine::ui::Text>() : nullptr;
}
engine::ui::Image* ImageAt(engine::SceneObject& o, std::string_view path) {
  engine::SceneObject* c = path.empty() ? &o : o.Find(path);
  return c ? c->GetComponent<engine::ui::Image>() : nullptr;
}
}  // namespace

void RaffleSliderItem::Awake() {
  engine::SceneObject& o = GetObject();
  RectTrans = engine::ui::RectTransform::Find(o);
  AwardImg = ImageAt(o, "AwardImg");
  Bg = ImageAt(o, "");
  AwardName = TextAt(o, "AwardName");
  AwardCount = TextAt(o, "AwardCount");
  DrawName = TextAt(o, "DrawName");
  Imglight = o.Find("Light");
  if (engine::SceneObject* b = o.Find("UrlBtn")) UrlBtn = b->GetComponent<ScaleButton>();
}

void RaffleSliderItem::Start() {
  engine::WeakRef<RaffleSliderItem> self(this);
  if (ScaleButton* b = UrlBtn.Get())
    b->onClick.AddListener([self] {
      if (RaffleSliderItem* item = self.Get()) item->OpenLink();
    });
}

void RaffleSliderItem::OpenLink() {
  if (Data) OpenPrizeLink(Data->AwardType.Value());
}

void RaffleSliderItem::OpenPrizeLink(int awardType) {
  if (!GameConfigMgr::BaseConfig) return;
  const BaseConfig& base = *GameConfigMgr::BaseConfig;
  const std::string language = MyUserData::Instance().playerData->Language.Value();
  // Region 0 goes with the third supported language; another language, or a list of fewer than
  // three, uses 1.
  const int region = base.SuportLanguafes.size() > 2 && language == base.SuportLanguafes[2].Language ? 0 : 1;
  std::string link = base.GetRealEntityLink(region, awardType);
  // Backslashes in the configured link stand for ampersands, so a=1\b=2 becomes a=1&b=2.
  std::replace(link.begin(), link.end(), '\\', '&');
  if (link.empty() || engine::OpenUrl(link) != engine::OpenUrlResult::Opened)
    CM_LOG_WARN("Raffle", "no page opened for prize type %d", awardType);
}

// Takes effect at once, without a tween. The slot indexes the positions and must be 0 to 4.
void RaffleSliderItem::SetIndex(RaffleSlider* slider, int slot, const std::array<glm::vec2, 5>& positions, float span,
                                float scale) {
  raffleSlider = slider;
  indexPos = positions;
  itemSpan = span;
  cnterScale = scale;
  index = slot;
  Place(indexPos[static_cast<size_t>(slot)], SlotScale(slot));
  SetLook(slot == 2);
  SetOrder();
}

float RaffleSliderItem::SlotScale(int slot) const {
  if (slot == 0 || slot == 4) return 0.0f;
  return slot == 2 ? cnterScale : 1.0f;
}

void RaffleSliderItem::Place(glm::vec2 pos, float scale) {
  if (engine::ui::RectTransform* r = RectTrans.Get()) r->SetAnchoredPosition(pos);
  GetObject().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void RaffleSliderItem::SetLook(bool centre) {
  if (engine::ui::Image* bg = Bg.Get()) {
    // The centre card white with the raffle's purple light; the sides a quieter lavender.
    bg->SetColor(centre ? engine::Color::Hex(0xFFFFFF) : engine::Color::Hex(0xE3D3EE));
    bg->SetGradient(centre ? engine::Color::Hex(0xF3E9FA) : engine::Color::Hex(0xC9B1DD));
  }
  if (engine::SceneObject* light = Imglight.Get()) light->SetActive(centre);
}

void RaffleSliderItem::SetOrder() {
  // Drawn back to front: the hidden ends, then the sides, the centre last (on top).
  static constexpr int kOrder[5] = {0, 2, 4, 3, 1};
  GetObject().SetSiblingIndex(kOrder[std::clamp(index, 0, 4)]);
}

void RaffleSliderItem::SetIndexValue(int value) {
  RaffleSlider* s = raffleSlider;
  if (!s) return;
  if (value < 0) {
    // Left past the end: back at the right end with the draw that comes in next.
    Place(indexPos[4], 0.0f);
    // The max index already names the draw to come in, so it is read before both indexes step:
    // with four draws and indexes 0 and 1, draw 1 enters and they become 1 and 2.
    SetData(s->GetData(true));
    s->SetMaxIndex(s->maxIndex() + 1);
    s->SetMinIndex(s->minIndex() + 1);
    value = 4;
  } else if (value > 4) {
    // Here the indexes step back first, because the min index names the draw slot 0 has shown so
    // far and the one before it is wanted: with four draws 0 becomes 3, and draw 3 enters.
    s->SetMinIndex(s->minIndex() - 1);
    s->SetMaxIndex(s->maxIndex() - 1);
    Place(indexPos[0], 0.0f);
    SetData(s->GetData(false));
    index = 0;
    SetLook(false);
    SetOrder();
    return;
  }
  index = value;
  SetLook(index == 2);
  SetOrder();
}

void RaffleSliderItem::SetData(LuckyDrawPoolData* data) {
  Data = data;
  RefreshData();
}

void RaffleSliderItem::RefreshData() {
  if (!Data) return;
  const int type = Data->AwardType.Value();
  // An empty name shows nothing (an empty key would leave the laid-out text).
  LanguageText::Show(AwardName.Get(), [key = Data->Name.Value()] {
    return key.empty() ? std::string() : LanguageManager::GetStr(key);
  });
  if (engine::ui::Text* t = AwardCount.Get()) t->SetText("x" + std::to_string(Data->AwardCount.Value()));
  LanguageText::Show(DrawName.Get(), RaffleDraws::NameKey(Data->Type.Value()));
  if (engine::ui::Image* img = AwardImg.Get()) img->SetSprite(RaffleSprites::kAtlas, RaffleSprites::AwardSprite(type));
  // Types 0 and 1 are the coins and dollars that RaffleDraws::Settle pays through the ledger; the
  // link button appears for higher types.
  if (ScaleButton* b = UrlBtn.Get()) b->GetObject().SetActive(type > 1);
}

void RaffleSliderItem::SetPos(float offset) {
  startOffset += offset;
  float a = startOffset;
  const float s = itemSpan, c = cnterScale;
  // A full span changes the slot during the drag and starts again from 0, dropping the rest: with
  // a span of 330, 300 plus 50 steps once and loses 20. Offset 0 then runs through the lower
  // branch, which puts the view exactly at rest.
  if (a >= s) {
    SetIndexValue(index + 1);
    startOffset = 0.0f;
    a = 0.0f;
  } else if (a <= -s) {
    startOffset = 0.0f;
    SetIndexValue(index - 1);
    a = 0.0f;
  }
  auto scaleTo = [this](float k) { GetObject().GetTransform().SetLocalScale(glm::vec3(k, k, 1.0f)); };
  auto posTo = [this](glm::vec2 p) {
    if (engine::ui::RectTransform* r = RectTrans.Get()) r->SetAnchoredPosition(p);
  };
  if (a > 0.0f) {
    // Worked out anew on each call, so dragging back below the snap share cancels the step.
    isAdd = a >= kSnapShare * s;
    isReduce = false;
    // Slots 0 and 1 share a position, as do 3 and 4, so a view entering or leaving at an end just
    // changes scale. At 165 of 330 with a centre scale of 1.2, the views in slots 1 and 2 both
    // reach 1.1.
    switch (index) {
      case 0:
        scaleTo(a / s);
        break;
      case 1:
        posTo(indexPos[1] + glm::vec2(a, 0.0f));
        scaleTo(1.0f + (c - 1.0f) * a / s);
        break;
      case 2:
        posTo(indexPos[2] + glm::vec2(a, 0.0f));
        scaleTo(c - (c - 1.0f) * a / s);
        break;
      case 3:
        scaleTo(1.0f - a / s);
        break;
      default:
        break;
    }
    return;
  }
  isReduce = a <= -kSnapShare * s;
  isAdd = false;
  const float b = std::fabs(a);
  switch (index) {
    case 1:
      posTo(indexPos[1]);
      scaleTo(1.0f - b / s);
      break;
    case 2:
      posTo(indexPos[2] - glm::vec2(b, 0.0f));
      scaleTo(c - b * (c - 1.0f) / s);
      break;
    case 3:
      posTo(indexPos[3] - glm::vec2(b, 0.0f));
      scaleTo(1.0f + b * (c - 1.0f) / s);
      break;
    case 4:
      scaleTo(b / s);
      break;
    default:
      posTo(indexPos[0]);
      scaleTo(0.0f);
      break;
  }
}

// The slot changes first, so that the tweens aim at the new one. Clearing the flags and the offset
// keeps the next release from stepping again.
void RaffleSliderItem::EndDrag() {
  if (isAdd) SetIndexValue(index + 1);
  if (isReduce) SetIndexValue(index - 1);
  isAdd = isReduce = false;
  startOffset = 0.0f;
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) return;
  // The old tweens go before new ones start, or two would write the same position and scale.
  moveT.Kill();
  engine::Tweens::KillTarget(&GetObject());
  moveT = engine::ui::UiTweens::AnchorPos(r, indexPos[static_cast<size_t>(index)], kMoveTime);
  engine::Tweens::Scale(&GetObject(), glm::vec3(SlotScale(index), SlotScale(index), 1.0f), kMoveTime);
}

// Ends both tweens that EndDrag starts, so they can't overwrite what a new drag or SetIndex sets.
void RaffleSliderItem::FinishMove() {
  if (moveT.IsActive()) moveT.Kill(true);
  engine::Tweens::KillTarget(&GetObject(), true);
}

// The flag makes EndDrag go one slot up, wrapping from 4 to 0; a call while the view still snaps
// is ignored.
void RaffleSliderItem::RightMove() {
  if (Moving()) return;
  isAdd = true;
  EndDrag();
}

void RaffleSliderItem::LeftMove() {
  if (Moving()) return;
  isReduce = true;
  EndDrag();
}
