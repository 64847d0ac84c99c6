#pragma once
// A layout's mark on an element that is meant to stick out of the board it sits on (a close pill
// under a panel, a badge over its corner): the layout lint does not report it, nor what it holds,
// for leaving that board. <AllowOverflow/> in a layout.
#include "engine/scene/Component.h"

namespace engine::ui {

class AllowOverflow final : public Component {};

}  // namespace engine::ui
