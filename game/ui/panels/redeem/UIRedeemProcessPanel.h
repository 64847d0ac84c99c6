#pragma once
// The progress of one redeem request: its status lines, newest first. The first line (under
// review) shows from the request's time; the second (being distributed) once the request is a day
// old and into a later hour (kSecondStageAfter from the start of the request's hour), compared as
// whole date-times, so month and year ends make no difference. The second stage's time is stamped
// once, the first time the window finds it due, and kept. Stops play while open.
#include <functional>
#include <string>
#include <vector>

#include "game/ui/panels/redeem/RedeemWindow.h"

class ScaleButton;
namespace engine {
class DateTime;
}

class UIRedeemProcessPanel : public RedeemWindow {
 public:
  static constexpr const char* kLineLayout = "UI/UIWindow/UIDollarRecordItem";
  static constexpr double kSecondStageAfter = 25.0 * 3600.0;

  engine::WeakRef<engine::SceneObject> content;
  engine::WeakRef<ScaleButton> closeBtn;

  // A status line: its time, and language keys composed in the player's language whenever they
  // are shown, so a language switch changes the open window's lines at once.
  struct Line {
    std::string time;
    std::string textKey;               // "Your prize {0} is ..."
    std::function<std::string()> what;  // the prize's name, in the player's language
    std::string stateKey;              // "Status: ..."
    std::string Text() const;
    std::string State() const;
  };

  static UIRedeemProcessPanel* OpenPanel(const RedeemItem& item);
  void InitPanel(const RedeemItem& item);
  const std::vector<Line>& Lines() const { return m_lines; }

  // When the second stage is due for a request made at firstTime (nullopt when it is no time).
  static bool SecondStageDue(const std::string& firstTime, const engine::DateTime& now);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddLine(const Line& line);
  std::vector<Line> m_lines;
  std::vector<engine::WeakRef<engine::SceneObject>> m_made;
};
