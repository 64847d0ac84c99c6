/*
 * Turns a layout key into a live window and tracks it until it closes. A request tries an open
 * window (with onlyOne), then a hidden one, and only then loads the layout. New and reused windows
 * both pass through HandleUI, which puts them on their layer, gives them a fresh GUID and records
 * them as open; Close finds them by that GUID. The synchronous and asynchronous paths share these
 * tables, and the toast and message box helpers build on the synchronous one. The tables hold weak
 * references, so lookups have to allow for windows that are gone.
 */
#include "game/ui/framework/UIMgr.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/services/XDebug.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIMessageBox.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/UISimpleMsg.h"

namespace {
constexpr const char* kTag = "UI";
UIMgr* g_instance = nullptr;

// The reader keeps the plain loader pointer, so the loader must live as long as the library that
// uses it.
engine::ui::LayoutReader ReaderOf(engine::AssetLoader* assets) {
  return [assets](std::string_view key) -> std::optional<engine::ui::LayoutSource> {
    if (!assets) return std::nullopt;
    std::shared_ptr<engine::TextAsset> text = assets->Load<engine::TextAsset>(key);
    if (!text) return std::nullopt;
    return engine::ui::LayoutSource{text->text, text->filePath.string()};
  };
}

// Replaces the first "{0}" only, three characters long: "Cards +{0}" with "5" gives "Cards +5".
// Text without it comes back unchanged.
std::string ReplacePlaceholder(std::string text, const std::string& value) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

UIMgr* UIMgr::Ins() { return g_instance; }

UIMgr::UIMgr(engine::AssetLoader* loader, engine::Scene* scene, engine::ui::LayoutLibrary* layouts)
    : assets(loader), m_scene(scene ? scene : engine::Scene::Current()), m_layouts(layouts) {
  if (!m_layouts) {
    m_ownLayouts = std::make_unique<engine::ui::LayoutLibrary>(ReaderOf(loader));
    m_layouts = m_ownLayouts.get();
  }
  // Set before the root is looked up, so Ins() also returns a manager whose IsReady is false.
  g_instance = this;
  invLength = 800;
  engine::SceneObject* root = m_scene ? m_scene->Find("Canvas") : nullptr;
  if (!root) {
    XDebug::LogError("UIRoot not found", kLogKey);
    CM_LOG_ERROR(kTag, "UIRoot not found");
    return;
  }
  CanvasTrans = &engine::ui::RectTransform::Ensure(*root);
  Canvas = root->GetComponent<engine::ui::Canvas>();
  UICamera = m_scene->Find("Main Camera");

  // Only screens wider than 16:9 (about 1.78) change the match: 2400 x 1080 gives 2.22 and sets it
  // to 1, while 1080 x 1920 gives 0.56 and keeps the scaler's own value.
  if (auto* scaler = root->GetComponent<engine::ui::CanvasScaler>()) {
    const glm::vec2 screen = Canvas ? Canvas->GetScreenSize() : glm::vec2(1080.0f, 1920.0f);
    if (screen.y > 0.0f && screen.x / screen.y > 16.0f / 9.0f) {
      scaler->SetMatchWidthOrHeight(1.0f);
      if (Canvas) Canvas->ApplyScreen();
    }
  }

  engine::SceneObject* main = root->Find("Main");
  if (!main) {
    CM_LOG_ERROR(kTag, "the root canvas has no child \"Main\"; made one");
    main = m_scene->CreateObject("Main", root);
    main->SetLayer(engine::Layers::kUI);
    engine::ui::RectTransform::Ensure(*main).Stretch();
  }
  for (size_t i = 0; i < kUITypes.size(); ++i) {
    const ::UIType type = kUITypes[i];
    engine::SceneObject* layer = m_scene->CreateObject(UITypeName(type), main);
    layer->SetLayer(engine::Layers::kUI);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(*layer);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    layer->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Each layer sits one invLength in front of or behind the last along z: index 0 gets 800,
    // index 1 gets 0, index 2 gets -800.
    const float z = static_cast<float>(invLength) - static_cast<float>(i) * static_cast<float>(invLength);
    rect.SetAnchoredPosition3D({0.0f, 0.0f, z});
    const int32_t value = static_cast<int32_t>(type);
    // Types from 2 up sort on their own canvas by their enum value, with SceneUI pinned to 0;
    // lower types get no canvas of their own.
    if (value >= 2) {
      auto* canvas = layer->AddComponent<engine::ui::Canvas>();
      canvas->SetOverrideSorting(true);
      canvas->SetSortOrder(type == ::UIType::SceneUI ? 0 : value);
      // Graphics of every active canvas take touches; the layer needs no raycaster of its own.
    }
    m_UIParentCache[type] = layer;
  }
  m_ready = true;
}

UIMgr::~UIMgr() {
  // A later manager may have taken the slot; it must not be cleared by the older one.
  if (g_instance == this) g_instance = nullptr;
}

engine::SceneObject* UIMgr::GetUIParent(::UIType type) const {
  auto it = m_UIParentCache.find(type);
  return it == m_UIParentCache.end() ? nullptr : it->second.Get();
}

int64_t UIMgr::GetNextGUID() {
  // The first GUID is 1. The counter goes back to 0 instead of reaching the maximum, so the
  // addition cannot overflow.
  m_nextGUID = m_nextGUID + 1 == std::numeric_limits<int64_t>::max() ? 0 : m_nextGUID + 1;
  return m_nextGUID;
}

// Returns end() for an unknown GUID. The iterator goes stale once a window opens or closes, so
// don't hold it across calls that may do either.
std::vector<std::pair<int64_t, engine::WeakRef<UIBase>>>::iterator UIMgr::FindOpen(int64_t guid) {
  return std::find_if(m_UIOpening.begin(), m_UIOpening.end(), [guid](const auto& e) { return e.first == guid; });
}

UIBase* UIMgr::GetUIByPath(std::string_view uiPath) const {
  for (const auto& [guid, ref] : m_UIOpening)
    if (UIBase* ui = ref.Get(); ui && ui->UIPath == uiPath) return ui;
  return nullptr;
}

std::vector<UIBase*> UIMgr::GetUIListByPath(std::string_view uiPath) const {
  std::vector<UIBase*> list;
  for (const auto& [guid, ref] : m_UIOpening)
    if (UIBase* ui = ref.Get(); ui && ui->UIPath == uiPath) list.push_back(ui);
  return list;
}

// Searches from the back because new entries are appended. Windows already being destroyed are
// skipped, which GetUIByPath does not do.
UIBase* UIMgr::GetNewestByClass(std::string_view className) const {
  for (auto it = m_UIOpening.rbegin(); it != m_UIOpening.rend(); ++it)
    if (UIBase* ui = it->second.Get(); ui && !ui->GetObject().IsDestroying() && ui->ClassName() == className)
      return ui;
  return nullptr;
}

std::vector<UIBase*> UIMgr::GetOpenWindows() const {
  std::vector<UIBase*> list;
  for (const auto& [guid, ref] : m_UIOpening)
    if (UIBase* ui = ref.Get()) list.push_back(ui);
  return list;
}

// May include windows destroyed while hidden, since dead entries are dropped only when
// JudgeCacheAndShow next looks for that key.
size_t UIMgr::HiddenCount(const std::string& uiPath) const {
  auto it = m_UIClose.find(uiPath);
  return it == m_UIClose.end() ? 0 : it->second.size();
}

engine::SceneObject* UIMgr::JudgeCacheAndShow(const std::string& uiPath, bool onlyOne) {
  if (onlyOne) {
    // An open window skips HandleUI, so its GUID, place in the opening order and Init state stay
    // untouched.
    if (UIBase* open = GetUIByPath(uiPath)) {
      open->GetObject().SetActive(true);
      return &open->GetObject();
    }
  }
  auto it = m_UIClose.find(uiPath);
  if (it == m_UIClose.end()) return nullptr;
  std::vector<engine::WeakRef<UIBase>>& list = it->second;
  // A hidden window destroyed with its layer (or by anyone else) is dropped, not reused.
  while (!list.empty() && (!list.back() || list.back()->GetObject().IsDestroying())) list.pop_back();
  if (list.empty()) return nullptr;
  UIBase* ui = list.back().Get();
  // No handle is passed because the window still holds the one from its creation. It gets a new
  // GUID and moves to the end of the opening order, so a GUID kept from before it was hidden no
  // longer closes it.
  HandleUI(&ui->GetObject(), nullptr);
  list.pop_back();
  ui->GetObject().SetActive(true);
  return &ui->GetObject();
}

// On success the layout goes out through handle, for the window to keep it alive. On a failed load
// or build, m_lastLoadError is always left with some reason, even if the library gave none.
engine::SceneObject* UIMgr::Instantiate(const std::string& uiPath, std::shared_ptr<const void>& handle) {
  if (!m_scene) return nullptr;
  m_lastLoadError.clear();
  std::shared_ptr<const engine::ui::LayoutAsset> layout = m_layouts->Load(uiPath, &m_lastLoadError);
  if (!layout) {
    if (m_lastLoadError.empty()) m_lastLoadError = uiPath + ": the layout cannot be loaded";
    return nullptr;
  }
  engine::SceneObject* obj = m_layouts->Instantiate(*layout, *m_scene, nullptr, &m_lastLoadError);
  if (obj) {
    handle = layout;
    m_lastLoadError.clear();
  } else if (m_lastLoadError.empty()) {
    m_lastLoadError = uiPath + ": the layout cannot be made";
  }
  return obj;
}

engine::SceneObject* UIMgr::CreateUIByPath(const std::string& uiPath, bool onlyOne) {
  if (engine::SceneObject* cached = JudgeCacheAndShow(uiPath, onlyOne)) return cached;
  std::shared_ptr<const void> handle;
  engine::SceneObject* obj = Instantiate(uiPath, handle);
  if (!obj) return nullptr;
  HandleUI(obj, std::move(handle));
  // HandleUI has made sure a UIBase exists, so the pointer is not null here. It has also run Init
  // already, so Init comes before this assignment.
  obj->GetComponent<UIBase>()->UIPath = uiPath;
  return obj;
}

void UIMgr::HandleUI(engine::SceneObject* obj, std::shared_ptr<const void> handle) {
  UIBase* ui = obj->GetComponent<UIBase>();
  // A layout without a window component gets a plain UIBase, so it can still be tracked and
  // closed.
  if (!ui) ui = obj->AddComponent<UIBase>();
  if (handle) ui->m_assetHandle = std::move(handle);
  if (engine::SceneObject* layer = GetUIParent(ui->UIType()))
    SetUIParent(engine::ui::RectTransform::Ensure(*obj), layer, true);
  else
    CM_LOG_WARN(kTag, "no layer %d for %s", static_cast<int>(ui->UIType()), obj->GetName().c_str());
  ui->GUID = GetNextGUID();
  // Recorded before Init runs, so Init can already find the window in the table by its GUID.
  m_UIOpening.emplace_back(ui->GUID, ui);
  ui->Init(this);
}

void UIMgr::SetUIParent(engine::ui::RectTransform& uiRect, engine::SceneObject* parent, bool matchParent) {
  uiRect.GetObject().SetParent(parent, false);
  uiRect.GetTransform().SetLocalScale(glm::vec3(1.0f));
  if (matchParent) {
    // Zero offsets pull the edges onto the anchors, so the window fills its layer only if its
    // anchors are stretched.
    uiRect.SetOffsetMin({0.0f, 0.0f});
    uiRect.SetOffsetMax({0.0f, 0.0f});
  }
  uiRect.SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
}

void UIMgr::CreateUIByPathAsync(const std::string& uiPath, std::function<void(engine::SceneObject*)> act,
                                bool onlyOne) {
  CreateUIByPathAsyncEx(uiPath, std::move(act), onlyOne);
}

void UIMgr::AddloadAction(const std::string& uiPath, std::function<void(engine::SceneObject*)> act) {
  if (act) _loadActionDic[uiPath].push_back(std::move(act));
}

void UIMgr::CreateUIByPathAsyncEx(const std::string& uiPath, std::function<void(engine::SceneObject*)> act,
                                  bool onlyOne) {
  if (engine::SceneObject* cached = JudgeCacheAndShow(uiPath, onlyOne)) {
    // For an open or hidden window the callback runs before this call returns; callers must be
    // ready for that.
    if (act) act(cached);
    return;
  }
  // Queued before the in-flight check, so a second request for a loading key still gets its
  // callback. Two requests during one load make one window, and both callbacks receive it in
  // request order, whatever their onlyOne.
  AddloadAction(uiPath, std::move(act));
  if (_loadStateDic.count(uiPath)) return;
  _loadStateDic[uiPath] = true;
  if (!assets) {
    FinishAsyncLoad(uiPath, false);
    return;
  }
  m_requests[uiPath] = assets->LoadAsync<engine::TextAsset>(
      uiPath, [this, uiPath](std::shared_ptr<engine::TextAsset> text) { FinishAsyncLoad(uiPath, text != nullptr); });
}

void UIMgr::FinishAsyncLoad(const std::string& uiPath, bool loaded) {
  engine::SceneObject* obj = nullptr;
  // The loaded text itself is not used here; Instantiate gets the layout by key from the layout
  // library.
  if (loaded) {
    std::shared_ptr<const void> handle;
    obj = Instantiate(uiPath, handle);
    if (obj) {
      HandleUI(obj, std::move(handle));
      obj->GetComponent<UIBase>()->UIPath = uiPath;
    }
  }
  if (!obj) CM_LOG_ERROR(kTag, "window %s could not be loaded", uiPath.c_str());
  // The loading state is cleared before the callbacks run, so a callback can request the same key
  // again and start a new load.
  _loadStateDic.erase(uiPath);
  if (auto req = m_requests.find(uiPath); req != m_requests.end()) {
    engine::AssetRequest done = std::move(req->second);
    m_requests.erase(req);
  }
  auto it = _loadActionDic.find(uiPath);
  if (it == _loadActionDic.end()) return;
  // The chain is moved out first because a callback may add to _loadActionDic. After a failed load
  // each waiter is still called, with nullptr.
  std::vector<std::function<void(engine::SceneObject*)>> chain = std::move(it->second);
  _loadActionDic.erase(it);
  for (auto& act : chain) act(obj);
}

void UIMgr::Close(int64_t uiGUID, bool force) {
  auto it = FindOpen(uiGUID);
  if (it == m_UIOpening.end()) return;
  UIBase* ui = it->second.Get();
  // A closed window holds no pause, whether or not it resumed play itself.
  if (ui) ui->ReleasePause();
  if (ui && !ui->GetObject().IsDestroying()) {
    // Runs while the window is still in the table, so it counts as open in PanelCount and the
    // lookups during OnClose.
    ui->OnClose();
    engine::SceneObject& obj = ui->GetObject();
    const int32_t closeType = ui->CloseType();
    // Force destroys whatever the close type. Without it, a type other than 0 or 1 leaves the
    // object as it is and only removes it from the table.
    if (closeType == 0 || force) {
      m_scene->Destroy(&obj);
    } else if (closeType == 1) {
      obj.SetActive(false);
      m_UIClose[ui->UIPath].emplace_back(ui);
    }
  }
  // OnClose may have opened or closed windows; look the entry up again.
  it = FindOpen(uiGUID);
  if (it != m_UIOpening.end()) m_UIOpening.erase(it);
}

void UIMgr::CloseAll(bool force) {
  // The GUIDs are copied because Close changes the table. Windows opened by an OnClose during the
  // loop are not in the copy and stay open; ones already closed are ignored.
  std::vector<int64_t> guids;
  for (const auto& e : m_UIOpening) guids.push_back(e.first);
  for (int64_t g : guids) Close(g, force);
}

void UIMgr::CloseAll(int64_t whichPath, bool force) {
  std::vector<int64_t> guids;
  for (const auto& e : m_UIOpening)
    if (e.first != whichPath) guids.push_back(e.first);
  for (int64_t g : guids) Close(g, force);
}

UISimpleMsg* UIMgr::ShowSimpleMsg(const std::string& msg, bool isMoveUp) {
  if (msg.empty()) return nullptr;
  // With onlyOne false, toasts can be up side by side, and a hidden one is reused before a new one
  // is loaded.
  auto* toast = CreateUIByPath<UISimpleMsg>(UIResourcePath::UISimpleMsg, false);
  if (!toast) return nullptr;
  // The toast sounds once, from its Init.
  toast->Init(msg, isMoveUp);
  return toast;
}

UISimpleMsg* UIMgr::ShowSimpleMsgKey(const std::string& key, bool isMoveUp) {
  if (LanguageManager::GetStr(key).empty()) return nullptr;
  auto* toast = CreateUIByPath<UISimpleMsg>(UIResourcePath::UISimpleMsg, false);
  if (!toast) return nullptr;
  toast->InitKey(key, isMoveUp);
  return toast;
}

UISimpleMsg* UIMgr::ShowSimpleMsg(const std::string& msg, int32_t count, bool isMoveUp) {
  if (msg.empty()) return nullptr;
  int32_t same = 0;
  for (UIBase* ui : GetUIListByPath(UIResourcePath::UISimpleMsg))
    if (auto* toast = dynamic_cast<UISimpleMsg*>(ui); toast && toast->msg == msg) ++same;
  // With a count of 2, two matching toasts may be up and the third call returns nullptr. A count
  // of 0 or less never shows one.
  if (same >= count) return nullptr;
  auto* toast = CreateUIByPath<UISimpleMsg>(UIResourcePath::UISimpleMsg, false);
  if (!toast) return nullptr;
  // For "Cards +{0}" and a count of 5 the label shows "Cards +5", while msg is set back to the raw
  // text; otherwise the next call would find no match.
  toast->Init(ReplacePlaceholder(msg, std::to_string(count)), isMoveUp);
  // Counted by the text the caller passed, so the limit holds for the same call again.
  toast->msg = msg;
  return toast;
}

UISimpleMsg* UIMgr::ShowSimpleMsgKey(const std::string& key, int32_t count, bool isMoveUp) {
  if (LanguageManager::GetStr(key).empty()) return nullptr;
  int32_t same = 0;
  // Matches on the key, so toasts still count as the same after a language switch changes their
  // text.
  for (UIBase* ui : GetUIListByPath(UIResourcePath::UISimpleMsg))
    if (auto* toast = dynamic_cast<UISimpleMsg*>(ui); toast && toast->Key() == key) ++same;
  if (same >= count) return nullptr;
  auto* toast = CreateUIByPath<UISimpleMsg>(UIResourcePath::UISimpleMsg, false);
  if (!toast) return nullptr;
  toast->InitKey(key, isMoveUp, std::to_string(count));
  return toast;
}

UIMessageBox* UIMgr::ShowMessageBox(const std::string& _context, const std::string& _title, std::function<void()> sure,
                                    std::function<void()> cancle, const std::string& key) {
  // With onlyOne true, a call while a box is open fills that same box again, and the new callbacks
  // replace the earlier caller's.
  auto* box = CreateUIByPath<UIMessageBox>(UIResourcePath::UIMessageBox, true);
  if (!box) return nullptr;
  box->Init(_context, _title, std::move(sure), std::move(cancle), key);
  return box;
}
