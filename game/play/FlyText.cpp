/*
 * A floating text is taken from a keyed pool, placed on the root canvas over a world point and
 * animated by a tween sequence whose last step starts the coin icon or settles the ledger entry.
 * Separately, Update counts down each item's own timer, then hides the text and returns it to the
 * pool. The tweens hold weak references, since the objects can be destroyed while a sequence is
 * running.
 */
#include "game/play/FlyText.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/PlayViews.h"

// The name serves as the pool key and as the last part of the layout path, giving
// "UI/UIWindow/CoinNumber".
const char* FallTypeName(FallType type) {
  switch (type) {
    case FallType::CoinNumber: return "CoinNumber";
  }
  return "";
}

namespace {
// World point -> anchored position on the root canvas (centre anchors), through the play camera.
bool WorldToCanvas(engine::Scene& scene, const glm::vec3& world, glm::vec2& out) {
  PlayCamera* camera = scene.FindObjectOfType<PlayCamera>();
  engine::SceneObject* canvas = GameMain::Ins ? GameMain::Ins->mainCanvas : nullptr;
  auto* canvasRect = canvas ? canvas->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!camera || !canvasRect) return false;
  const engine::ScreenRect screen = canvasRect->GetScreenRect();
  const glm::vec2 size = canvasRect->GetSize();
  // Both widths must be positive because the scale below divides one by the other and is then a
  // divisor itself. On each false return out is left unset, so callers must test the result first.
  if (screen.w <= 0.0f || size.x <= 0.0f) return false;
  const glm::vec3 p = camera->Get().WorldToScreen(world, engine::Viewport{screen.w, screen.h});
  if (p.z <= 0.0f) return false;
  // Pixels count from the top left and the canvas from its centre with y upwards, hence the
  // flipped y. On a 1080 x 1920 screen with a canvas 720 wide the scale is 1.5, so pixel (840,
  // 660) becomes (200, 200).
  const float scale = screen.w / size.x;
  out = {(p.x - screen.w * 0.5f) / scale, (screen.h * 0.5f - p.y) / scale};
  return true;
}
}  // namespace

FlyText::FlyText()
    : flyTextPool(
          [this](const std::string& key, std::function<void(std::shared_ptr<FlyTextItem>)> done) {
            engine::ui::LayoutLibrary* layouts = GameMain::Ins ? GameMain::Ins->layouts : nullptr;
            engine::SceneObject* canvas = GameMain::Ins ? GameMain::Ins->mainCanvas : nullptr;
            std::string error;
            engine::SceneObject* o =
                layouts ? layouts->Instantiate("UI/UIWindow/" + key, GetScene(), canvas, &error) : nullptr;
            if (!o) {
              CM_LOG_ERROR("PLAY", "floating text %s: %s", key.c_str(), error.c_str());
              done(nullptr);
              return;
            }
            auto item = std::make_shared<FlyTextItem>();
            item->testID = key;
            item->model = o;
            o->SetActive(true);
            // The label and the canvas group are looked up in the layout's first child; without
            // one both stay empty and the text is shown without number or fading. Alpha starts at
            // 0 so that the fade-in begins invisible.
            if (engine::SceneObject* first = o->GetChild(0)) {
              item->showTxt = first->GetComponentInChildren<engine::ui::Text>(true);
              item->canvasGroup = first->GetComponent<engine::ui::CanvasGroup>();
            }
            if (auto* group = item->canvasGroup.Get()) group->SetAlpha(0.0f);
            o->GetTransform().SetLocalScale(glm::vec3(1.0f));
            done(item);
          },
          [this](const std::string&, std::shared_ptr<FlyTextItem> item) {
            if (item)
              if (engine::SceneObject* o = item->model.Get()) GetScene().Destroy(o);
          }) {}

FlyTextItem* FlyText::CreateFallByID(float time, FallType type, int text, const glm::vec3& pos, bool hadSysbol) {
  return CreateFallByID(time, type, text, pos, hadSysbol, 0);
}

FlyTextItem* FlyText::CreateFallByID(float time, FallType type, int text, const glm::vec3& pos, bool hadSysbol,
                                     int32_t ledgerId) {
  std::shared_ptr<FlyTextItem> item = flyTextPool.Get(FallTypeName(type));
  if (!item) return nullptr;
  engine::SceneObject* object = item->model.Get();
  if (!object) return nullptr;
  curTextList.push_back(item);
  auto* rect = object->GetComponent<engine::ui::RectTransform>();
  glm::vec2 anchored;
  // Anchors are set before the position, which is measured from them. When the point can't be
  // projected the text stays where it was.
  if (rect && WorldToCanvas(GetScene(), pos, anchored)) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(anchored);
  }
  object->SetActive(true);
  item->timer = time;
  item->isRemove = false;
  // With hadSysbol, 25 shows "+25", -25 shows "-25" and 0 shows "+0"; without it the minus is
  // dropped too, so -25 shows "25".
  if (auto* label = item->showTxt.Get())
    label->SetText((hadSysbol ? (text < 0 ? "-" : "+") : std::string()) + std::to_string(text < 0 ? -text : text));

  const float rise = static_cast<float>(GetScene().GetRandom().Range(100, 150));
  auto* group = item->canvasGroup.Get();
  engine::WeakRef<engine::ui::CanvasGroup> groupRef = group;
  engine::WeakRef<engine::ui::RectTransform> rectRef = rect;
  auto fade = [groupRef](float to, float seconds) {
    return engine::Tweens::To<float>(
        [groupRef] { return groupRef ? groupRef->GetAlpha() : 0.0f; },
        [groupRef](float a) {
          if (auto* g = groupRef.Get()) g->SetAlpha(a);
        },
        to, seconds, engine::TweenTarget(groupRef.Get()));
  };
  // The rise takes 0.3 s with the fade-in laid over its first 0.2 s, then the text holds for 1 s,
  // fades out for 0.2 s and the callback runs at 1.5 s. Without a canvas group both fades drop out
  // and the callback comes at 1.3 s. The item's timer knows nothing of this, so time must be at
  // least 1.5 s for the whole run to be seen.
  auto sequence = engine::Tweens::CreateSequence(engine::TweenTarget(object));
  if (rect) {
    const glm::vec2 start = rect->GetAnchoredPosition();
    sequence.Append(engine::Tweens::To<glm::vec2>(
        [rectRef] { return rectRef ? rectRef->GetAnchoredPosition() : glm::vec2(0.0f); },
        [rectRef](glm::vec2 p) {
          if (auto* r = rectRef.Get()) r->SetAnchoredPosition(p);
        },
        start + glm::vec2(0.0f, rise), 0.3f, engine::TweenTarget(rect)));
  } else {
    // A pause of the same length keeps the later steps on schedule when there is nothing to move.
    sequence.AppendInterval(0.3f);
  }
  if (group) sequence.Insert(0.0f, fade(1.0f, 0.2f));
  sequence.AppendInterval(1.0f);
  if (group) sequence.Append(fade(0.0f, 0.2f));
  engine::WeakRef<engine::SceneObject> objectRef = object;
  // The amount and ledger id are captured by value, so they still belong to this payment if the
  // pooled item is used again. An id of 0 means no ledger entry exists, and the icon is then
  // started with the plain amount.
  sequence.AppendCallback([objectRef, text, ledgerId] {
    engine::SceneObject* o = objectRef.Get();
    DiceCtrlCenter* center = DiceCtrlCenter::Existing();
    if (ledgerId == 0) {
      if (o && center) center->CreateUICoinFlyEffect(text, o->GetTransform().GetPosition(), true);
      return;
    }
    // Decided at the merge: the icon settles it, or it is settled now when nothing can fly.
    if (o && center)
      center->FlyPayment(ledgerId, o->GetTransform().GetPosition(), true);
    else
      MyUserData::Instance().Ledger().Settle(ledgerId);
  });
  return item.get();
}

void FlyText::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  for (size_t i = 0; i < curTextList.size();) {
    std::shared_ptr<FlyTextItem> item = curTextList[i];
    // A marked text is hidden and emptied one frame after its timer ran out, so the pooled object
    // doesn't carry an old number. If its object is gone the item is just forgotten.
    if (item->isRemove) {
      curTextList.erase(curTextList.begin() + static_cast<std::ptrdiff_t>(i));
      if (engine::SceneObject* o = item->model.Get()) {
        o->SetActive(false);
        if (auto* label = item->showTxt.Get()) label->SetText("");
        flyTextPool.Add(item->testID, item);
      }
      continue;
    }
    item->timer -= dt;
    if (item->timer <= 0.0f) item->isRemove = true;
    ++i;
  }
}
