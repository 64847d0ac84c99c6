#pragma once
// One prize of the prize centre: its picture and name, the fragment bar with "held/needed", the
// redeem button (shown once the bar is full) and the details button that opens the prize's page.
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ScaleButton;
class UIEntityReddemPanel;

class UIEntityItem : public engine::Component {
 public:
  static constexpr const char* kLayout = "UI/UIWindow/UIEntityReddemPanel/UIEntityItem";

  engine::WeakRef<UIEntityReddemPanel> uiParent;
  engine::WeakRef<engine::ui::Image> EntityImg;
  engine::WeakRef<engine::ui::Text> EntityName;
  engine::WeakRef<ScaleButton> RedeemBtn, UrlBtn;
  engine::WeakRef<engine::ui::Image> ProcessS;  // the bar's fill
  engine::WeakRef<engine::ui::Text> ProcessT;
  int EntityType = 0;

  void SetData(UIEntityReddemPanel* parent, int entityType);
  void RefreshState();
  // The prize's page for the player's region: region 0 for the third supported language.
  static std::string Link(int entityType);

 protected:
  void Awake() override;
  void Start() override;
};
