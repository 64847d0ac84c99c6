/*
 * Paints one day tile of the sign-in week from the values its caller passes in; the tile keeps no
 * day or reward state of its own. Awake finds the tile's parts by name, SetData then sets its
 * whole look, and SetResived later flips just the state objects. Each use of a part is guarded, so
 * a part missing from the layout is skipped and the rest is still drawn.
 */
#include "game/ui/panels/signin/UISigninItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/config/LogicMgr.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/panels/signin/SigninBook.h"

void UISigninItem::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  AwardImg = f.Get<engine::ui::Image>("AwardImg");
  ReceivedCount = f.Get<engine::ui::Text>("ReceivedCount");
  Day = f.Get<engine::ui::Text>("Day");
  Received = f.Get("Received");
  IsCurDay = f.Get("IsCurDay");
  IsReceived = f.Get("IsReceived");
}

// A type outside the listed cases gets the PrizeBox picture, so SetData has a sprite name to show
// for whatever number the reward list holds.
std::pair<const char*, const char*> UISigninItem::SpriteOf(int type) {
  switch (type) {
    case SigninBook::Coin: return {"Icons", "Coin"};
    case SigninBook::Dia: return {"Icons", "Gem"};
    case SigninBook::SkinFrag: return {"Cubes", "Fragment"};
    case SigninBook::Star: return {"Icons", "Star"};
    case SigninBook::Dollar: return {"Icons", "Dollar"};
    case SigninBook::Amazon: return {"Icons", "GiftCard"};
    default: return {"Icons", "PrizeBox"};
  }
}

void UISigninItem::SetData(int day, int type, int count, bool isGet, bool isCur) {
  if (engine::SceneObject* o = Received.Get()) o->SetActive(!isGet);
  if (engine::SceneObject* o = IsReceived.Get()) o->SetActive(isGet);
  if (engine::SceneObject* o = IsCurDay.Get()) {
    o->SetActive(isCur);
    // SetData can run again on the same tile, and the pulse below loops without end. The old tween
    // has to go first, or two would drive the same scale.
    engine::Tweens::KillTarget(o);
    // Back to full size, so a tile that stops being today's is not left at a mid-pulse scale and a
    // new pulse runs between 1 and 1.06.
    o->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Today's tile breathes so the eye finds it at once.
    if (isCur) engine::Tweens::Scale(o, 1.06f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (engine::ui::Image* img = AwardImg.Get()) {
    const auto [atlas, sprite] = SpriteOf(type);
    img->SetSprite(atlas, sprite);
  }
  if (engine::ui::Text* t = ReceivedCount.Get()) t->SetText("x" + LogicMgr::ToNumber(count, true, false, 1));
  // day counts from zero, so day 0 is labelled 1.
  LanguageText::Show(Day.Get(), "天数", std::to_string(day + 1));
}

void UISigninItem::LastSetData(int day, int type, int count, bool isGet, bool isCur) {
  SetData(day, type, count, isGet, isCur);
}

void UISigninItem::SetResived() {
  if (engine::SceneObject* o = Received.Get()) o->SetActive(false);
  if (engine::SceneObject* o = IsReceived.Get()) o->SetActive(true);
  if (engine::SceneObject* o = IsCurDay.Get()) {
    // The pulse has no end of its own, so it is stopped before its object is hidden.
    engine::Tweens::KillTarget(o);
    o->SetActive(false);
  }
}
