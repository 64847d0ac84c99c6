/*
 * Carries a rating from the star tap to the stored answer. SelectStar keeps starIndex, the lit
 * stars and the submit button in step. Submit and Later each store their answer and leave through
 * HideAnim, which shrinks the board and then closes the panel; m_hiding lets that exit run once
 * per opening.
 */
#include "game/ui/panels/appraise/UIAppraisePanel.h"

#include "engine/platform/OpenUrl.h"
#include "engine/scene/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "game/analytics/ServerSettings.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIAppraisePanel* UIAppraisePanel::OpenPanel() {
  auto* panel = OpenUI<UIAppraisePanel>(UIResourcePath::UIAppraisePanel);
  if (panel) panel->OpenAnim();
  return panel;
}

void UIAppraisePanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  SubmitBtn = f.Get<ScaleButton>("SubmitBtn");
  LaterBtn = f.Get<ScaleButton>("LaterBtn");
  btns.clear();
  stars.clear();
  for (int i = 1; i <= kStars; ++i) {
    // The layout names count from 1 but the lists and starIndex count from 0: "Star3" is btns[2].
    btns.emplace_back(f.Get<ScaleButton>("Star" + std::to_string(i)));
    stars.emplace_back(f.Get("Lit" + std::to_string(i)));
  }
}

void UIAppraisePanel::Start() {
  engine::WeakRef<UIAppraisePanel> self(this);
  for (int i = 0; i < kStars; ++i)
    if (ScaleButton* b = btns[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([self, i] {
        if (UIAppraisePanel* p = self.Get()) {
          p->ClickBtnAudio();
          p->SelectStar(i);
        }
      });
  BindClick(SubmitBtn, this, &UIAppraisePanel::Submit);
  BindClick(LaterBtn, this, &UIAppraisePanel::Later);
}

void UIAppraisePanel::OpenAnim() {
  m_hiding = false;
  HoldPause();
  // Clears the last rating and, through SelectStar, disables the submit button.
  SelectStar(-1);
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
}

void UIAppraisePanel::SelectStar(int i) {
  // An index out of range becomes -1, which lights nothing; index 2 lights the first three stars.
  starIndex = i < -1 || i >= kStars ? -1 : i;
  for (int j = 0; j < kStars; ++j)
    if (engine::SceneObject* lit = stars[static_cast<size_t>(j)].Get()) lit->SetActive(j <= starIndex);
  if (ScaleButton* b = SubmitBtn.Get()) b->SetInteractable(starIndex >= 0);
}

void UIAppraisePanel::Submit() {
  if (starIndex < 0 || m_hiding) return;  // no rating without a star
  MyUserData::Instance().AppriseState(1);
  if (UIMgr* ui = mgr ? mgr : UIMgr::Ins()) ui->ShowSimpleMsgKey("已经提交");
  if (starIndex == kStars - 1) {
    const std::string& url = ServerSettings::Get().storeUrl;
    if (engine::OpenUrl(url) != engine::OpenUrlResult::Opened) CM_LOG_ERROR("UI", "store page %s did not open", url.c_str());
  }
  HideAnim();
}

void UIAppraisePanel::Later() {
  // A tap while the board shrinks must not overwrite the answer just stored.
  if (m_hiding) return;
  MyUserData::Instance().AppriseState(2);
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->StartShowApprise();
  HideAnim();
}

void UIAppraisePanel::HideAnim() {
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<UIAppraisePanel> self(this);
  auto done = [self] {
    if (UIAppraisePanel* p = self.Get()) p->Close();
  };
  engine::SceneObject* board = Board.Get();
  // Without a board no tween would run to call done, so the panel closes at once.
  if (!board) {
    done();
    return;
  }
  // The opening tween may still be running and would pull the scale the other way.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).SetEase(engine::Ease::InBack).OnComplete(done);
}
