#pragma once
// The layer a window sits on. The value is the layer's canvas sort order (SceneUI draws at 0);
// the position in kUITypes decides the layer's depth.
#include <array>
#include <cstdint>

enum class UIType : int32_t {
  HUDUI = 0,
  SceneBack = 1,
  SceneUI = 2,
  WindowUI = 100,
  WarningUI = 200,
  BannerUI = 300,
  LoadingUI = 400,
  DisplayUI = 500,
  TopUI = 600,
};

// Every layer in declaration order.
inline constexpr std::array<UIType, 9> kUITypes = {UIType::HUDUI,     UIType::SceneBack, UIType::SceneUI,
                                                   UIType::WindowUI,  UIType::WarningUI, UIType::BannerUI,
                                                   UIType::LoadingUI, UIType::DisplayUI, UIType::TopUI};

// "HUDUI", "SceneBack", ...; "" for a value that is not a layer.
const char* UITypeName(UIType type);
