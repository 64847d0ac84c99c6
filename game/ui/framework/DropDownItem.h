#pragma once
// One entry of a MyDropDown list: a label, a mark on the current choice and a button that picks it.
// Layout fields: text, mark, clickBtn.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Text;
}
class MyDropDown;
class ScaleButton;

class DropDownItem : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> text;
  engine::WeakRef<engine::SceneObject> mark;
  engine::WeakRef<ScaleButton> clickBtn;
  engine::WeakRef<MyDropDown> dropDown;
  int32_t index = 0;

  void SetData(MyDropDown* owner, const std::string& str, int32_t i, bool isSelect);

 protected:
  void Awake() override;
};
