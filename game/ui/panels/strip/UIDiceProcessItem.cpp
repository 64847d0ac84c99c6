/*
 * Moves, scales and redraws one picture of the strip, on orders from UIDiceProcess. Scale and
 * position have a tween each, so an item can slide and change size at the same time. A new order
 * first stops the running tween of the same kind, so the latest order decides where the item ends
 * up.
 */
#include "game/ui/panels/strip/UIDiceProcessItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/play/DiceCtrlCenter.h"

void UIDiceProcessItem::Awake() {
  // A rectangle already set by the layout builder is kept; the lookup serves items made without
  // one.
  if (!rectTrans) rectTrans = engine::ui::RectTransform::Find(GetObject());
  m_targetScale = GetObject().GetTransform().GetLocalScale().x;
}

void UIDiceProcessItem::SetPictures(const SpriteRef& picture, const SpriteRef& badge) {
  if (engine::ui::Image* i = img.Get()) i->SetSprite(picture.atlas, picture.sprite);
  if (engine::ui::Image* a = award.Get()) a->SetSprite(badge.atlas, badge.sprite);
}

void UIDiceProcessItem::ScaleTo(float scale) {
  m_scaleTween.Kill();
  // Holds the scale the item is heading for, which differs from its present scale while the tween
  // runs.
  m_targetScale = scale;
  m_scaleTween = engine::Tweens::Scale(&GetObject(), scale, SetMoveTime);
}

void UIDiceProcessItem::SetData(int i, const SpriteRef& picture, const SpriteRef& badge) {
  const DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  // The badge is hidden only when a center exists and has IsChina set; with no center it is shown.
  if (engine::ui::Image* a = award.Get()) a->GetObject().SetActive(!(center && center->IsChina));
  SetPictures(picture, badge);
  index = i;
  // The two outer slots are drawn smaller than the inner two, 0.7 against 0.9.
  ScaleTo(i == 0 || i == 3 ? 0.7f : 0.9f);
}

// Both tweens are stopped because this is a jump: a slide still running would drag the item away
// from its new place. It stays invisible at scale zero until a later call such as SetData scales
// it up.
void UIDiceProcessItem::MoveToLast(float x, float y) {
  m_scaleTween.Kill();
  m_moveTween.Kill();
  m_targetScale = 0.0f;
  GetObject().GetTransform().SetLocalScale(glm::vec3(0.0f));
  if (engine::ui::RectTransform* r = rectTrans.Get()) r->SetAnchoredPosition({x, y});
}

// The scale tween is left running, so the slide does not interrupt a change of size.
void UIDiceProcessItem::MoveToPrev(float x, float y) {
  m_moveTween.Kill();
  if (engine::ui::RectTransform* r = rectTrans.Get())
    m_moveTween = engine::ui::UiTweens::AnchorPos(r, {x, y}, SetMoveTime).SetEase(engine::Ease::Linear);
}

// Leaves index and the badge's visibility as the last SetData set them.
void UIDiceProcessItem::SetBrightness(const SpriteRef& picture, const SpriteRef& badge) {
  SetPictures(picture, badge);
  ScaleTo(1.2f);
}

void UIDiceProcessItem::SetDark(const SpriteRef& picture, const SpriteRef& badge) {
  SetPictures(picture, badge);
  ScaleTo(1.0f);
}
