/*
 * Plays a one-shot label animation: Awake collects the labels and the rect, and SetData writes the
 * number and builds one sequence from them. With the default times it rises and fades in for 0.5
 * s, holds for 0.5 s, fades out for 0.3 s and then destroys its object.
 */
#include "game/ui/panels/fly/UImainFlyText.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/config/LogicMgr.h"

void UImainFlyText::Awake() {
  rect = &engine::ui::RectTransform::Ensure(GetObject());
  std::vector<engine::ui::Text*> labels;
  GetObject().GetComponentsInChildren(labels, true);
  text.clear();
  for (engine::ui::Text* label : labels) text.emplace_back(label);
}

void UImainFlyText::SetData(double number, bool isInt) {
  const std::string shown = "+" + LogicMgr::ToNumber(number, isInt, false, 1);
  for (const auto& ref : text)
    if (engine::ui::Text* label = ref.Get()) {
      label->SetText(shown);
      engine::Color c = label->GetColor();
      // Starts fully transparent, so the fade to 1 below is visible.
      c.a = 0.0f;
      label->SetColor(c);
    }
  GetObject().SetActive(true);

  engine::Sequence sequence = engine::Tweens::CreateSequence(&GetObject());
  if (engine::ui::RectTransform* r = rect.Get()) {
    sequence.Append(engine::ui::UiTweens::AnchorPosY(r, r->GetAnchoredPosition().y + y, Ytime));
  } else {
    // Takes the place of the rise when there is no rect, so the fade-in still has a step to join.
    sequence.AppendInterval(Ytime);
  }
  for (const auto& ref : text)
    if (engine::ui::Text* label = ref.Get()) sequence.Join(engine::ui::UiTweens::Fade(label, 1.0f, Ytime));
  sequence.AppendInterval(waitTime);
  for (size_t i = 0; i < text.size() && i < 2; ++i) {
    engine::ui::Text* label = text[i].Get();
    if (!label) continue;
    engine::Tween fade = engine::ui::UiTweens::Fade(label, 0.0f, fadeTime);
    // The first label opens a new step after the hold; the second joins it, so both fade together.
    if (i == 0)
      sequence.Append(fade);
    else
      sequence.Join(fade);
  }
  engine::WeakRef<engine::SceneObject> self(&GetObject());
  sequence.AppendCallback([self] {
    if (engine::SceneObject* o = self.Get()) o->GetScene().Destroy(o);
  });
}
