/*
 * Makes the framework's components available to layout files and its two message windows available
 * by name. Each Parse function reads and checks the attributes of one element and returns a
 * builder that holds the values by copy. The builder runs later with the object it is to furnish:
 * it adds the component, sets the fields and asks the context to resolve references to other
 * objects. RegisterUIFramework ties each parser to its element name, so it has to run before a
 * layout that uses these elements is parsed.
 */
#include "game/ui/framework/UIFramework.h"

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/LayoutRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/CircularList.h"
#include "game/ui/framework/DropDownItem.h"
#include "game/ui/framework/ImageText.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/MyDropDown.h"
#include "game/ui/framework/MyScrollView.h"
#include "game/ui/framework/PointerEventRelay.h"
#include "engine/ui/LayoutOptional.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/ScaleButtonLayout.h"
#include "game/ui/framework/SizeToDragMode.h"
#include "game/ui/framework/UIAnim_DoSacle.h"
#include "game/ui/framework/UIBtnAni.h"
#include "game/ui/framework/UIChangeFont.h"
#include "game/ui/framework/UIMessageBox.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UISimpleMsg.h"

namespace {
using engine::SceneObject;
using engine::ui::LayoutAttributes;
using engine::ui::LayoutBuilder;
using engine::ui::LayoutRef;
using engine::ui::OptAttribute;
using engine::ui::ReadLayoutRef;
using engine::ui::LayoutContext;
using engine::ui::LayoutRegistry;


// Empty parts are dropped but spaces are kept: "a,,b," gives "a" and "b", while "a, b" gives "a"
// and " b".
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) items.push_back(item);
  return items;
}

std::vector<LayoutRef> ReadRefs(LayoutAttributes& a, std::string_view name) {
  std::string text;
  std::vector<LayoutRef> refs;
  if (!a.GetString(name, text)) return refs;
  // Each path keeps the place it was read from, which Resolve later passes on to the context with
  // it.
  for (std::string& path : SplitList(text)) refs.push_back(LayoutRef{std::move(path), a.Where()});
  return refs;
}

// "Atlas/Sprite,Atlas/Sprite,..."
std::vector<SpriteRef> ReadSprites(LayoutAttributes& a, std::string_view name) {
  std::string text;
  std::vector<SpriteRef> sprites;
  if (!a.GetString(name, text)) return sprites;
  for (const std::string& s : SplitList(text)) {
    const size_t slash = s.find('/');
    // Needs text on both sides of the first slash, so "Icons/", "/Star" and "Star" fail. Later
    // slashes belong to the sprite: "Icons/a/b" is sprite "a/b" in atlas "Icons".
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) {
      a.Fail(name, "\"" + s + "\" is not \"Atlas/Sprite\"");
      // One bad entry discards the whole list. The empty result passes the count checks in
      // ParseImageText, so the same attribute is not reported twice.
      return {};
    }
    sprites.push_back({s.substr(0, slash), s.substr(slash + 1)});
  }
  return sprites;
}

// Looks up the component T that ref names and hands it to apply along with the owner. The caller
// names T; Owner and Fn follow from the arguments. An unset reference is skipped and leaves the
// owner's field as it was.
template <class T, class Owner, class Fn>
void Resolve(LayoutContext& ctx, SceneObject& from, const LayoutRef& ref, Owner* owner, Fn apply) {
  if (!ref) return;
  // The callback holds the owner weakly, so a reference resolved after the owner is gone is
  // ignored. For the same reason apply must use the owner it is given and not capture the pointer.
  engine::WeakRef<Owner> self(owner);
  ctx.ResolveComponent<T>(from, ref.path, ref.where, std::function<void(T&)>([self, apply](T& t) {
                            if (Owner* o = self.Get()) apply(*o, t);
                          }));
}

// The same as Resolve for fields that need the object itself and no particular component on it.
template <class Owner, class Fn>
void ResolveObject(LayoutContext& ctx, SceneObject& from, const LayoutRef& ref, Owner* owner, Fn apply) {
  if (!ref) return;
  engine::WeakRef<Owner> self(owner);
  ctx.Resolve(from, ref.path, ref.where, [self, apply](SceneObject& o) {
    if (Owner* w = self.Get()) apply(*w, o);
  });
}



LayoutBuilder ParseImageText(LayoutAttributes& a) {
  LayoutRef symbol = ReadLayoutRef(a, "symbol");
  std::vector<LayoutRef> places = ReadRefs(a, "sprites");
  std::vector<SpriteRef> digits = ReadSprites(a, "numSprites");
  std::vector<SpriteRef> signs = ReadSprites(a, "symbolSprites");
  // The list may be left out, but a partial one is refused, since the pictures stand for the
  // digits by position.
  if (!digits.empty() && digits.size() != 10) a.Fail("numSprites", "needs 10 pictures, one per digit");
  if (!signs.empty() && signs.size() != 2) a.Fail("symbolSprites", "needs 2 pictures: zero or positive, negative");
  auto maxCount = OptAttribute<int>(a, "maxCount", &LayoutAttributes::GetInt);
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* t = o.AddComponent<ImageText>();
    t->numSprites = digits;
    t->symbolSprites = signs;
    // Without maxCount the number of places decides: three paths in "sprites" give 3.
    t->maxCount = maxCount.value_or(static_cast<int>(places.size()));
    // Sized before any reference is resolved, because each callback writes straight to its own
    // index. A place that is not resolved stays an empty reference, and the others keep their
    // positions.
    t->sprites.resize(places.size());
    for (size_t i = 0; i < places.size(); ++i)
      Resolve<engine::ui::Image>(ctx, o, places[i], t, [i](ImageText& x, engine::ui::Image& img) { x.sprites[i] = &img; });
    Resolve<engine::ui::Image>(ctx, o, symbol, t, [](ImageText& x, engine::ui::Image& img) { x.symbol = &img; });
  };
}

LayoutBuilder ParseMyDropDown(LayoutAttributes& a) {
  LayoutRef scroll = ReadLayoutRef(a, "scroll"), content = ReadLayoutRef(a, "content"), mainBtn = ReadLayoutRef(a, "mainBtn"),
      mainText = ReadLayoutRef(a, "mainText"), arrow = ReadLayoutRef(a, "arrow");
  std::string prafab;
  a.GetString("prafab", prafab);
  // The builder must own its data, since the attributes belong to the parse step; that is why
  // every builder here captures by value.
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* d = o.AddComponent<MyDropDown>();
    d->prafab = prafab;
    ResolveObject(ctx, o, scroll, d, [](MyDropDown& x, SceneObject& s) { x.scroll = &s; });
    ResolveObject(ctx, o, content, d, [](MyDropDown& x, SceneObject& s) { x.content = &s; });
    ResolveObject(ctx, o, arrow, d, [](MyDropDown& x, SceneObject& s) { x.Arrow = &s; });
    Resolve<ScaleButton>(ctx, o, mainBtn, d, [](MyDropDown& x, ScaleButton& b) { x.MainBtn = &b; });
    Resolve<engine::ui::Text>(ctx, o, mainText, d, [](MyDropDown& x, engine::ui::Text& t) { x.MainText = &t; });
  };
}

// Builds the entry that a MyDropDown creates from its prafab layout; the three references point to
// parts of that entry.
LayoutBuilder ParseDropDownItem(LayoutAttributes& a) {
  LayoutRef text = ReadLayoutRef(a, "text"), mark = ReadLayoutRef(a, "mark"), clickBtn = ReadLayoutRef(a, "clickBtn");
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* d = o.AddComponent<DropDownItem>();
    Resolve<engine::ui::Text>(ctx, o, text, d, [](DropDownItem& x, engine::ui::Text& t) { x.text = &t; });
    ResolveObject(ctx, o, mark, d, [](DropDownItem& x, SceneObject& m) { x.mark = &m; });
    Resolve<ScaleButton>(ctx, o, clickBtn, d, [](DropDownItem& x, ScaleButton& b) { x.clickBtn = &b; });
  };
}

LayoutBuilder ParseDoSacle(LayoutAttributes& a) {
  auto cd = OptAttribute<float>(a, "cd", &LayoutAttributes::GetFloat);
  auto duration = OptAttribute<float>(a, "duration", &LayoutAttributes::GetFloat);
  auto strength = OptAttribute<float>(a, "strength", &LayoutAttributes::GetFloat);
  auto vibrato = OptAttribute<int>(a, "vibrato", &LayoutAttributes::GetInt);
  auto initScale = OptAttribute<glm::vec3>(a, "initScale", &LayoutAttributes::GetVec3);
  return [=](SceneObject& o, LayoutContext&) {
    auto* s = o.AddComponent<UIAnim_DoSacle>();
    // Only attributes present in the layout are written, so the component's own defaults hold for
    // the rest: without "cd" the shake still comes every 5 seconds.
    if (cd) s->cd = *cd;
    if (duration) s->duration = *duration;
    if (strength) s->strength = *strength;
    // Not range checked here; Shake raises anything below 1 to one turn.
    if (vibrato) s->vibrato = *vibrato;
    if (initScale) s->initScale = *initScale;
  };
}

LayoutBuilder ParseBtnAni(LayoutAttributes& a) {
  LayoutRef target = ReadLayoutRef(a, "btnAni");
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* b = o.AddComponent<UIBtnAni>();
    // Without the attribute nothing is resolved, and the button squashes its own object, as
    // UIBtnAni::Awake arranges.
    ResolveObject(ctx, o, target, b, [](UIBtnAni& x, SceneObject& t) { x.btnAni = &t; });
  };
}

LayoutBuilder ParseSizeToDragMode(LayoutAttributes& a) {
  LayoutRef scroll = ReadLayoutRef(a, "scrollRect");
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* s = o.AddComponent<SizeToDragMode>();
    // When "scrollRect" is left out, SizeToDragMode::Awake searches up the parents instead.
    Resolve<engine::ui::ScrollRect>(ctx, o, scroll, s, [](SizeToDragMode& x, engine::ui::ScrollRect& r) { x.scrollRect = &r; });
  };
}

LayoutBuilder ParseMyScrollView(LayoutAttributes& a) {
  std::string prefab;
  a.GetString("itemPrefab", prefab);
  auto itemRect = OptAttribute<glm::vec2>(a, "itemRect", &LayoutAttributes::GetVec2);
  auto maxItems = OptAttribute<int>(a, "maxItemCount", &LayoutAttributes::GetInt);
  auto rows = OptAttribute<int>(a, "datasNum", &LayoutAttributes::GetInt);
  auto horizontal = OptAttribute<bool>(a, "horizontal", &LayoutAttributes::GetBool);
  // Zero is allowed and still gives one entry, because the list makes maxItemCount + 1.
  if (maxItems && *maxItems < 0) a.Fail("maxItemCount", "must be 0 or more");
  // A negative row count would give the content a negative length; zero gives an empty list.
  if (rows && *rows < 0) a.Fail("datasNum", "must be 0 or more");
  return [=](SceneObject& o, LayoutContext&) {
    // MyScrollView::Start uses these values once to size the content and create the entries, so
    // the builder fills them in right after adding the component.
    auto* v = o.AddComponent<MyScrollView>();
    v->itemPrefab = prefab;
    if (itemRect) v->itemRect = *itemRect;
    if (maxItems) v->maxItemCount = *maxItems;
    if (rows) v->datasNum = *rows;
    if (horizontal) v->IsHorizontal = *horizontal;
  };
}

LayoutBuilder ParseCircularList(LayoutAttributes& a) {
  auto cell = OptAttribute<glm::vec2>(a, "cellSize", &LayoutAttributes::GetVec2);
  // The starting value serves as the default. Unlike cellSize it is always written to the
  // component, so CircularList's own initial rank never applies to one built from a layout.
  RankType rank = RankType::Horizontal;
  a.GetEnum<RankType>("rankType", rank, {{"horizontal", RankType::Horizontal}, {"vertical", RankType::Vertical}});
  LayoutRef container = ReadLayoutRef(a, "container");
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* c = o.AddComponent<CircularList>();
    if (cell) c->_cellSize = *cell;
    c->_rankType = rank;
    Resolve<engine::ui::RectTransform>(ctx, o, container, c, [](CircularList& x, engine::ui::RectTransform& r) { x._container = &r; });
  };
}

LayoutBuilder ParseLanguageText(LayoutAttributes& a) {
  std::string key, extra;
  a.GetString("key", key);
  a.GetString("extraStr", extra);
  return [=](SceneObject& o, LayoutContext&) {
    auto* t = o.AddComponent<LanguageText>();
    // Both strings are assigned whether or not the layout gave them, replacing what the component
    // started with.
    t->key = key;
    t->extraStr = extra;
  };
}

// Takes [text, flag]; the flag counts as true when it is left out. Returns null when there is no
// window manager.
UIBase* OpenToast(const nlohmann::json& args) {
  UIMgr* mgr = UIMgr::Ins();
  if (!mgr) return nullptr;
  return mgr->ShowSimpleMsg(WindowRegistry::ArgString(args, 0), WindowRegistry::ArgBool(args, 1, true));
}

// [context, title, withCancel]: the driver cannot pass callbacks, so the buttons only close.
UIBase* OpenMessageBox(const nlohmann::json& args) {
  UIMgr* mgr = UIMgr::Ins();
  if (!mgr) return nullptr;
  std::function<void()> cancel;
  // An empty cancel means no cancel choice. The lambda does nothing when called, but it makes the
  // function non-empty, and that is what tells ShowMessageBox the two cases apart.
  if (WindowRegistry::ArgBool(args, 2, false)) cancel = [] {};
  return mgr->ShowMessageBox(WindowRegistry::ArgString(args, 0), WindowRegistry::ArgString(args, 1), [] {}, cancel);
}
}  // namespace

// Call once at start-up, before layouts are loaded or windows are opened by name. The strings are
// the element names written in layout files, so changing one breaks the layouts that use it.
void RegisterUIFramework() {
  LanguageManager::InstallTextProvider();
  LayoutRegistry::RegisterComponent<UIBase>("UIBase");
  // Window classes also register an opener, which turns a JSON argument list into the matching
  // UIMgr call.
  RegisterWindowClass<UISimpleMsg>("UISimpleMsg", OpenToast);
  RegisterWindowClass<UIMessageBox>("UIMessageBox", OpenMessageBox);
  // The parser is a template on the button class, so a button derived from ScaleButton can
  // register under its own name with the same attributes.
  LayoutRegistry::Register("ScaleButton", ParseScaleButtonAs<ScaleButton>);
  LayoutRegistry::Register("ImageText", ParseImageText);
  LayoutRegistry::Register("MyDropDown", ParseMyDropDown);
  LayoutRegistry::Register("DropDownItem", ParseDropDownItem);
  LayoutRegistry::Register("UIAnim_DoSacle", ParseDoSacle);
  LayoutRegistry::Register("UIBtnAni", ParseBtnAni);
  LayoutRegistry::Register("SizeToDragMode", ParseSizeToDragMode);
  LayoutRegistry::Register("MyScrollView", ParseMyScrollView);
  LayoutRegistry::Register("CircularList", ParseCircularList);
  // Registered without a parser of its own, as its actions are functions that only code can set.
  LayoutRegistry::RegisterComponent<PointerEventRelay>("PointerEventRelay");
  LayoutRegistry::Register("LanguageText", ParseLanguageText);
  LayoutRegistry::RegisterComponent<UIChangeFont>("UIChangeFont");
}
