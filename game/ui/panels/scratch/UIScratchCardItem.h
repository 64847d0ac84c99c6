#pragma once
// One scratch card: three rows, each with its printed prize and three hidden cells under a foil
// cover. At MaxProgress of the cover gone the card is settled, once, whatever erased it (the
// finger, the scratch-all run, or both): a row whose cells all show its prize pays the prize in
// dollars, a ticket cell pays a cash-out ticket, and one card is used. Two seconds later the
// card slides away and the window deals the next.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Image;
class RectTransform;
class ScratchSurface;
class Text;
}  // namespace engine::ui

class ScaleButton;
class UIScratchCardPanel;

class UIScratchCardItem : public engine::Component {
 public:
  static constexpr float kTicketCell = -1.0f;
  static constexpr int kTicketChance = 35;     // in 100, while a ticket cell is possible
  static constexpr int kTicketRequest = 500;   // the cash-out request that grants ticket cells
  static constexpr float kAutoSpeed = 6500.0f; // canvas units per second of the scratch-all brush
  static constexpr float kTeachSpeed = 3000.0f;
  static constexpr float kNextCardDelay = 2.0f;
  static constexpr float kLeaveTime = 0.5f;
  static constexpr const char* kAtlas = "Scratch";
  static constexpr const char* kNoCardKey = "刮刮卡数量不足";
  static constexpr const char* kWinSound = "Assets/Resources/Music/UI/FlyStar_01.mp3";
  static constexpr const char* kLoseSound = "Assets/Resources/Music/UI/NoReward.mp3";
  static constexpr const char* kCardSound = "Assets/Resources/Music/UI/Card.mp3";

  std::array<std::array<float, 4>, 3> rewards{};  // per row: [0] prize, [1..3] cells (-1 ticket)
  std::array<engine::WeakRef<engine::ui::Image>, 9> icons;  // cell j of row i: icons[i * 3 + j]
  std::array<engine::WeakRef<engine::ui::Text>, 9> cellTexts;  // the amount under each cell picture
  std::array<engine::WeakRef<engine::ui::Text>, 3> dolars;
  std::array<engine::WeakRef<engine::SceneObject>, 3> glows;   // gold glow of a won row
  engine::WeakRef<engine::ui::ScratchSurface> curCard;
  engine::WeakRef<UIScratchCardPanel> uiParent;
  float MaxProgress = 0.8f;
  glm::vec2 originalPos{0.0f};
  engine::WeakRef<engine::ui::RectTransform> trans;
  std::map<float, std::string> awardImgDict;
  engine::WeakRef<ScaleButton> DontScartchBtn;
  std::vector<engine::WeakRef<engine::ui::RectTransform>> autoPos;
  engine::WeakRef<engine::ui::RectTransform> HandPos;
  bool isEnd = false;
  bool isTeach = false;
  bool pause = false;

  // Deals the card; a card dealt without a card to spend is paused behind its covering button.
  void SetData(UIScratchCardPanel* parent, bool canScartch);
  void InitData();
  void SetImageAndAwardCount();
  void OnProgressChange(float progress);
  // The one place a card decides what it pays; runs once per card.
  void SettlementAward();
  // The scratch-all run; nothing on a paused or settled card or while one runs.
  void AutoScartch();
  // The ad gave cards: the card becomes playable.
  void SetCanScartch();
  // Slides the card away and destroys it.
  void Close();
  void HandMoveTeach();
  void HandMove();

  // Which rows won at settlement (for the glow and for tests).
  const std::array<bool, 3>& WonRows() const { return m_won; }
  bool Settled() const { return m_settled; }
  static bool RowWins(const std::array<float, 4>& row);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Settle();
  void WalkHand(size_t index, float speed, bool loop, unsigned run);
  void StopHand();
  std::vector<glm::vec2> PathPoints() const;

  std::array<bool, 3> m_won{};
  bool m_settled = false;
  unsigned m_handRun = 0;  // hand walks started; an older walk's steps do nothing
};
