#pragma once
// One row of the raffle window's records: the prize, the period and the winning code.
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Text;
}
class RaffleRecodeData;

class UIRaffleRecordItem : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> AwardName, Time, Code;

  void SetData(const RaffleRecodeData& data, int index);

 protected:
  void Awake() override;
};
