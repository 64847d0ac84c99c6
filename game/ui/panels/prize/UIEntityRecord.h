#pragma once
// The player's prize requests, newest first: each redeemed physical prize with its picture, its
// name, when it was requested and how far it has come ("under review" until it is sent out).
// Opened by redeeming a full bar and from the prize centre's record button.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIEntityRecord : public UIBase {
 public:
  static constexpr const char* kKey = "UI/UIWindow/UIEntityReddemPanel/UIEntityRecord";
  static constexpr const char* kItemLayout = "UI/UIWindow/UIEntityReddemPanel/UIEntityRecordItem";
  static constexpr const char* kReviewKey = "状态：在审核";
  static constexpr const char* kAssigningKey = "状态：分配中";

  engine::WeakRef<ScaleButton> CloseBtn;
  engine::WeakRef<engine::SceneObject> Content, Empty;

  static UIEntityRecord* OpenPanel();
  void InitPanel();
  // The rows shown (one per stored request).
  int Rows() const { return m_rows; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  int m_rows = 0;
};
