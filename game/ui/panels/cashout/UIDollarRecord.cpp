/*
 * Turns the player's stored cash-out requests into lines of text and scales the board that holds
 * them open and shut. OpenPanel hands over to InitPanel, which drops the lines of an earlier call,
 * reads the history and calls AddLine once for each stage a request has reached. Hide shrinks the
 * board, and the window closes when that tween ends.
 */
#include "game/ui/panels/cashout/UIDollarRecord.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/Text.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"

UIDollarRecord* UIDollarRecord::OpenPanel() {
  auto* panel = OpenUI<UIDollarRecord>(UIResourcePath::UIDollarRecord);
  if (panel) panel->InitPanel();
  return panel;
}

void UIDollarRecord::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  tipObj = f.Get("tipObj");
  content = f.Get("content");
  Board = f.Get("Board");
  closeBtn = f.Get<ScaleButton>("closeBtn");
}

void UIDollarRecord::Start() {
  engine::WeakRef<UIDollarRecord> self(this);
  BindClick(closeBtn, this, &UIDollarRecord::Hide);
}

void UIDollarRecord::InitPanel() {
  // Cleared first so that a second call does not list the history twice. The weak references skip
  // lines that are already gone.
  for (auto& o : m_made)
    if (engine::SceneObject* line = o.Get()) GetScene().Destroy(line);
  m_made.clear();
  m_lines.clear();
  const auto history = MyUserData::Instance().playerData->CashOutRecordDatas.ToList();
  if (engine::SceneObject* tip = tipObj.Get()) tip->SetActive(history.empty());
  struct Stage {
    const char* text;
    const char* state;
  };
  static const Stage kStages[3] = {{"您的奖品需要批准", "状态：需要批准"},
                                   {"您的奖品申请正在被审核", "状态：在审核"},
                                   {"您的奖品正在被分配", "状态：分配中"}};
  for (CashOutRecordData* record : history) {
    const int state = record->State.Value();
    // The state doubles as the number of lines: 2 gives the first two stages with FirstTime and
    // SecondTime. Anything outside 1 to 3 is skipped, since a larger value would index past
    // kStages and times.
    if (state < 1 || state > 3) continue;
    const std::string amount = "$" + std::to_string(record->DollarCount.Value());
    const std::string times[3] = {record->FirstTime.Value(), record->SecondTime.Value(), record->ThirdTime.Value()};
    for (int i = 0; i < state; ++i)
      AddLine({times[i], UICashOutPanel::Fill(LanguageManager::GetStr(kStages[i].text), amount),
               LanguageManager::GetStr(kStages[i].state)},
              kStages[i].text, amount, kStages[i].state);
  }
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
}

void UIDollarRecord::AddLine(const Line& line, const char* textKey, const std::string& amount, const char* stateKey) {
  // Recorded before the checks below, so Lines() reports the line even when no object can be made
  // for it.
  m_lines.push_back(line);
  engine::SceneObject* parent = content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  std::string error;
  engine::SceneObject* made = manager->GetLayouts().Instantiate(kLineLayout, GetScene(), parent, &error);
  if (!made) {
    CM_LOG_ERROR("UI", "dollar record line: %s", error.c_str());
    return;
  }
  m_made.emplace_back(made);
  auto& f = engine::ui::LayoutFields::On(*made);
  if (auto* t = f.Get<engine::ui::Text>("time")) t->SetText(line.time);
  // Both follow a language switch while the record is open.
  LanguageText::Show(f.Get<engine::ui::Text>("text"), textKey, amount);
  LanguageText::Show(f.Get<engine::ui::Text>("state"), stateKey);
}

void UIDollarRecord::Hide() {
  // A second click during the shrink would otherwise start the tween again.
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<UIDollarRecord> self(this);
  auto done = [self] {
    if (UIDollarRecord* p = self.Get()) p->Close();
  };
  engine::SceneObject* board = Board.Get();
  if (!board) {
    done();
    return;
  }
  // Stops an opening tween that is still running, which would pull the scale back towards 1 while
  // this one takes it to 0.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).OnComplete(done);
}
