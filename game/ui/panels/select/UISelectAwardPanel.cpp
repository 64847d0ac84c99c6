/*
 * Shows the award choice and turns it into stored data. Toggle and button events go into the
 * AwardChoice member, and Sync then writes its state back to the widgets, so the widgets never
 * decide anything themselves. The first counted press rearranges the toggles; the second stores
 * the games, closes the window and opens the next one. Awake must have run before InitPanel, since
 * it fills the references and records the toggle positions that later moves use.
 */
#include "game/ui/panels/select/UISelectAwardPanel.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "game/analytics/ICMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/main/MainGuideSteps.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/redeem/RedeemItem.h"
#include "game/ui/panels/redeem/RedeemSprites.h"

namespace {
// Both callbacks hold a weak reference, so a group destroyed in mid-fade reads as 0 and is no
// longer written to.
engine::Tween Fade(engine::ui::CanvasGroup* group, float to, float duration, engine::Component* owner) {
  engine::WeakRef<engine::ui::CanvasGroup> ref(group);
  return engine::Tweens::To<float>([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                                   [ref](float a) {
                                     if (engine::ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                                   },
                                   to, duration, owner);
}
void SetActive(const engine::WeakRef<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* x = o.Get()) x->SetActive(on);
}
GuideData& Flags() { return MyUserData::Instance().playerData->GuideData; }
}  // namespace

UISelectAwardPanel* UISelectAwardPanel::OpenPanel() {
  auto* panel = OpenUI<UISelectAwardPanel>(UIResourcePath::UISelectAwardPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UISelectAwardPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  topBg = f.Get("topBg");
  firstText = f.Get("firstText");
  secondText = f.Get("secondText");
  TopPos = f.Get("TopPos");
  GetBtn = f.Get<ScaleButton>("GetBtn");
  for (int g = 0; g < AwardTypes::kCount; ++g) {
    // Layout names end in the game's index, so game 2 is found as Toggle2 and lands in toggles[2].
    toggles[static_cast<size_t>(g)] = f.Get<engine::ui::Toggle>("Toggle" + std::to_string(g));
    if (engine::ui::Toggle* t = toggles[static_cast<size_t>(g)].Get()) {
      engine::SceneObject& o = t->GetObject();
      if (engine::SceneObject* head = o.Find("Head"))
        if (auto* img = head->GetComponent<engine::ui::Image>()) img->SetSprite(RedeemSprites::kAtlas, "Head_" + AwardTypes::Name(g));
      if (engine::SceneObject* name = o.Find("Name"))
        if (auto* text = name->GetComponent<engine::ui::Text>()) text->SetKey(Redeem::GameNameKey(g));
      if (auto* rect = engine::ui::RectTransform::Find(t->GetObject())) PointsPos[static_cast<size_t>(g)] = rect->GetAnchoredPosition();
    }
  }
  SetActive(topBg, false);
  SetActive(secondText, false);
}

void UISelectAwardPanel::Start() {
  // InitPanel calls Start directly, so this flag keeps a further call from adding the listeners
  // twice, which would run each click handler two times.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UISelectAwardPanel> self(this);
  for (int g = 0; g < AwardTypes::kCount; ++g)
    if (engine::ui::Toggle* t = toggles[static_cast<size_t>(g)].Get())
      t->OnValueChanged().AddListener([self, g](bool on) {
        if (UISelectAwardPanel* p = self.Get()) p->OnToggle(g, on);
      });
  if (ScaleButton* b = GetBtn.Get())
    b->onClick.AddListener([self] {
      if (UISelectAwardPanel* p = self.Get()) p->PressGet();
    });
}

void UISelectAwardPanel::InitPanel() {
  Start();
  HoldPause();
  // A fresh choice drops the picks and presses of an earlier opening; Sync below then clears the
  // toggles to match.
  m_choice = AwardChoice();
  m_closing = false;
  SetActive(firstText, true);
  Sync();
  if (auto* g = GetObject().GetComponent<engine::ui::CanvasGroup>()) {
    g->SetAlpha(0.0f);
    Fade(g, 1.0f, kShowTime, this);
  }
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
}

void UISelectAwardPanel::OnToggle(int game, bool on) {
  // Only switching on makes the sound, so a deselected toggle stays quiet.
  if (on && SoundEffectOn()) PlayEffect(kClickSound);
  m_choice.SetOn(game, on);
  Sync();
}

// Brings the widgets in line with the choice, also where the choice refused or replaced a pick.
// Before the first Get, picking game 2 after game 1 leaves only 2 in the list, so toggle 1 is
// switched off here.
void UISelectAwardPanel::Sync() {
  const auto& chosen = m_choice.Chosen();
  for (int g = 0; g < AwardTypes::kCount; ++g) {
    engine::ui::Toggle* t = toggles[static_cast<size_t>(g)].Get();
    if (!t) continue;
    const bool isOn = std::find(chosen.begin(), chosen.end(), g) != chosen.end();
    // The false argument sets the toggle without notifying its listener; otherwise each correction
    // would come back through OnToggle.
    if (t->IsOn() != isOn) t->SetIsOn(isOn, false);
    t->SetInteractable(m_choice.ToggleInteractable(g));
  }
  if (ScaleButton* b = GetBtn.Get()) b->SetInteractable(m_choice.GetBtnInteractable());
}

void UISelectAwardPanel::PressGet() {
  // The window still takes clicks while it shrinks, so presses after the confirmation are dropped
  // here.
  if (m_closing) return;
  ClickBtnAudio();
  // A press that does not count, such as one with two games picked, ends here with only the click
  // sound.
  if (!m_choice.Press()) return;
  if (m_choice.Confirmed()) {
    Confirm();
    return;
  }
  PromoteMainGame();
  Sync();
}

// The main game moves up to the top band, the others close ranks in the slots below.
void UISelectAwardPanel::PromoteMainGame() {
  SetActive(topBg, true);
  SetActive(secondText, true);
  SetActive(firstText, false);
  // Press has just accepted exactly one pick, so this is a real game index and not -1.
  const int main = m_choice.MainGame();
  glm::vec2 top(0.0f);
  if (engine::SceneObject* marker = TopPos.Get())
    if (auto* rect = engine::ui::RectTransform::Find(*marker)) top = rect->GetAnchoredPosition();
  // Counts the places already filled by the other games. With main game 1, game 0 goes to place 0,
  // game 2 to place 1, and so on, which closes the gap the main game leaves.
  int slot = 0;
  for (int g = 0; g < AwardTypes::kCount; ++g) {
    engine::ui::Toggle* t = toggles[static_cast<size_t>(g)].Get();
    auto* rect = t ? engine::ui::RectTransform::Find(t->GetObject()) : nullptr;
    if (!rect) continue;
    if (g == main) {
      if (engine::SceneObject* check = t->GetObject().Find("Check")) check->SetActive(false);
      engine::ui::UiTweens::AnchorPos(rect, top, kMoveTime).SetEase(engine::Ease::OutQuad);
      engine::Tweens::Scale(&t->GetObject(), 1.2f, kMoveTime);
    } else {
      engine::ui::UiTweens::AnchorPos(rect, PointsPos[static_cast<size_t>(slot++)], kMoveTime).SetEase(engine::Ease::OutQuad);
    }
  }
}

void UISelectAwardPanel::Confirm() {
  // Set before anything else, so that another press cannot store the games or open the next window
  // again.
  m_closing = true;
  MyUserData& user = MyUserData::Instance();
  {
    // The three sets and the step's flag are stored together: a kill leaves the choice to make
    // again, never half made.
    StoreTransaction scope;
    // Chosen keeps the order of picking, so the main game is handed over first.
    for (int game : m_choice.Chosen()) user.SetAwardData(game);
    Flags().Guide_SelectAward = 1;
  }
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent("teach_stepcount_1");
  // Comes after the transaction's scope has ended, so the main screen refreshes from the new sets.
  if (UIMainPanel* main = UIMainPanel::Current()) main->SetSpriteData();
  engine::WeakRef<UISelectAwardPanel> self(this);
  // The free gems follow once this window has gone, so their tutorial hand finds the screen free.
  auto done = [self] {
    // The window may be gone by now, hence the weak reference; the follow-up window is opened
    // either way.
    if (UISelectAwardPanel* p = self.Get()) p->Close();
    std::string error;
    if (WindowRegistry::Has("UIFreeGetDiaPanel")) WindowRegistry::Open("UIFreeGetDiaPanel", nlohmann::json::array(), &error);
  };
  if (auto* g = GetObject().GetComponent<engine::ui::CanvasGroup>()) Fade(g, 0.0f, kShowTime, this);
  engine::SceneObject* board = Board.Get();
  // Without a board there is no tween whose completion could call done, so it is called directly
  // and the window still closes.
  if (!board) {
    done();
    return;
  }
  // Ends an opening tween that may still be running, which would pull the scale towards 1 while
  // the next one shrinks it to 0.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).OnComplete(done);
}

void UISelectAwardPanel::RegisterGuideSteps() {
  // The step is due only outside the China variant and while the flag is still 0, so the flag set
  // in Confirm retires it. Its run callback reports success only if the window really opened.
  GuideSteps::Register({.host = MainGuideSteps::kHost, .name = kStep, .order = -100, .windowClass = "UISelectAwardPanel",
                        .due = [] { return !UIMainPanel::IsChina() && Flags().Guide_SelectAward.Value() == 0; },
                        .run = [] { return UISelectAwardPanel::OpenPanel() != nullptr; }});
  // At first start it opens as soon as the main screen is free, signed in today or not.
  GuideSteps::Request(MainGuideSteps::kHost, kStep);
}
