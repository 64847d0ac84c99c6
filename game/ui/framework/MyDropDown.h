#pragma once
// A drop-down list: the main button opens a list of the choices (built from the entry layout
// prafab, the current choice marked) and closes it again; picking an entry shows it and reports
// its index. Layout fields: scroll, content, MainBtn, MainText, Arrow.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class Text;
}
class DropDownItem;
class ScaleButton;

class MyDropDown : public engine::Component {
 public:
  engine::WeakRef<engine::SceneObject> scroll;
  engine::WeakRef<engine::SceneObject> content;
  std::string prafab;  // layout key of an entry (a DropDownItem)
  std::vector<std::string> dropShowText;
  std::vector<engine::WeakRef<::DropDownItem>> DropDownItem;
  engine::WeakRef<ScaleButton> MainBtn;
  engine::WeakRef<engine::ui::Text> MainText;
  engine::WeakRef<engine::SceneObject> Arrow;
  bool isOpen = false;
  std::function<void(int32_t)> OnvalueChange;

  void SetData(const std::string& str, std::vector<std::string> choices, std::function<void(int32_t)> callBack);
  // The main button: opens the list, or closes it when open.
  void OnMainBtn();
  void Selected(const std::string& str, int32_t index);
  void Close();

 protected:
  void Awake() override;
  void Start() override;
};
