/*
 * Turns the two strip elements of a layout into components, in two stages. The parse functions
 * read and check the attributes and return a builder; the builder later adds the component to its
 * object and asks the layout context to resolve the stored paths. References between objects are
 * thus filled in by callbacks, through ResolveInto. RegisterDiceProcess connects both parsers, and
 * the atlas they draw from, to the engine.
 */
#include "game/ui/panels/strip/DiceProcessLayout.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/LayoutRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/panels/strip/DiceSprites.h"
#include "game/ui/panels/strip/UIDiceProcess.h"
#include "game/ui/panels/strip/UIDiceProcessItem.h"

namespace {
using engine::SceneObject;
using engine::ui::LayoutAttributes;
using engine::ui::LayoutBuilder;
using engine::ui::LayoutContext;

// Empty parts are dropped, so "a,,b," gives a and b. Spaces are kept as part of a path.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// An absent attribute and an empty one are reported alike, under the attribute's own name.
std::string RequiredPath(LayoutAttributes& a, std::string_view name) {
  std::string path;
  if (!a.GetString(name, path) || path.empty()) a.Fail(name, "a path is needed");
  return path;
}

// Resolves path to a component of type T and passes it to apply together with the owner. The
// callback holds the owner weakly, so if it runs after the owner is gone it does nothing.
template <class T, class Owner, class Apply>
void ResolveInto(LayoutContext& ctx, SceneObject& from, const std::string& path, const std::string& where, Owner* owner,
                 Apply apply) {
  engine::WeakRef<Owner> self(owner);
  ctx.ResolveComponent<T>(from, path, where, std::function<void(T&)>([self, apply](T& t) {
                            if (Owner* o = self.Get()) apply(*o, t);
                          }));
}

LayoutBuilder ParseDiceProcess(LayoutAttributes& a) {
  const std::string where = a.Where();
  const std::string slider = RequiredPath(a, "slider");
  const std::string imgParent = RequiredPath(a, "imgParent");
  const std::string sliderBG = RequiredPath(a, "sliderBG");
  // Both atlas names start as kAtlas, the value that stands when GetString writes nothing.
  std::string itemList, spriteAtlas = DiceSprites::kAtlas, atlas = DiceSprites::kAtlas, badges;
  a.GetString("items", itemList);
  a.GetString("spriteAtlas", spriteAtlas);
  a.GetString("atlas", atlas);
  a.GetString("awardImg", badges);
  const std::vector<std::string> items = SplitList(itemList);
  // The strip's code addresses its items by slots 0 to 3, so the list has to name exactly
  // kItemCount of them.
  if (static_cast<int>(items.size()) != UIDiceProcess::kItemCount) a.Fail("items", "needs 4 item paths");
  std::array<SpriteRef, 2> award;
  const std::vector<std::string> sprites = SplitList(badges);
  if (sprites.size() != 2) a.Fail("awardImg", "needs 2 pictures: reached, not reached");
  // The second bound keeps the writes inside the two-element award array, however many pictures
  // the list holds.
  for (size_t i = 0; i < sprites.size() && i < 2; ++i) {
    const size_t slash = sprites[i].find('/');
    // "Icons/Check" has its slash at 5 and splits into "Icons" and "Check". A name with no slash,
    // nothing before it or nothing after it is refused. Only the first slash splits, so a later
    // one would stay in the sprite name.
    if (slash == std::string::npos || slash == 0 || slash + 1 == sprites[i].size()) {
      a.Fail("awardImg", "\"" + sprites[i] + "\" is not \"Atlas/Sprite\"");
      break;
    }
    award[i] = {sprites[i].substr(0, slash), sprites[i].substr(slash + 1)};
  }
  // The builder captures copies of the parsed values and does not use the attribute object, so it
  // does not depend on that object living on.
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* p = o.AddComponent<UIDiceProcess>();
    p->SpriteAtlas = spriteAtlas;
    p->atlas = atlas;
    p->awardImg = award;
    // The slots must exist before the callbacks below write to items[i]. Writing by index also
    // keeps the layout's left-to-right order whatever order the paths resolve in, and an
    // unresolved item stays an empty slot.
    p->items.resize(items.size());
    ResolveInto<engine::ui::RectTransform>(ctx, o, slider, where, p,
                                           [](UIDiceProcess& x, engine::ui::RectTransform& r) { x.SliderTrans = &r; });
    ResolveInto<engine::ui::RectTransform>(ctx, o, imgParent, where, p,
                                           [](UIDiceProcess& x, engine::ui::RectTransform& r) { x.ImgParentTrans = &r; });
    ResolveInto<engine::ui::Image>(ctx, o, sliderBG, where, p,
                                   [](UIDiceProcess& x, engine::ui::Image& i) { x.SliderBG = &i; });
    for (size_t i = 0; i < items.size(); ++i)
      ResolveInto<UIDiceProcessItem>(ctx, o, items[i], where, p,
                                     [i](UIDiceProcess& x, UIDiceProcessItem& item) { x.items[i] = &item; });
  };
}

LayoutBuilder ParseDiceProcessItem(LayoutAttributes& a) {
  const std::string where = a.Where();
  const std::string img = RequiredPath(a, "img");
  const std::string award = RequiredPath(a, "award");
  return [=](SceneObject& o, LayoutContext& ctx) {
    auto* item = o.AddComponent<UIDiceProcessItem>();
    // The item's own Awake looks for a rectangle only when this reference is empty, so the one set
    // here is kept.
    item->rectTrans = &engine::ui::RectTransform::Ensure(o);
    ResolveInto<engine::ui::Image>(ctx, o, img, where, item,
                                   [](UIDiceProcessItem& x, engine::ui::Image& i) { x.img = &i; });
    ResolveInto<engine::ui::Image>(ctx, o, award, where, item,
                                   [](UIDiceProcessItem& x, engine::ui::Image& i) { x.award = &i; });
  };
}
}  // namespace

void RegisterDiceProcess() {
  engine::SpriteAtlasService& atlases = engine::DefaultSpriteAtlases();
  // DiceSprites::Register would replace an atlas already registered under this name; the test
  // keeps the existing one when this function is called again.
  if (!atlases.HasAtlas(DiceSprites::kAtlas)) DiceSprites::Register(atlases);
  engine::ui::LayoutRegistry::Register("UIDiceProcess", ParseDiceProcess);
  engine::ui::LayoutRegistry::Register("UIDiceProcessItem", ParseDiceProcessItem);
}
