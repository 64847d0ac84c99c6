#pragma once
// The dollar record window: the history of the player's cash-out requests, one line per stage
// each request has reached (requested, in review, being paid), with its time. A notice shows
// when there is no history yet. Also reached from the redeem flow.
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIDollarRecord : public UIBase {
 public:
  static constexpr const char* kLineLayout = "UI/UIWindow/UIDollarRecordItem";
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::SceneObject> tipObj;
  engine::WeakRef<engine::SceneObject> content;
  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> closeBtn;

  static UIDollarRecord* OpenPanel();
  void InitPanel();
  void Hide();
  // The lines shown (time, text, state), for tests and the driver.
  struct Line {
    std::string time, text, state;
  };
  const std::vector<Line>& Lines() const { return m_lines; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddLine(const Line& line, const char* textKey, const std::string& amount, const char* stateKey);

  std::vector<Line> m_lines;
  std::vector<engine::WeakRef<engine::SceneObject>> m_made;
  bool m_hiding = false;
};
