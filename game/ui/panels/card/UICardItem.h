#pragma once
// One card of the card pick. Dealt face up, turned face down for the shuffle; once the shuffle
// ends a tap plays a rewarded ad and, when it was watched, turns the card over and pays it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/ads/AdPlacements.h"
#include "game/config/WeightConfig.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ScaleButton;
class SkinNeedData;
class UICardPanel;

class UICardItem : public engine::Component {
 public:
  static constexpr const char* kAdInfo = AdPlacements::kCardPick;
  static constexpr const char* kFlipSound = "Assets/Resources/Music/UI/FlipCardReward_01.mp3";
  static constexpr const char* kNoAdText = "Ad not ready.";

  // A card picture: a sprite tinted by a colour, nine-sliced when it is a plain rounded panel.
  struct Face {
    std::string atlas = "UI", sprite = "RoundRect";
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool sliced = true;
  };
  // The skin a skin card offers (from the player's skin sets).
  struct SkinOffer {
    int AwardType = 0;
    std::string AwardName;
    int Index = 0;
  };

  engine::WeakRef<ScaleButton> ADBtn;
  engine::WeakRef<engine::SceneObject> CoinObj, DiaObj, SkinObj, StarObj, DollorObj;
  engine::WeakRef<engine::SceneObject> AwardParent;
  Face blackBG{"UI", "CardBack", engine::Color::Hex(0xFFFFFF), false};
  Face boardSprites[3] = {{"UI", "RoundRect", engine::Color::Hex(0xFFF1C9)},
                          {"UI", "RoundRect", engine::Color::Hex(0x81D4FA)},
                          {"UI", "RoundRect", engine::Color::Hex(0xFFD54F)}};
  engine::WeakRef<engine::ui::Image> BG;
  engine::WeakRef<engine::ui::Image> skinImg, levelImg;
  engine::WeakRef<engine::SceneObject> effect;  // the glow of a grade S skin
  engine::WeakRef<engine::ui::Text> CoinText, DiaText, StarText, SkinText, DollarText;
  bool IsClick = true;  // true while the card cannot be turned
  engine::WeakRef<engine::SceneObject> uIShiny;
  engine::WeakRef<engine::SceneObject> playBadge;  // shown while the card lies face down
  Face boardS;
  std::optional<SkinOffer> skinData;
  std::optional<CardData> cardData;  // none: a lucky-star card
  engine::WeakRef<UICardPanel> uiParent;

  // Deals the card face up. No data makes a lucky-star card.
  void SetData(UICardPanel* panel, const std::optional<CardData>& data);
  // Turns face down (0.4 s), and face up (0.5 s) then runs done.
  void CloseAnim();
  void OpenAnim(std::function<void()> done);
  // The shine that marks the card the game suggests.
  void PlayShine();
  // The card's button: the click event, then (when turnable) the rewarded ad.
  void OnCardClick();
  // Pays the card from its position (balances change when the icons land).
  void Pay();
  // A tap is waiting for its ad's answer.
  bool ADPending() const { return m_adPending; }
  // What the face shows: "Level_S" etc. for a skin card, "" otherwise.
  const std::string& Grade() const { return m_grade; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowFace(const Face& face);
  void RotateY(float degrees, float duration, std::function<void()> done);
  void Pulse();
  void OnADWatched();
  // The card's payment decided in the ledger (in the watched ad's scope); 0 for nothing.
  int32_t DecidePayment();
  std::string m_grade;
  int32_t m_payment = 0;  // decided, not yet flown
  bool m_adPending = false;
};
