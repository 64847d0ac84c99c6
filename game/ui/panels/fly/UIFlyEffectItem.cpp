/*
 * Runs one burst of icons as a chain of tweens: UIFly resets the state and draws the count and
 * offsets, FirstStage spreads the icons, Fly2Target sends them off, Land handles each arrival and
 * Finish pays and parks the burst. The item and its icons are reused, so each start must undo what
 * the last burst left. Every tween callback carries the m_run value it was made under, and a
 * callback from an earlier burst is ignored.
 */
#include "game/ui/panels/fly/UIFlyEffectItem.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"

namespace {
constexpr const char* kFlyCoin = "Assets/Resources/Music/UI/FlyCoin.mp3";
constexpr const char* kDiamondFly = "Assets/Resources/Music/UI/DiamondFly_01.mp3";
constexpr const char* kFlyStar = "Assets/Resources/Music/UI/FlyStar_01.mp3";
}  // namespace

const char* UIFlyEffectItem::EachLandSound(FlyEffectType type) {
  switch (type) {
    case FlyEffectType::CoinFly:
    case FlyEffectType::SkinFragFly:
      return kFlyCoin;
    case FlyEffectType::DiaFly:
      return kDiamondFly;
    case FlyEffectType::StarFly:
    case FlyEffectType::DollarFly:
    case FlyEffectType::AmazonFly:
    case FlyEffectType::EntityFragFly:
      return kFlyStar;
    case FlyEffectType::TicketFly:
      return "";
  }
  return "";
}

const char* UIFlyEffectItem::LastLandSound(FlyEffectType type) {
  switch (type) {
    case FlyEffectType::CoinFly:
    case FlyEffectType::SkinFragFly:
      return kFlyCoin;
    case FlyEffectType::DiaFly:
      return kDiamondFly;
    case FlyEffectType::StarFly:
      return kFlyStar;
    // Dollar, Amazon and entity-fragment bursts end silently although their earlier icons do
    // sound; tickets are silent throughout.
    default:
      return "";
  }
}

void UIFlyEffectItem::Fly(const glm::vec3& pos, const glm::vec3& target, std::function<void()> action) {
  // Only the start is projected from the play field; the target is passed on as it is and must
  // already be a UI position.
  UIFly(FlyRewards::ScreenPointOf(pos), target, std::move(action));
}

void UIFlyEffectItem::UIFly(const glm::vec3& pos, const glm::vec3& target, std::function<void()> action) {
  // Raised before anything else, so tween callbacks still pending from the previous burst no
  // longer match.
  ++m_run;
  GetObject().SetActive(true);
  for (const auto& ref : Items)
    if (engine::SceneObject* icon = ref.Get()) {
      // Stops tweens left on reused icons, which would otherwise pull them away from their new
      // path.
      engine::Tweens::KillTarget(icon);
      icon->SetActive(false);
    }
  // The icons fly in the plane of the flying-icon layer. The start (a window's label) and the
  // counter sit on other layers, at other depths; only their places on the screen count, or the
  // depth between the layers would stretch every flight.
  float plane = pos.z;
  if (engine::SceneObject* parent = GetObject().GetParent()) {
    if (auto* rect = engine::ui::RectTransform::Find(*parent)) rect->Sync();
    plane = parent->GetTransform().GetPosition().z;
  }
  GetTransform().SetPosition(glm::vec3(pos.x, pos.y, plane));
  callBack = std::move(action);
  targetPos = glm::vec3(target.x, target.y, plane);
  engine::Random& random = GetScene().GetRandom();
  const float drawn = random.Range(CountRange.x, CountRange.y);
  // Rounds down, so a draw of 5.8 gives 5 icons; a draw of zero or less gives none.
  m_count = drawn > 0.0f ? static_cast<int>(std::floor(drawn)) : 0;
  m_landed = 0;
  firstPos.clear();
  // Offsets are local to the burst: with dis = 100 each icon ends its spread within 100 units of
  // the start on both axes.
  for (int i = 0; i < m_count; ++i) firstPos.emplace_back(random.Range(-dis, dis), random.Range(-dis, dis), 0.0f);
  m_running = true;
  if (m_count == 0) {
    // Nothing to show, but the reward was earned: pay now rather than lose it.
    Finish();
    return;
  }
  FirstStage();
}

engine::SceneObject* UIFlyEffectItem::MakeIcon() {
  engine::SceneObject* icon = GetScene().CreateObject("Icon", &GetObject());
  icon->SetLayer(GetObject().GetLayer());
  auto& rect = engine::ui::RectTransform::Ensure(*icon);
  rect.SetSizeDelta({prafab.size, prafab.size});
  auto* image = icon->AddComponent<engine::ui::Image>();
  image->SetSprite(prafab.atlas, prafab.sprite);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return icon;
}

void UIFlyEffectItem::FirstStage() {
  while (static_cast<int>(Items.size()) < m_count) Items.emplace_back(MakeIcon());
  engine::WeakRef<UIFlyEffectItem> self(this);
  const uint32_t run = m_run;
  // Items may hold more icons than this burst needs. If an earlier one used 8 and this one draws
  // 5, the icons at 5 to 7 stay hidden.
  for (int j = 0; j < m_count; ++j) {
    engine::SceneObject* icon = Items[static_cast<size_t>(j)].Get();
    // An icon destroyed in the meantime is rebuilt in the same slot, because Land finds icons by
    // index.
    if (!icon) {
      icon = MakeIcon();
      Items[static_cast<size_t>(j)] = icon;
    }
    icon->SetActive(true);
    // A reused icon still lies where it last stopped, so it is put back at the centre before it
    // spreads.
    icon->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    engine::Tween spread = engine::Tweens::MoveLocal(icon, firstPos[static_cast<size_t>(j)], kSpreadTime);
    // All spreads start together and last equally long, so the end of the last one stands for all.
    if (j == m_count - 1)
      spread.OnComplete([self, run] {
        UIFlyEffectItem* item = self.Get();
        if (item && item->m_run == run) item->Fly2Target();
      });
  }
}

void UIFlyEffectItem::Fly2Target() {
  engine::WeakRef<UIFlyEffectItem> self(this);
  const uint32_t run = m_run;
  for (int i = 0; i < m_count; ++i) {
    engine::SceneObject* icon = Items[static_cast<size_t>(i)].Get();
    if (!icon) continue;
    const float distance = glm::length(targetPos - icon->GetTransform().GetPosition());
    // Time follows distance, so icons share one average speed: 600 pixels at speed 1200 take 0.5
    // s. A speed of zero or less gives a duration of 0 instead of a division by zero.
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    // Delays grow by index: icon 0 leaves at once, icon 3 after 0.15 s.
    engine::Tweens::Move(icon, targetPos, duration)
        .SetDelay(kLaunchGap * static_cast<float>(i))
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self, i, run] {
          if (UIFlyEffectItem* item = self.Get()) item->Land(i, run);
        });
  }
}

void UIFlyEffectItem::Land(int index, uint32_t run) {
  if (run != m_run || !m_running) return;
  engine::SceneObject* icon = Items[static_cast<size_t>(index)].Get();
  ++m_landed;
  // The burst ends on the highest index, not on m_landed reaching m_count. Icons still in the air
  // at that moment are stopped and hidden by Finish.
  if (index != m_count - 1) {
    if (const char* sound = EachLandSound(Type); *sound) UIBase::PlayEffect(sound);
    if (icon) icon->SetActive(false);
    return;
  }
  if (const char* sound = LastLandSound(Type); *sound) UIBase::PlayEffect(sound);
  if (icon) icon->SetActive(false);
  Finish();
}

void UIFlyEffectItem::Finish() {
  m_running = false;
  // Taken out first: the callback may start another burst of the same type.
  std::function<void()> action = std::move(callBack);
  callBack = nullptr;
  // Runs before the item is parked, so a burst that the callback takes from the pool cannot be
  // this one.
  if (action) action();
  for (const auto& ref : Items)
    if (engine::SceneObject* icon = ref.Get()) {
      engine::Tweens::KillTarget(icon);
      icon->SetActive(false);
    }
  // Without a live pool nothing could reuse the burst, so it is destroyed.
  if (UIFlyEffectPool* owner = UIFlyEffectPool::Instance()) {
    owner->Release(Type, this);
  } else {
    GetScene().Destroy(&GetObject());
  }
}
