/*
 * Walks one window's object tree depth first and appends a finding for each fault it sees. Check
 * makes sure the window is in the context's list, then WindowCheck visits each active object and,
 * unless it is faded out, runs the text, board and tap checks on it in that order. The checks only
 * read the scene; their results go to the caller's vector and, when set, the shared counters.
 * Sizes of texts are compared in canvas units, while the board and tap checks compare screen rects
 * in pixels.
 */
#include "engine/ui/LayoutLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AllowOverflow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TapReach.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Screen pixels a rect may pass an edge by before it counts: the layout's own rounding.
constexpr float kSlack = 1.5f;
// Alpha at or below this counts as not drawn. Groups, images and texts are all held to the same
// limit.
constexpr float kInvisible = 0.01f;

// Rounds to whole pixels for messages only, so 1.6 reads as "2"; the comparisons use the unrounded
// values.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", double(v));
  return buf;
}
std::string RectText(const ScreenRect& r) {
  return "[" + Num(r.x) + ", " + Num(r.y) + ", " + Num(r.w) + ", " + Num(r.h) + "]";
}
// Gives the code and the character itself, encoded by hand as UTF-8. U+4E2D takes the three-byte
// branch: 0xE0|4, 0x80|0x38, 0x80|0x2D, which is E4 B8 AD.
std::string CodepointText(uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
  std::string out = buf;
  std::string utf8;
  if (cp < 0x80) {
    utf8 += char(cp);
  } else if (cp < 0x800) {
    utf8 += char(0xC0 | (cp >> 6)), utf8 += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    utf8 += char(0xE0 | (cp >> 12)), utf8 += char(0x80 | ((cp >> 6) & 0x3F)), utf8 += char(0x80 | (cp & 0x3F));
  } else {
    utf8 += char(0xF0 | (cp >> 18)), utf8 += char(0x80 | ((cp >> 12) & 0x3F)), utf8 += char(0x80 | ((cp >> 6) & 0x3F)),
        utf8 += char(0x80 | (cp & 0x3F));
  }
  return out + " '" + utf8 + "'";
}

// Each edge has its own slack: against an outer rect starting at 0, an inner x of -1.5 is still
// inside and -2 is not.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
         inner.Bottom() <= outer.Bottom() + kSlack;
}
// Containment both ways means that each pair of edges differs by no more than the slack.
bool SameRect(const ScreenRect& a, const ScreenRect& b) { return Inside(a, b) && Inside(b, a); }

// Which edges of `outer` the rect passes, and by how much.
std::string Passes(const ScreenRect& inner, const ScreenRect& outer) {
  // Uses the same slack as Inside, so the edges named are the ones that made it fail. A rect from
  // -10 to 1090 on a screen 1080 wide gives "left by 10 px, right by 10 px".
  std::string out;
  auto add = [&out](const char* edge, float by) {
    if (by <= kSlack) return;
    if (!out.empty()) out += ", ";
    out += std::string(edge) + " by " + Num(by) + " px";
  };
  add("left", outer.x - inner.x);
  add("top", outer.y - inner.y);
  add("right", inner.Right() - outer.Right());
  add("bottom", inner.Bottom() - outer.Bottom());
  return out;
}

float GroupAlpha(const SceneObject& o) { return CanvasGroup::Evaluate(o).alpha; }

// A picture drawn on the object itself.
bool DrawsPicture(const SceneObject& o) {
  const Image* image = o.GetComponent<Image>();
  return image && image->IsActiveAndEnabled() && image->GetDrawColor(GroupAlpha(o)).a > kInvisible;
}

// An element a player reads as a panel: it draws a picture, itself or through a child that
// covers it exactly (a board whose background is its first child).
bool IsPanel(const SceneObject& o) {
  if (DrawsPicture(o)) return true;
  const RectTransform* rect = o.GetComponent<RectTransform>();
  if (!rect) return false;
  const ScreenRect own = rect->GetScreenRect();
  for (const SceneObject* child : o.GetChildren()) {
    // Only direct children are tried, and only ones that are drawn now; a hidden background does
    // not make its parent a panel.
    if (!child->IsActiveInHierarchy() || child->IsDestroying() || !DrawsPicture(*child)) continue;
    if (const RectTransform* r = child->GetComponent<RectTransform>(); r && SameRect(r->GetScreenRect(), own)) return true;
  }
  return false;
}

// One pass over one window. It keeps references to the context, the window and the output, so all
// three must outlive it.
class WindowCheck {
 public:
  WindowCheck(const LintContext& context, const LintWindow& window, std::vector<LintFinding>& out)
      : m_context(context), m_window(window), m_out(out) {}

  void Run() {
    if (!m_window.root || !m_window.root->IsActiveInHierarchy()) return;
    Visit(*m_window.root);
  }

 private:
  void Add(const SceneObject& o, const char* kind, std::string reason) {
    m_out.push_back({LayoutLint::PathOf(m_context, o), kind, std::move(reason)});
  }

  void Visit(SceneObject& o) {
    // An inactive or dying object ends the walk here, with its whole subtree.
    if (!o.IsActiveInHierarchy() || o.IsDestroying()) return;
    // A faded object is skipped, but its children are still visited, each judged by its own
    // evaluated group alpha.
    if (GroupAlpha(o) > kInvisible) {
      if (m_context.counts) ++m_context.counts->elements;
      if (Text* t = o.GetComponent<Text>(); t && t->IsActiveAndEnabled()) CheckText(o, *t);
      CheckBoard(o);
      CheckTap(o);
    }
    for (SceneObject* child : o.GetChildren()) Visit(*child);
  }

  // The nearest mask above the object, or nullptr.
  const SceneObject* MaskAbove(const SceneObject& o) const {
    // Starts at the parent, so an object's own mask does not count, and stops past the root, so a
    // mask on the root does.
    for (const SceneObject* p = o.GetParent(); p && p != m_window.root->GetParent(); p = p->GetParent())
      if (const RectMask* m = p->GetComponent<RectMask>(); m && m->IsActiveAndEnabled()) return p;
    return nullptr;
  }

  void CheckText(const SceneObject& o, const Text& t) {
    const std::string& text = t.GetText();
    if (text.empty() || t.GetDrawColor(GroupAlpha(o)).a <= kInvisible) return;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect) return;
    if (m_context.counts) ++m_context.counts->texts;
    const glm::vec2 box = rect->GetSize();
    TextLayout& layout = DefaultTextLayout();
    // The result lands in m_layout, which the fit and glyph checks below read before the next text
    // overwrites it.
    layout.Layout(text, t.GetStyle(), box, m_layout);
    if (!m_layout.fits) {
      const std::string at = " at size " + Num(m_layout.fontSize) + (t.GetBestFit() ? " (best fit)" : "");
      // Width is tried first, with half a unit of tolerance; any other misfit is reported as
      // height, such as "3 lines need 96 in a box 80 high at size 32".
      if (m_layout.size.x > box.x + 0.5f)
        Add(o, "text-fit", "a line " + Num(m_layout.size.x) + " wide in a box " + Num(box.x) + " wide" + at);
      else
        Add(o, "text-fit", std::to_string(m_layout.lines.size()) + (m_layout.lines.size() == 1 ? " line needs " : " lines need ") +
                               Num(m_layout.size.y) + " in a box " + Num(box.y) + " high" + at);
    }
    // The set reports a character once per text however often it occurs, in code point order.
    std::set<uint32_t> missing;
    for (const TextGlyph& g : m_layout.glyphs)
      if (g.glyphIndex == 0) missing.insert(g.codepoint);
    for (uint32_t cp : missing) Add(o, "missing-glyph", "no font draws " + CodepointText(cp));
    // The key test comes first, so a key that itself holds Chinese characters gives one finding,
    // not two.
    if (m_context.isTableKey && m_context.isTableKey(text)) {
      Add(o, "untranslated", "shows the language key \"" + text + "\"");
    } else if (!m_context.chineseShown) {
      m_codepoints.clear();
      DecodeUtf8(text, m_codepoints);
      if (std::any_of(m_codepoints.begin(), m_codepoints.end(), LayoutLint::IsChinese))
        Add(o, "untranslated", "shows Chinese characters: \"" + text + "\"");
    }
  }

  void CheckBoard(const SceneObject& o) {
    // The root is the outermost board, so it has nothing to be held to.
    if (&o == m_window.root) return;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect) return;
    const Text* text = o.GetComponent<Text>();
    const bool drawsText = text && text->IsActiveAndEnabled() && !text->GetText().empty() &&
                           text->GetDrawColor(GroupAlpha(o)).a > kInvisible;
    // Plain containers draw nothing a player could see leaving the board, so they are not
    // measured.
    if (!DrawsPicture(o) && !drawsText) return;
    const SceneObject* board = m_window.root;
    // The walk starts at the object itself so that its own AllowOverflow counts. One on an
    // ancestor exempts it too, up to and including the board where the walk stops. The mask and
    // panel tests skip the object, since it cannot be its own board.
    for (const SceneObject* p = &o; p; p = p->GetParent()) {
      if (p->GetComponent<AllowOverflow>()) return;
      if (p == m_window.root) break;
      if (p != &o) {
        // What a mask clips cannot show outside it.
        if (const RectMask* m = p->GetComponent<RectMask>(); m && m->IsActiveAndEnabled()) return;
        // The nearest panel wins: an icon on a panel is held to that panel, and the panel is held
        // to its own board when it is visited.
        if (IsPanel(*p)) {
          board = p;
          break;
        }
      }
    }
    const RectTransform* boardRect = board->GetComponent<RectTransform>();
    if (!boardRect) return;
    const ScreenRect own = rect->GetScreenRect();
    const ScreenRect outer = boardRect->GetScreenRect();
    if (!Inside(own, outer))
      Add(o, "off-board", "leaves " + LayoutLint::PathOf(m_context, *board) + " " + RectText(outer) + " (" + Passes(own, outer) + ")");
  }

  void CheckTap(SceneObject& o) {
    const Selectable* sel = o.GetComponent<Selectable>();
    // The control and the canvas groups around it must both allow interaction; a disabled button
    // is not expected to take taps.
    if (!sel || !sel->IsActiveAndEnabled() || !sel->IsInteractable() || !CanvasGroup::Evaluate(o).interactable) return;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect) return;
    ScreenRect own = rect->GetScreenRect();
    // A control a mask clips (a list entry scrolled partly away) is reached where it shows; one
    // whose centre the mask hides waits to be scrolled to.
    if (const SceneObject* mask = MaskAbove(o))
      if (const RectTransform* m = mask->GetComponent<RectTransform>()) {
        const ScreenRect clip = m->GetScreenRect();
        if (!clip.Contains(rect->GetScreenCenter())) return;
        // Only the part the mask lets through has to be on the screen.
        const float x0 = std::max(own.x, clip.x), y0 = std::max(own.y, clip.y);
        const float x1 = std::min(own.x + own.w, clip.x + clip.w), y1 = std::min(own.y + own.h, clip.y + clip.h);
        // For a control at y 900, 200 high, under a mask ending at 1020, the centre at 1000 shows
        // and the kept part is 120 high.
        own = ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
    const ScreenRect screen{0.0f, 0.0f, m_context.screen.x, m_context.screen.y};
    if (!Inside(own, screen)) {
      Add(o, "off-screen", RectText(own) + " leaves the screen (" + Passes(own, screen) + ")");
      // A control off the screen gets this one finding; the tap test is not run as well.
      return;
    }
    if (!m_context.events || !m_context.scene) return;
    // Taps the centre of the whole rect, not of the clipped part; for a masked control that point
    // was found inside the mask above.
    const TapReach reach = ReachAt(*m_context.events, *m_context.scene, o, rect->GetScreenCenter());
    if (!reach.hit) {
      Add(o, "covered", "nothing takes a tap at its centre");
      return;
    }
    if (reach.reaches) return;
    // A window below a modal one waits under its full-screen blocker on purpose.
    if (!reach.hit->IsChildOf(m_window.root) && reach.hit != m_window.root)
      if (const RectTransform* r = reach.hit->GetComponent<RectTransform>(); r && Inside(screen, r->GetScreenRect())) return;
    // Reached when the tap is taken inside the same window, or by an object of another window that
    // does not fill the screen.
    Add(o, "covered", "covered by " + LayoutLint::PathOf(m_context, *reach.hit));
  }

  const LintContext& m_context;
  const LintWindow& m_window;
  std::vector<LintFinding>& m_out;
  // Both buffers are reused from text to text and hold nothing of use between two CheckText calls.
  TextLayoutResult m_layout;
  std::vector<uint32_t> m_codepoints;
};

}  // namespace

// Full-width forms from U+FF00 to U+FF60 count as well, so a full-width comma alone marks a text.
// Kana lies outside the ranges, so Japanese is caught only by its Han characters or shared
// punctuation.
bool LayoutLint::IsChinese(uint32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The first listed window that holds the object gives the path, so the list's order matters if
// roots are nested.
std::string LayoutLint::PathOf(const LintContext& context, const SceneObject& object) {
  for (const LintWindow& w : context.windows) {
    if (!w.root || (&object != w.root && !object.IsChildOf(w.root))) continue;
    std::string path;
    // Climbs from the object and puts each name in front. The root's own name is left out, as the
    // window's name stands for it: Item under List in window Shop gives "Shop/List/Item", the root
    // just "Shop".
    for (const SceneObject* o = &object; o && o != w.root; o = o->GetParent()) path = "/" + o->GetName() + path;
    return w.name + path;
  }
  return object.GetPath();
}

void LayoutLint::Check(const LintContext& context, const LintWindow& window, std::vector<LintFinding>& out) {
  // A copy, so the window can be added without changing the caller's list. The counts pointer is
  // copied too and still reaches the caller's counters.
  LintContext withWindow = context;
  const bool listed = std::any_of(context.windows.begin(), context.windows.end(),
                                  [&window](const LintWindow& w) { return w.root == window.root; });
  // Put in front so that PathOf tries this window before the others. Windows are matched by root,
  // not by name.
  if (!listed) withWindow.windows.insert(withWindow.windows.begin(), window);
  WindowCheck(withWindow, window, out).Run();
}

}  // namespace engine::ui
