// The toolkit's components as layout elements. Each parser reads its attributes once, when a
// file loads; the builder it returns applies them at each instantiation.
#include <algorithm>
#include <memory>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRegistry.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/LayoutOptional.h"
#include "engine/ui/AllowOverflow.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// Turns the attributes of a layout element into components on a SceneObject, in two phases. When a
// parser runs, it reads its attributes into optionals, records bad values on the LayoutAttributes
// and returns a lambda that holds copies of what it read. When that builder runs, it adds its
// component and calls setters, mostly just for attributes that were present, so the component's
// own defaults survive. References to other objects go through the LayoutContext, whose callbacks
// attach the target once it is resolved. The registration function at the end ties element names
// to parsers and has to run before those names can be looked up.
std::optional<float> OptFloat(LayoutAttributes& a, std::string_view n) { return OptAttribute<float>(a, n, &LayoutAttributes::GetFloat); }
std::optional<bool> OptBool(LayoutAttributes& a, std::string_view n) { return OptAttribute<bool>(a, n, &LayoutAttributes::GetBool); }
std::optional<int> OptInt(LayoutAttributes& a, std::string_view n) { return OptAttribute<int>(a, n, &LayoutAttributes::GetInt); }
std::optional<glm::vec2> OptVec2(LayoutAttributes& a, std::string_view n) { return OptAttribute<glm::vec2>(a, n, &LayoutAttributes::GetVec2); }
std::optional<Color> OptColor(LayoutAttributes& a, std::string_view n) { return OptAttribute<Color>(a, n, &LayoutAttributes::GetColor); }
std::optional<std::string> OptString(LayoutAttributes& a, std::string_view n) { return OptAttribute<std::string>(a, n, &LayoutAttributes::GetString); }

// Gives nullopt both for an absent attribute and for an unknown name, but the unknown name also
// leaves an error recorded by GetEnum. "center" and "middle-center" are two spellings of the same
// anchor.
std::optional<TextAnchor> OptAnchor(LayoutAttributes& a, std::string_view name) {
  TextAnchor v{};
  if (a.GetEnum<TextAnchor>(name, v,
                            {{"upper-left", TextAnchor::UpperLeft}, {"upper-center", TextAnchor::UpperCenter},
                             {"upper-right", TextAnchor::UpperRight}, {"middle-left", TextAnchor::MiddleLeft},
                             {"center", TextAnchor::MiddleCenter}, {"middle-center", TextAnchor::MiddleCenter},
                             {"middle-right", TextAnchor::MiddleRight}, {"lower-left", TextAnchor::LowerLeft},
                             {"lower-center", TextAnchor::LowerCenter}, {"lower-right", TextAnchor::LowerRight}}))
    return v;
  return std::nullopt;
}

// "l,r,t,b" or one number for all four sides.
std::optional<Padding> OptPadding(LayoutAttributes& a, std::string_view name) {
  std::string text;
  if (!a.GetString(name, text)) return std::nullopt;
  // The array starts uninitialized, so it may be read only after ParseFloats has succeeded, and
  // only up to the count it reports.
  float v[4];
  int n = 0;
  // Two or three numbers parse well but are refused here, since it would be unclear which sides
  // they mean. "8" gives n = 1 and "8,8,4,4" gives n = 4, while "8,4" gives n = 2 and is reported
  // with the full text.
  if (!LayoutAttributes::ParseFloats(text, v, 4, n) || (n != 1 && n != 4)) {
    a.Fail(name, "\"" + text + "\" is not \"left,right,top,bottom\" or one number");
    return std::nullopt;
  }
  // One number is spread over the four sides, so "8" becomes 8, 8, 8, 8. Only v[0] has been filled
  // in this case.
  if (n == 1) return Padding{v[0], v[0], v[0], v[0]};
  return Padding{v[0], v[1], v[2], v[3]};
}


// T cannot be deduced from the arguments and has to be named by the caller. It decides which
// component is looked up and what the callback receives. The callback is stored in a
// std::function, so whatever it captures must be copyable.
template <class T, class Fn>
void ResolveRef(LayoutContext& ctx, SceneObject& from, const LayoutRef& ref, Fn&& apply) {
  // A reference that was not given tests false and is skipped without an error, which lets
  // builders pass optional references straight through.
  if (!ref) return;
  ctx.ResolveComponent<T>(from, ref.path, ref.where, std::function<void(T&)>(std::forward<Fn>(apply)));
}

// Attributes every Graphic takes.
struct GraphicAttrs {
  // An empty optional means the attribute was not given, which is different from one given with
  // the default value: only the latter leads to a setter call.
  std::optional<Color> color;
  std::optional<bool> raycastTarget;
  void Read(LayoutAttributes& a) {
    color = OptColor(a, "color");
    raycastTarget = OptBool(a, "raycastTarget");
  }
  // Const because builders keep this struct as a by-value capture of a lambda that is not mutable,
  // where captured copies are const. One parsed copy can therefore be applied to many instances.
  void Apply(Graphic& g) const {
    if (color) g.SetColor(*color);
    if (raycastTarget) g.SetRaycastTarget(*raycastTarget);
  }
};

// Attributes every Selectable takes.
struct SelectableAttrs {
  // Parsers may change these fields between Read and the creation of the builder. The slider and
  // the input field do so to give transition a different default.
  std::optional<bool> interactable;
  std::optional<Selectable::Transition> transition;
  std::optional<float> pressedScale, duration;
  std::optional<Color> normal, pressed, disabled;
  LayoutRef target;
  void Read(LayoutAttributes& a) {
    interactable = OptBool(a, "interactable");
    // GetEnum needs a plain variable to write to, and t is copied into the optional only on
    // success. An absent or misspelled transition thus stays nullopt instead of turning into the
    // zero value of t.
    Selectable::Transition t{};
    if (a.GetEnum<Selectable::Transition>("transition", t,
                                          {{"none", Selectable::Transition::None},
                                           {"color", Selectable::Transition::ColorTint},
                                           {"scale", Selectable::Transition::Scale}}))
      transition = t;
    pressedScale = OptFloat(a, "pressedScale");
    duration = OptFloat(a, "duration");
    normal = OptColor(a, "normalColor");
    pressed = OptColor(a, "pressedColor");
    disabled = OptColor(a, "disabledColor");
    target = ReadLayoutRef(a, "target");
  }
  // Needs the object and the context besides the component, because the target graphic may be on
  // the object itself or has to be resolved from a path.
  void Apply(Selectable& s, SceneObject& o, LayoutContext& ctx) const {
    if (interactable) s.SetInteractable(*interactable);
    if (transition) s.SetTransition(*transition);
    if (pressedScale) s.SetPressedScale(*pressedScale);
    if (duration) s.SetTransitionDuration(*duration);
    // The colors are set as one block, so the current block is read first and only the given
    // entries are replaced. With just pressedColor in the file, the normal and disabled colors
    // keep the component's values.
    Selectable::ColorBlock colors = s.GetColors();
    if (normal) colors.normal = *normal;
    if (pressed) colors.pressed = *pressed;
    if (disabled) colors.disabled = *disabled;
    s.SetColors(colors);
    // Falls back to a Graphic already on the same object when no target is set yet. This comes
    // before the reference is resolved, so an explicit target replaces the fallback. It sees only
    // what the object holds at this moment; a Graphic added afterwards is not picked up here.
    if (!s.GetTargetGraphic()) s.SetTargetGraphic(o.GetComponent<Graphic>());
    // The callback holds a weak reference instead of the raw pointer, so it does nothing if the
    // selectable is gone when the target is resolved.
    WeakRef<Selectable> self(&s);
    ResolveRef<Graphic>(ctx, o, target, [self](Graphic& g) {
      if (Selectable* sel = self.Get()) sel->SetTargetGraphic(&g);
    });
  }
};

// Checks happen while parsing, and a failed check does not stop the parser: it goes on reading and
// still returns a builder. Reading on matters, because an attribute that no getter touched would
// be reported as unknown.
LayoutBuilder ParseImage(LayoutAttributes& a) {
  GraphicAttrs g;
  g.Read(a);
  std::string atlas, sprite;
  if (std::string s; a.GetString("sprite", s)) {
    const size_t slash = s.find('/');
    // Refuses a name without a slash, with nothing before it or with nothing after it, such as
    // "Coin", "/Coin" and "Hud/". The split is at the first slash, so "Hud/Icons/Coin" gives atlas
    // "Hud" and sprite "Icons/Coin".
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size())
      a.Fail("sprite", "\"" + s + "\" is not \"Atlas/Sprite\"");
    else
      atlas = s.substr(0, slash), sprite = s.substr(slash + 1);
  }
  Image::Type type = Image::Type::Simple;
  // The result is ignored on purpose of the default: GetEnum leaves type untouched when the
  // attribute is absent or wrong, so it stays Simple, and the builder sets it in either case.
  a.GetEnum<Image::Type>("type", type, {{"simple", Image::Type::Simple}, {"sliced", Image::Type::Sliced}, {"filled", Image::Type::Filled}});
  auto method = std::optional<Image::FillMethod>();
  if (Image::FillMethod m{}; a.GetEnum<Image::FillMethod>("fillMethod", m,
                                                           {{"horizontal", Image::FillMethod::Horizontal},
                                                            {"vertical", Image::FillMethod::Vertical},
                                                            {"radial360", Image::FillMethod::Radial360}}))
    method = m;
  auto origin = OptInt(a, "fillOrigin");
  // The range is the same for the three fill methods; the check does not look at fillMethod.
  if (origin && (*origin < 0 || *origin > 3)) a.Fail("fillOrigin", "must be 0..3");
  auto amount = OptFloat(a, "fillAmount");
  // The image would clamp it; a layout asking for more than full is a typing error to report.
  if (amount && (*amount < 0.0f || *amount > 1.0f)) a.Fail("fillAmount", "must be 0..1");
  auto clockwise = OptBool(a, "fillClockwise");
  auto aspect = OptBool(a, "preserveAspect");
  auto sliceScale = OptFloat(a, "sliceScale");
  auto radius = OptFloat(a, "radius");
  auto gradient = OptColor(a, "gradient");
  auto borderWidth = OptFloat(a, "borderWidth");
  auto borderColor = OptColor(a, "borderColor");
  auto shadow = OptFloat(a, "shadow");
  auto shadowOffset = OptVec2(a, "shadowOffset");
  auto shadowColor = OptColor(a, "shadowColor");
  // Captures by value, since the locals of the parser are gone when the builder runs and the same
  // builder may run for several instances. The attributes object must not be used in here, as it
  // would be captured through a reference to the parser's argument.
  return [=](SceneObject& o, LayoutContext&) {
    Image* img = o.AddComponent<Image>();
    g.Apply(*img);
    // After a bad or missing sprite attribute both strings are still empty, so testing one of them
    // is enough.
    if (!sprite.empty()) img->SetSprite(atlas, sprite);
    img->SetType(type);
    if (method) img->SetFillMethod(*method);
    if (origin) img->SetFillOrigin(*origin);
    if (amount) img->SetFillAmount(*amount);
    if (clockwise) img->SetFillClockwise(*clockwise);
    if (aspect) img->SetPreserveAspect(*aspect);
    if (sliceScale) img->SetSliceScale(*sliceScale);
    if (radius) img->SetCornerRadius(*radius);
    if (gradient) img->SetGradient(*gradient);
    // Either attribute alone turns the border on, and the other gets a default. borderWidth 4
    // alone gives a black border of 4; borderColor alone gives a border of 2 in that color.
    if (borderWidth || borderColor) img->SetBorder(borderWidth.value_or(2.0f), borderColor.value_or(Color::Black()));
    // Any one of the three attributes is enough for a shadow. With shadow 10 alone, the call gets
    // 10, the offset (0, 8) and black at 0.35 alpha.
    if (shadow || shadowOffset || shadowColor)
      img->SetShadow(shadow.value_or(16.0f), shadowOffset.value_or(glm::vec2(0.0f, 8.0f)), shadowColor.value_or(Color(0, 0, 0, 0.35f)));
  };
}

// The literal text and the key are independent attributes, and giving both is not an error.
LayoutBuilder ParseText(LayoutAttributes& a) {
  GraphicAttrs g;
  g.Read(a);
  auto text = OptString(a, "text");
  auto key = OptString(a, "key");
  auto font = std::optional<FontFace>();
  if (FontFace f{}; a.GetEnum<FontFace>("font", f, {{"regular", FontFace::Regular}, {"bold", FontFace::Bold}, {"condensed", FontFace::Condensed}, {"condensed-bold", FontFace::CondensedBold}})) font = f;
  auto size = OptFloat(a, "size");
  // Zero is refused along with negative sizes. The test runs only when the attribute was read
  // well, so an unparsable size keeps the error from GetFloat.
  if (size && *size <= 0.0f) a.Fail("size", "must be above 0");
  auto align = OptAnchor(a, "align");
  auto bestFit = OptBool(a, "bestFit");
  auto minSize = OptFloat(a, "minSize");
  auto maxSize = OptFloat(a, "maxSize");
  auto wrap = OptBool(a, "wrap");
  auto overflow = std::optional<Text::VerticalOverflow>();
  if (Text::VerticalOverflow v{}; a.GetEnum<Text::VerticalOverflow>("overflow", v,
                                                                    {{"truncate", Text::VerticalOverflow::Truncate},
                                                                     {"overflow", Text::VerticalOverflow::Overflow}}))
    overflow = v;
  auto lineSpacing = OptFloat(a, "lineSpacing");
  auto outlineWidth = OptFloat(a, "outlineWidth");
  auto outlineColor = OptColor(a, "outlineColor");
  auto shadowOffset = OptVec2(a, "shadowOffset");
  auto shadowColor = OptColor(a, "shadowColor");
  return [=](SceneObject& o, LayoutContext&) {
    Text* t = o.AddComponent<Text>();
    g.Apply(*t);
    if (text) t->SetText(*text);
    // An empty key counts as no key at all. When both text and key are given, the key is set
    // second.
    if (key && !key->empty()) t->SetKey(*key);
    if (font) t->SetFont(*font);
    if (size) t->SetFontSize(*size);
    if (align) t->SetAlignment(*align);
    // The three settings share one setter, so missing ones are read back from the component.
    // maxSize 40 alone passes the current best-fit flag and minimum size along with 40, and does
    // not itself switch best fit on.
    if (bestFit || minSize || maxSize) t->SetBestFit(bestFit.value_or(t->GetBestFit()), minSize.value_or(t->GetMinSize()), maxSize.value_or(t->GetMaxSize()));
    // wrap controls only the horizontal direction, false meaning that lines may run past the
    // width. The attribute called overflow controls the vertical direction.
    if (wrap) t->SetHorizontalOverflow(*wrap ? Text::HorizontalOverflow::Wrap : Text::HorizontalOverflow::Overflow);
    if (overflow) t->SetVerticalOverflow(*overflow);
    if (lineSpacing) t->SetLineSpacing(*lineSpacing);
    // Width or color alone is enough for an outline; the missing one becomes 2 or black. The
    // shadow below works the same way, with its own defaults of (2, 2) and black at half alpha.
    if (outlineWidth || outlineColor) t->SetOutline(outlineWidth.value_or(2.0f), outlineColor.value_or(Color::Black()));
    if (shadowOffset || shadowColor) t->SetShadow(shadowOffset.value_or(glm::vec2(2.0f, 2.0f)), shadowColor.value_or(Color(0, 0, 0, 0.5f)));
  };
}

LayoutBuilder ParseButton(LayoutAttributes& a) {
  SelectableAttrs s;
  s.Read(a);
  // The button has no attributes of its own, so the shared selectable ones are all that is
  // applied.
  return [=](SceneObject& o, LayoutContext& ctx) { s.Apply(*o.AddComponent<Button>(), o, ctx); };
}

LayoutBuilder ParseToggle(LayoutAttributes& a) {
  SelectableAttrs s;
  s.Read(a);
  auto isOn = OptBool(a, "isOn");
  LayoutRef group = ReadLayoutRef(a, "group");
  LayoutRef graphic = ReadLayoutRef(a, "graphic");
  return [=](SceneObject& o, LayoutContext& ctx) {
    Toggle* t = o.AddComponent<Toggle>();
    s.Apply(*t, o, ctx);
    // Runs at once, while the graphic and the group are attached by the callbacks below, whenever
    // these references resolve.
    if (isOn) t->SetIsOn(*isOn, false);
    // Both callbacks copy this weak reference, so each checks for itself whether the toggle still
    // exists.
    WeakRef<Toggle> self(t);
    ResolveRef<Graphic>(ctx, o, graphic, [self](Graphic& g) {
      if (Toggle* tt = self.Get()) tt->SetGraphic(&g);
    });
    ResolveRef<ToggleGroup>(ctx, o, group, [self](ToggleGroup& g) {
      if (Toggle* tt = self.Get()) tt->SetGroup(&g);
    });
  };
}

LayoutBuilder ParseToggleGroup(LayoutAttributes& a) {
  auto allow = OptBool(a, "allowSwitchOff");
  return [=](SceneObject& o, LayoutContext&) {
    ToggleGroup* g = o.AddComponent<ToggleGroup>();
    // Without the attribute the setter is not called and the group keeps its own default.
    if (allow) g->SetAllowSwitchOff(*allow);
  };
}

LayoutBuilder ParseSlider(LayoutAttributes& a) {
  SelectableAttrs s;
  s.Read(a);
  auto min = OptFloat(a, "min");
  auto max = OptFloat(a, "max");
  // The check that follows sorts the two ends first, so a reversed range works too: min 10 with
  // max 0 accepts 4 and refuses 12. An end that is not given counts as 0 for min and 1 for max.
  auto value = OptFloat(a, "value");
  // The slider would move a value outside its range to the nearer end without a word.
  if (value && (*value < std::min(min.value_or(0.0f), max.value_or(1.0f)) ||
                *value > std::max(min.value_or(0.0f), max.value_or(1.0f))))
    a.Fail("value", "must lie from min to max");
  auto whole = OptBool(a, "wholeNumbers");
  auto direction = std::optional<Slider::Direction>();
  if (Slider::Direction d{}; a.GetEnum<Slider::Direction>("direction", d,
                                                          {{"left-to-right", Slider::Direction::LeftToRight},
                                                           {"right-to-left", Slider::Direction::RightToLeft},
                                                           {"bottom-to-top", Slider::Direction::BottomToTop},
                                                           {"top-to-bottom", Slider::Direction::TopToBottom}}))
    direction = d;
  LayoutRef fill = ReadLayoutRef(a, "fill");
  LayoutRef handle = ReadLayoutRef(a, "handle");
  // Without a transition attribute a slider gets None instead of the component's default, unlike
  // buttons and toggles. It has to happen before the lambda below is created, because that copies
  // s.
  if (s.transition == std::nullopt) s.transition = Selectable::Transition::None;
  return [=](SceneObject& o, LayoutContext& ctx) {
    Slider* sl = o.AddComponent<Slider>();
    s.Apply(*sl, o, ctx);
    if (direction) sl->SetDirection(*direction);
    if (whole) sl->SetWholeNumbers(*whole);
    // The range is set as a pair, so a missing end is read from the slider. This comes before the
    // value is set, so that the value meets the final range and not the default one.
    if (min || max) sl->SetRange(min.value_or(sl->GetMinValue()), max.value_or(sl->GetMaxValue()));
    // Read after the range was set. When the file gives no value, v is whatever the slider holds
    // at this point.
    const float v = value.value_or(sl->GetValue());
    WeakRef<Slider> self(sl);
    // The value is set again right after the rect is attached, so that the update runs with the
    // rect in place. The handle does the same, because the two references resolve independently.
    ResolveRef<RectTransform>(ctx, o, fill, [self, v](RectTransform& r) {
      if (Slider* x = self.Get()) x->SetFillRect(&r), x->SetValue(v, false);
    });
    ResolveRef<RectTransform>(ctx, o, handle, [self, v](RectTransform& r) {
      if (Slider* x = self.Get()) x->SetHandleRect(&r), x->SetValue(v, false);
    });
    // Needed even with the callbacks above, since a slider may have neither a fill nor a handle.
    sl->SetValue(v, false);
  };
}

LayoutBuilder ParseScrollRect(LayoutAttributes& a) {
  LayoutRef content = ReadLayoutRef(a, "content");
  LayoutRef viewport = ReadLayoutRef(a, "viewport");
  auto horizontal = OptBool(a, "horizontal");
  auto vertical = OptBool(a, "vertical");
  auto movement = std::optional<ScrollRect::MovementType>();
  if (ScrollRect::MovementType m{}; a.GetEnum<ScrollRect::MovementType>("movement", m,
                                                                        {{"unrestricted", ScrollRect::MovementType::Unrestricted},
                                                                         {"elastic", ScrollRect::MovementType::Elastic},
                                                                         {"clamped", ScrollRect::MovementType::Clamped}}))
    movement = m;
  auto elasticity = OptFloat(a, "elasticity");
  auto inertia = OptBool(a, "inertia");
  auto deceleration = OptFloat(a, "deceleration");
  // Plain settings are applied directly, and the two rects follow through callbacks. Neither
  // reference is required here: one that is not given is skipped by ResolveRef.
  return [=](SceneObject& o, LayoutContext& ctx) {
    ScrollRect* s = o.AddComponent<ScrollRect>();
    if (horizontal) s->SetHorizontal(*horizontal);
    if (vertical) s->SetVertical(*vertical);
    if (movement) s->SetMovementType(*movement);
    if (elasticity) s->SetElasticity(*elasticity);
    if (inertia) s->SetInertia(*inertia);
    if (deceleration) s->SetDecelerationRate(*deceleration);
    WeakRef<ScrollRect> self(s);
    ResolveRef<RectTransform>(ctx, o, content, [self](RectTransform& r) {
      if (ScrollRect* x = self.Get()) x->SetContent(&r);
    });
    ResolveRef<RectTransform>(ctx, o, viewport, [self](RectTransform& r) {
      if (ScrollRect* x = self.Get()) x->SetViewport(&r);
    });
  };
}

LayoutBuilder ParseInputField(LayoutAttributes& a) {
  SelectableAttrs s;
  s.Read(a);
  auto text = OptString(a, "text");
  auto limit = OptInt(a, "characterLimit");
  // 0 is accepted and passed on like any other number; only negative limits are errors.
  if (limit && *limit < 0) a.Fail("characterLimit", "must be 0 or more");
  auto type = std::optional<InputField::ContentType>();
  if (InputField::ContentType t{}; a.GetEnum<InputField::ContentType>("contentType", t,
                                                                      {{"standard", InputField::ContentType::Standard},
                                                                       {"integer", InputField::ContentType::IntegerNumber},
                                                                       {"decimal", InputField::ContentType::DecimalNumber},
                                                                       {"alphanumeric", InputField::ContentType::Alphanumeric},
                                                                       {"email", InputField::ContentType::EmailAddress},
                                                                       {"password", InputField::ContentType::Password}}))
    type = t;
  LayoutRef textComponent = ReadLayoutRef(a, "textComponent");
  LayoutRef placeholder = ReadLayoutRef(a, "placeholder");
  // As with the slider, an input field without a transition attribute gets None, set before the
  // builder copies s.
  if (s.transition == std::nullopt) s.transition = Selectable::Transition::None;
  return [=](SceneObject& o, LayoutContext& ctx) {
    InputField* f = o.AddComponent<InputField>();
    s.Apply(*f, o, ctx);
    // Content type and character limit go in before the first SetText, so they are already in
    // effect when the initial text arrives.
    if (type) f->SetContentType(*type);
    if (limit) f->SetCharacterLimit(*limit);
    WeakRef<InputField> self(f);
    // A missing text attribute becomes an empty string, so the field's text is set in every case.
    // It is a plain string so that the callback can keep its own copy.
    const std::string initial = text.value_or("");
    // The text is set once more after the component is attached, so that the field handles it with
    // its text component present. The call at the end covers a field whose textComponent is not
    // given.
    ResolveRef<Text>(ctx, o, textComponent, [self, initial](Text& t) {
      if (InputField* x = self.Get()) x->SetTextComponent(&t), x->SetText(initial, false);
    });
    ResolveRef<Text>(ctx, o, placeholder, [self](Text& t) {
      if (InputField* x = self.Get()) x->SetPlaceholder(&t);
    });
    f->SetText(initial, false);
  };
}

// Shared by the horizontal and the vertical group. Group must offer the setters used below; a type
// without them fails to compile where the template is instantiated.
template <class Group>
LayoutBuilder ParseLinearGroup(LayoutAttributes& a) {
  auto padding = OptPadding(a, "padding");
  auto spacing = OptFloat(a, "spacing");
  auto align = OptAnchor(a, "childAlignment");
  auto cw = OptBool(a, "controlChildWidth");
  auto ch = OptBool(a, "controlChildHeight");
  auto ew = OptBool(a, "childForceExpandWidth");
  auto eh = OptBool(a, "childForceExpandHeight");
  return [=](SceneObject& o, LayoutContext&) {
    Group* g = o.AddComponent<Group>();
    if (padding) g->SetPadding(*padding);
    if (spacing) g->SetSpacing(*spacing);
    if (align) g->SetChildAlignment(*align);
    // Here a missing attribute means false and not the component's default, as both setters always
    // run. controlChildWidth true alone gives (true, false), and child expansion is off unless the
    // file asks for it.
    g->SetControlChildSize(cw.value_or(false), ch.value_or(false));
    g->SetChildForceExpand(ew.value_or(false), eh.value_or(false));
  };
}

LayoutBuilder ParseGrid(LayoutAttributes& a) {
  auto padding = OptPadding(a, "padding");
  auto cell = OptVec2(a, "cellSize");
  // Takes a pair, unlike the single number of the linear groups; one number sets both directions.
  auto spacing = OptVec2(a, "spacing");
  auto align = OptAnchor(a, "childAlignment");
  auto corner = std::optional<GridLayoutGroup::Corner>();
  if (GridLayoutGroup::Corner c{}; a.GetEnum<GridLayoutGroup::Corner>("startCorner", c,
                                                                      {{"upper-left", GridLayoutGroup::Corner::UpperLeft},
                                                                       {"upper-right", GridLayoutGroup::Corner::UpperRight},
                                                                       {"lower-left", GridLayoutGroup::Corner::LowerLeft},
                                                                       {"lower-right", GridLayoutGroup::Corner::LowerRight}}))
    corner = c;
  auto axis = std::optional<GridLayoutGroup::StartAxis>();
  if (GridLayoutGroup::StartAxis s{}; a.GetEnum<GridLayoutGroup::StartAxis>("startAxis", s,
                                                                            {{"horizontal", GridLayoutGroup::StartAxis::Horizontal},
                                                                             {"vertical", GridLayoutGroup::StartAxis::Vertical}}))
    axis = s;
  auto constraint = std::optional<GridLayoutGroup::Constraint>();
  if (GridLayoutGroup::Constraint c{}; a.GetEnum<GridLayoutGroup::Constraint>("constraint", c,
                                                                              {{"flexible", GridLayoutGroup::Constraint::Flexible},
                                                                               {"columns", GridLayoutGroup::Constraint::FixedColumnCount},
                                                                               {"rows", GridLayoutGroup::Constraint::FixedRowCount}}))
    constraint = c;
  auto count = OptInt(a, "constraintCount");
  // The count is checked even when constraint is "flexible" or absent.
  if (count && *count < 1) a.Fail("constraintCount", "must be 1 or more");
  return [=](SceneObject& o, LayoutContext&) {
    GridLayoutGroup* g = o.AddComponent<GridLayoutGroup>();
    if (padding) g->SetPadding(*padding);
    if (cell) g->SetCellSize(*cell);
    if (spacing) g->SetSpacing(*spacing);
    if (align) g->SetChildAlignment(*align);
    if (corner) g->SetStartCorner(*corner);
    if (axis) g->SetStartAxis(*axis);
    // Kind and count share one setter, so the missing half is read from the component. "columns"
    // with a count of 3 gives three fixed columns, while a count alone keeps the current kind.
    if (constraint || count) g->SetConstraint(constraint.value_or(g->GetConstraint()), count.value_or(g->GetConstraintCount()));
  };
}

LayoutBuilder ParseFitter(LayoutAttributes& a) {
  using Fit = ContentSizeFitter::FitMode;
  // GetEnum leaves these untouched on an absent or bad attribute, and the builder always sets
  // both, so an axis that is not mentioned ends up unconstrained.
  Fit h = Fit::Unconstrained, v = Fit::Unconstrained;
  // The list only refers to its elements, which live as long as this variable. Both calls below
  // may use it, but the builder must not capture it.
  const std::initializer_list<std::pair<std::string_view, Fit>> names = {
      {"unconstrained", Fit::Unconstrained}, {"min", Fit::MinSize}, {"preferred", Fit::PreferredSize}};
  a.GetEnum<Fit>("horizontal", h, names);
  a.GetEnum<Fit>("vertical", v, names);
  return [=](SceneObject& o, LayoutContext&) {
    ContentSizeFitter* f = o.AddComponent<ContentSizeFitter>();
    f->SetHorizontalFit(h);
    f->SetVerticalFit(v);
  };
}

LayoutBuilder ParseLayoutElement(LayoutAttributes& a) {
  auto ignore = OptBool(a, "ignoreLayout");
  auto pw = OptFloat(a, "preferredWidth");
  auto ph = OptFloat(a, "preferredHeight");
  auto mw = OptFloat(a, "minWidth");
  auto mh = OptFloat(a, "minHeight");
  return [=](SceneObject& o, LayoutContext&) {
    LayoutElement* e = o.AddComponent<LayoutElement>();
    if (ignore) e->SetIgnoreLayout(*ignore);
    // An axis that is not given is passed as -1, so preferredWidth 120 alone gives (120, -1). Both
    // size setters always run and replace whatever the component started with.
    e->SetPreferredSize(glm::vec2(pw.value_or(-1.0f), ph.value_or(-1.0f)));
    e->SetMinSize(glm::vec2(mw.value_or(-1.0f), mh.value_or(-1.0f)));
  };
}

// <ScratchSurface brushSize softness coverTop coverBottom color raycastTarget/>
LayoutBuilder ParseScratchSurface(LayoutAttributes& a) {
  GraphicAttrs g;
  g.Read(a);
  auto brush = OptFloat(a, "brushSize");
  if (brush && *brush <= 0.0f) a.Fail("brushSize", "must be more than 0");
  auto softness = OptFloat(a, "softness");
  if (softness && (*softness < 0.0f || *softness > 1.0f)) a.Fail("softness", "must be 0..1");
  auto top = OptColor(a, "coverTop");
  auto bottom = OptColor(a, "coverBottom");
  // Reported on the element, as neither attribute is wrong by itself. Without this check the
  // builder would skip a lone color silently, because it needs both.
  if (top.has_value() != bottom.has_value()) a.FailElement("coverTop and coverBottom go together");
  return [=](SceneObject& o, LayoutContext&) {
    ScratchSurface* s = o.AddComponent<ScratchSurface>();
    g.Apply(*s);
    if (brush) s->SetBrushSize(*brush);
    if (softness) s->SetSoftness(*softness);
    if (top && bottom) {
      const Color t = *top, b = *bottom;
      // The callback owns plain copies of the two colors, so it stays valid after the builder has
      // returned. The engine:: prefix is needed: inside this namespace a bare Image would be the
      // UI component.
      s->SetCover([t, b](engine::Image& out) { ScratchSurface::PaintFoil(out, t, b); });
    }
  };
}

}  // namespace

// The string is the element name and the function its parser. Short parsers are written in place
// and the longer ones are named above; both kinds follow the same rule of reading first and
// applying in the returned lambda.
void RegisterBuiltinLayoutComponents() {
  LayoutRegistry::Register("Canvas", [](LayoutAttributes& a) -> LayoutBuilder {
    auto order = OptInt(a, "sortOrder");
    // override is special only after a member function's declarator, so it is a legal variable
    // name here.
    auto override = OptBool(a, "overrideSorting");
    return [=](SceneObject& o, LayoutContext&) {
      Canvas* c = o.AddComponent<Canvas>();
      if (order) c->SetSortOrder(*order);
      if (override) c->SetOverrideSorting(*override);
    };
  });
  LayoutRegistry::Register("CanvasScaler", [](LayoutAttributes& a) -> LayoutBuilder {
    auto reference = OptVec2(a, "referenceResolution");
    auto match = OptFloat(a, "match");
    // The check does not depend on mode, so a bad match is reported in constant mode too.
    if (match && (*match < 0.0f || *match > 1.0f)) a.Fail("match", "must be 0..1");
    auto scale = OptFloat(a, "scaleFactor");
    auto mode = std::optional<CanvasScaler::ScaleMode>();
    if (CanvasScaler::ScaleMode m{}; a.GetEnum<CanvasScaler::ScaleMode>("mode", m,
                                                                        {{"constant", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                                         {"screen", CanvasScaler::ScaleMode::ScaleWithScreenSize}}))
      mode = m;
    return [=](SceneObject& o, LayoutContext&) {
      CanvasScaler* s = o.AddComponent<CanvasScaler>();
      if (mode) s->SetScaleMode(*mode);
      if (reference) s->SetReferenceResolution(*reference);
      if (match) s->SetMatchWidthOrHeight(*match);
      if (scale) s->SetScaleFactor(*scale);
    };
  });
  LayoutRegistry::Register("CanvasGroup", [](LayoutAttributes& a) -> LayoutBuilder {
    auto alpha = OptFloat(a, "alpha");
    if (alpha && (*alpha < 0.0f || *alpha > 1.0f)) a.Fail("alpha", "must be 0..1");
    auto interactable = OptBool(a, "interactable");
    auto blocks = OptBool(a, "blocksRaycasts");
    auto ignore = OptBool(a, "ignoreParentGroups");
    return [=](SceneObject& o, LayoutContext&) {
      CanvasGroup* g = o.AddComponent<CanvasGroup>();
      if (alpha) g->SetAlpha(*alpha);
      if (interactable) g->SetInteractable(*interactable);
      if (blocks) g->SetBlocksRaycasts(*blocks);
      if (ignore) g->SetIgnoreParentGroups(*ignore);
    };
  });
  // Adds a bare Graphic, so color and raycastTarget are the only attributes it reads.
  LayoutRegistry::Register("TouchArea", [](LayoutAttributes& a) -> LayoutBuilder {
    GraphicAttrs g;
    g.Read(a);
    return [=](SceneObject& o, LayoutContext&) { g.Apply(*o.AddComponent<Graphic>()); };
  });
  LayoutRegistry::Register("Spotlight", [](LayoutAttributes& a) -> LayoutBuilder {
    GraphicAttrs g;
    g.Read(a);
    auto softness = OptFloat(a, "softness");
    // There is no upper limit, in contrast to the softness of a scratch surface, which must lie in
    // 0..1.
    if (softness && *softness < 0.0f) a.Fail("softness", "must be 0 or more");
    return [=](SceneObject& o, LayoutContext&) {
      auto* s = o.AddComponent<Spotlight>();
      g.Apply(*s);
      if (softness) s->SetSoftness(*softness);
    };
  });
  LayoutRegistry::Register("Image", ParseImage);
  LayoutRegistry::Register("Text", ParseText);
  LayoutRegistry::Register("Button", ParseButton);
  LayoutRegistry::Register("Toggle", ParseToggle);
  LayoutRegistry::Register("ToggleGroup", ParseToggleGroup);
  LayoutRegistry::Register("Slider", ParseSlider);
  LayoutRegistry::Register("ScrollRect", ParseScrollRect);
  LayoutRegistry::Register("InputField", ParseInputField);
  // Registered by type alone, without a parser or a builder written here.
  LayoutRegistry::RegisterComponent<AllowOverflow>("AllowOverflow");
  LayoutRegistry::Register("RectMask", [](LayoutAttributes& a) -> LayoutBuilder {
    // A single number, not the four-sided form that the layout groups accept, so "8,8,4,4" is an
    // error here.
    auto padding = OptFloat(a, "padding");
    return [=](SceneObject& o, LayoutContext&) {
      RectMask* m = o.AddComponent<RectMask>();
      if (padding) m->SetPadding(*padding);
    };
  });
  // The template argument has to be written out, since nothing in the parser's parameters tells
  // which group to build.
  LayoutRegistry::Register("HorizontalLayoutGroup", ParseLinearGroup<HorizontalLayoutGroup>);
  LayoutRegistry::Register("VerticalLayoutGroup", ParseLinearGroup<VerticalLayoutGroup>);
  LayoutRegistry::Register("GridLayoutGroup", ParseGrid);
  LayoutRegistry::Register("ContentSizeFitter", ParseFitter);
  LayoutRegistry::Register("LayoutElement", ParseLayoutElement);
  LayoutRegistry::Register("ScratchSurface", ParseScratchSurface);
}

}  // namespace engine::ui
