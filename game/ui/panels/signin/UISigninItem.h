#pragma once
// One day of the sign-in week: the day label, the reward's picture and count, the highlight of
// today (pulsing while it can be collected) and the dimmed look with a check mark once collected.
// Layout fields: AwardImg, ReceivedCount, Day, Received, IsCurDay, IsReceived.
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UISigninItem : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Image> AwardImg;
  engine::WeakRef<engine::ui::Text> ReceivedCount;
  engine::WeakRef<engine::ui::Text> Day;
  engine::WeakRef<engine::SceneObject> Received;    // the look of a day not yet collected
  engine::WeakRef<engine::SceneObject> IsCurDay;    // today's highlight
  engine::WeakRef<engine::SceneObject> IsReceived;  // the look of a collected day

  // The reward picture (atlas, sprite) of a sign-in reward type.
  static std::pair<const char*, const char*> SpriteOf(int type);

  void SetData(int day, int type, int count, bool isGet, bool isCur);
  // The seventh day: the same, on the larger tile.
  void LastSetData(int day, int type, int count, bool isGet, bool isCur);
  // Shows the day as collected.
  void SetResived();

 protected:
  void Awake() override;
};
