#pragma once
// The window convention. A window class T opens through its own static OpenPanel(...):
//   static UISettingPanel* OpenPanel() {
//     auto* panel = OpenUI<UISettingPanel>(UIResourcePath::UISettingPanel);
//     if (panel) panel->InitPanel();
//     return panel;
//   }
// A window that stops play calls HoldPause() (UIBase) when it opens; play stays paused while any
// window or the board holds the pause, and the window's hold ends when it closes, whether or not
// it called ReleasePause() first.
// It registers itself once at start-up, as a layout element and as a window the driver can open:
//   RegisterWindowClass<UISettingPanel>("UISettingPanel", [](const nlohmann::json&) -> UIBase* {
//     return UISettingPanel::OpenPanel();
//   });
#include <string>

#include "engine/scene/Log.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/WindowRegistry.h"

// The window of `key` as T (an open one is reused); nullptr, logged, when there is no manager,
// the layout cannot be loaded or its window component is not a T.
template <class T>
T* OpenUI(const std::string& key) {
  UIMgr* mgr = UIMgr::Ins();
  if (!mgr) {
    CM_LOG_ERROR("UI", "no window manager to open %s", key.c_str());
    return nullptr;
  }
  T* window = mgr->CreateUIByPath<T>(key, true);
  if (!window) CM_LOG_ERROR("UI", "window %s did not open", key.c_str());
  return window;
}

template <class T>
void RegisterWindowClass(const std::string& className, WindowRegistry::Opener opener) {
  engine::ui::LayoutRegistry::RegisterComponent<T>(className);
  WindowRegistry::Register(className, std::move(opener));
}
