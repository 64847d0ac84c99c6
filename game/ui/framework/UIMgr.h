#pragma once
// The window manager: creates windows by layout key on the layer their UIType names, hands out
// GUIDs, keeps the table of open windows, and closes windows by destroying them or by hiding them
// for reuse (last closed, first reused). Also the two shortcuts every part uses: the toast and the
// message box. One per game, made at start-up right after the asset loader; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/LayoutLibrary.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIType.h"

namespace engine {
class Scene;
class SceneObject;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class UISimpleMsg;
class UIMessageBox;

class UIMgr {
 public:
  static constexpr int32_t kLogKey = 1;

  // Builds the layers under "Canvas/Main" of the scene (Scene::Current() when null). Without an
  // object named "Canvas" it logs "UIRoot not found" and is not usable (IsReady false). Layouts
  // are read through `layouts` when given (it must outlive the manager), else through its own.
  explicit UIMgr(engine::AssetLoader* assets, engine::Scene* scene = nullptr,
                 engine::ui::LayoutLibrary* layouts = nullptr);
  ~UIMgr();
  UIMgr(const UIMgr&) = delete;
  UIMgr& operator=(const UIMgr&) = delete;

  // The live manager of the game (the last one made), or nullptr.
  static UIMgr* Ins();

  bool IsReady() const { return m_ready; }
  // Open windows, toasts included. 2 means only the main screen and the flying-icon layer.
  int32_t PanelCount() const { return static_cast<int32_t>(m_UIOpening.size()); }
  engine::SceneObject* GetUIParent(::UIType type) const;
  int64_t GetNextGUID();

  // The window's root object, or nullptr when the layout cannot be loaded. With onlyOne an open
  // window of the key is re-activated and returned as it is (same GUID).
  engine::SceneObject* CreateUIByPath(const std::string& uiPath, bool onlyOne);
  // The window component as T; nullptr when there is none or it is not a T.
  template <class T>
  T* CreateUIByPath(const std::string& uiPath, bool onlyOne) {
    engine::SceneObject* obj = CreateUIByPath(uiPath, onlyOne);
    return obj ? dynamic_cast<T*>(obj->GetComponent<UIBase>()) : nullptr;
  }
  // Delivers the root object when ready (at once for an open or hidden window, else when the
  // load completes; nullptr when it cannot be loaded). Requests for a key whose load is in flight
  // all get the same new window.
  void CreateUIByPathAsync(const std::string& uiPath, std::function<void(engine::SceneObject*)> act, bool onlyOne);
  template <class T>
  void CreateUIByPathAsync(const std::string& uiPath, std::function<void(T*)> act, bool onlyOne) {
    CreateUIByPathAsync(
        uiPath,
        [act = std::move(act)](engine::SceneObject* obj) {
          if (act) act(obj ? dynamic_cast<T*>(obj->GetComponent<UIBase>()) : nullptr);
        },
        onlyOne);
  }

  // First open window of the key in opening order, or nullptr.
  UIBase* GetUIByPath(std::string_view uiPath) const;
  std::vector<UIBase*> GetUIListByPath(std::string_view uiPath) const;
  // The newest open window of a class (the driver's UI paths start there), or nullptr.
  UIBase* GetNewestByClass(std::string_view className) const;
  // Live open windows in opening order.
  std::vector<UIBase*> GetOpenWindows() const;

  // Closes one window: OnClose, then destroyed (close type 0 or force) or hidden for reuse.
  // A GUID that is not open, or whose window is gone, is only removed.
  void Close(int64_t uiGUID, bool force);
  void CloseAll(bool force);
  // Closes every open window but the one with GUID whichPath.
  void CloseAll(int64_t whichPath, bool force);

  void SetUIParent(engine::ui::RectTransform& uiRect, engine::SceneObject* parent, bool matchParent);

  static constexpr const char* kToastSound = "Assets/Resources/Music/UI/toast.mp3";
  // The toast; nullptr when msg is empty.
  UISimpleMsg* ShowSimpleMsg(const std::string& msg, bool isMoveUp = true);
  // The toast of a language key's text, which follows a language switch while it is up; nullptr
  // when the key has no text.
  UISimpleMsg* ShowSimpleMsgKey(const std::string& key, bool isMoveUp = true);
  // The toast, unless `count` or more toasts with that text are already up (then nullptr). A text
  // with a "{0}" placeholder shows count in its place.
  UISimpleMsg* ShowSimpleMsg(const std::string& msg, int32_t count, bool isMoveUp);
  // The same for a language key's text ("Cards +{0}"): counted by the key, and the shown text,
  // count in place, follows a language switch while the toast is up.
  UISimpleMsg* ShowSimpleMsgKey(const std::string& key, int32_t count, bool isMoveUp);
  UIMessageBox* ShowMessageBox(const std::string& _context, const std::string& _title, std::function<void()> sure,
                               std::function<void()> cancle, const std::string& key = "");
  void ShowOutLine() {}

  engine::ui::LayoutLibrary& GetLayouts() { return *m_layouts; }
  engine::Scene& GetScene() const { return *m_scene; }
  // Hidden windows kept for reuse under a key.
  size_t HiddenCount(const std::string& uiPath) const;
  // Why the most recent window layout could not be made (file:line: reason); empty after one that
  // loaded.
  const std::string& LastLoadError() const { return m_lastLoadError; }

  // State, in the order the game's code knows it.
  engine::WeakRef<engine::SceneObject> UICamera;
  engine::WeakRef<engine::ui::RectTransform> CanvasTrans;
  engine::WeakRef<engine::ui::Canvas> Canvas;
  std::map<::UIType, engine::WeakRef<engine::SceneObject>> m_UIParentCache;
  std::vector<std::pair<int64_t, engine::WeakRef<UIBase>>> m_UIOpening;  // opening order
  std::map<std::string, std::vector<engine::WeakRef<UIBase>>> m_UIClose;
  int64_t m_nextGUID = 0;
  engine::AssetLoader* assets = nullptr;
  int32_t invLength = 800;
  std::map<std::string, std::vector<std::function<void(engine::SceneObject*)>>> _loadActionDic;
  std::map<std::string, bool> _loadStateDic;

 private:
  engine::SceneObject* JudgeCacheAndShow(const std::string& uiPath, bool onlyOne);
  void HandleUI(engine::SceneObject* obj, std::shared_ptr<const void> handle);
  engine::SceneObject* Instantiate(const std::string& uiPath, std::shared_ptr<const void>& handle);
  void AddloadAction(const std::string& uiPath, std::function<void(engine::SceneObject*)> act);
  void CreateUIByPathAsyncEx(const std::string& uiPath, std::function<void(engine::SceneObject*)> act, bool onlyOne);
  void FinishAsyncLoad(const std::string& uiPath, bool loaded);
  std::vector<std::pair<int64_t, engine::WeakRef<UIBase>>>::iterator FindOpen(int64_t guid);

  engine::Scene* m_scene = nullptr;
  std::unique_ptr<engine::ui::LayoutLibrary> m_ownLayouts;
  engine::ui::LayoutLibrary* m_layouts = nullptr;
  std::map<std::string, engine::AssetRequest> m_requests;
  std::string m_lastLoadError;
  bool m_ready = false;
};
