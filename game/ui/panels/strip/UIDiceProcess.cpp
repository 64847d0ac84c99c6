/*
 * Shows progress through the cube numbers on four reused pictures and a fill bar. Awake records
 * the home position of each slot, Init builds the strip for the stored number, and NextItem moves
 * it on by one. Between 6 and 28 a step rotates the items: the leftmost is moved to the right end
 * and the others slide one slot left. The order of items is therefore the order on screen, while
 * pos stays tied to the slots.
 */
#include "game/ui/panels/strip/UIDiceProcess.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/data/MyUserData.h"
#include "game/ui/panels/strip/DiceSprites.h"
#include "game/ui/panels/strip/UIDiceProcessItem.h"

namespace {
constexpr int kFirst = 4;   // the strip starts at number 4
constexpr int kLast = 30;   // and stops at 30
constexpr float kFillAt4 = 0.1f;
constexpr float kFillReached4 = 0.15f;
constexpr float kFillMiddle = 0.3625f;  // under the second picture
constexpr float kFillAt29 = 0.657f;

int CurPassNumber() { return MyUserData::Instance().playerData->CurPassNumber.Value(); }
}  // namespace

// pos[i] is the place of slot i, not of a certain item. Rotate later sends other items to the same
// places, so the positions must be read before anything has moved.
void UIDiceProcess::Awake() {
  // Items are awoken after their parent, so read their rectangles directly.
  for (int i = 0; i < kItemCount && i < static_cast<int>(items.size()); ++i)
    if (UIDiceProcessItem* item = items[i].Get())
      if (engine::ui::RectTransform* r = engine::ui::RectTransform::Find(item->GetObject()))
        pos[i] = r->GetAnchoredPosition();
  // The scale and move tweens of the items take their duration from this field, so it is set
  // before Start runs Init.
  for (auto& ref : items)
    if (UIDiceProcessItem* item = ref.Get()) item->SetMoveTime = 0.2f;
}

void UIDiceProcess::Start() { Init(); }

// Null for an index outside the list, an unresolved item or one that is gone, so callers test the
// result.
UIDiceProcessItem* UIDiceProcess::Item(int i) const {
  return i >= 0 && i < static_cast<int>(items.size()) ? items[i].Get() : nullptr;
}

SpriteRef UIDiceProcess::Unlock(int number, bool stepping) const {
  return {stepping ? atlas : SpriteAtlas, DiceSprites::UnlockName(number)};
}

SpriteRef UIDiceProcess::Lock(int number, bool stepping) const {
  return {stepping ? atlas : SpriteAtlas, DiceSprites::LockName(number)};
}

// The width comes from the bar's position and not from its present size, so widening again does
// not add up. An anchored x of 300 gives 620; with no bar the width is 0.
float UIDiceProcess::WideWidth() const {
  const engine::ui::RectTransform* bar = SliderTrans.Get();
  return bar ? bar->GetAnchoredPosition().x * 2.0f + 20.0f : 0.0f;
}

void UIDiceProcess::SetFill(float amount) {
  if (engine::ui::Image* fill = SliderBG.Get()) {
    // A fill tween still running would overwrite the amount set here on its next step.
    engine::Tweens::KillTarget(fill);
    fill->SetFillAmount(amount);
  }
}

void UIDiceProcess::TweenFill(float amount) {
  if (engine::ui::Image* fill = SliderBG.Get()) {
    engine::Tweens::KillTarget(fill);
    engine::ui::UiTweens::Fill(fill, amount, kFillTime);
  }
}

void UIDiceProcess::Widen(bool animate) {
  const float width = WideWidth();
  // The bar and the holder of the items get the same width, and each keeps its own height.
  for (engine::ui::RectTransform* r : {SliderTrans.Get(), ImgParentTrans.Get()}) {
    if (!r) continue;
    engine::Tweens::KillTarget(r);
    const glm::vec2 size{width, r->GetSizeDelta().y};
    if (animate) {
      engine::ui::UiTweens::SizeDelta(r, size, kFillTime);
    } else {
      r->SetSizeDelta(size);
    }
  }
}

void UIDiceProcess::Init() {
  const int n = CurPassNumber();
  const SpriteRef& reached = awardImg[0];
  const SpriteRef& ahead = awardImg[1];
  // Below 4 the strip previews 4, 5, 6 and 7, all plain and with the badge for numbers not
  // reached.
  if (n < kFirst) {
    SetFill(0.0f);
    for (int i = 0; i < kItemCount; ++i)
      if (UIDiceProcessItem* item = Item(i)) item->SetData(i, Lock(kFirst + i, false), ahead);
    return;
  }
  if (n == kFirst) {
    SetFill(kFillAt4);
    if (UIDiceProcessItem* item = Item(0)) item->SetData(0, Unlock(kFirst, false), reached);
    for (int i = 1; i < kItemCount; ++i)
      if (UIDiceProcessItem* item = Item(i)) item->SetData(i, Lock(kFirst + i, false), ahead);
    return;
  }
  Widen(false);
  // The highlight sits in slot 1: with n = 10 the slots show 9, 10, 11 and 12, and the first two
  // carry the reached badge. 28 is the last number handled here, because its slots 27 to 30
  // already end at kLast.
  if (n <= kLast - 2) {
    SetFill(kFillMiddle);
    for (int i = 0; i < kItemCount; ++i) {
      UIDiceProcessItem* item = Item(i);
      if (!item) continue;
      const int number = n - 1 + i;
      item->SetData(i, i == 1 ? Unlock(number, false) : Lock(number, false), i < 2 ? reached : ahead);
    }
    return;
  }
  // 29 and up show the end of the strip: 30 highlighted, the bar full.
  for (int i = 0; i < kItemCount - 1; ++i)
    if (UIDiceProcessItem* item = Item(i)) item->SetData(i, Lock(kLast - 3 + i, false), reached);
  // SetData comes first because it sets the index and the badge's visibility, but it also starts a
  // scale for the slot; SetBrightness then replaces that scale with the larger one.
  if (UIDiceProcessItem* item = Item(3)) {
    item->SetData(3, Unlock(kLast, false), reached);
    item->SetBrightness(Unlock(kLast, false), reached);
  }
  // These slots show 27, 28 and 29. SetDark replaces the slot scale that SetData started above.
  for (int i = 0; i < kItemCount - 1; ++i)
    if (UIDiceProcessItem* item = Item(i)) item->SetDark(Lock(kLast - 3 + i, false), reached);
  SetFill(1.0f);
}

// For n = 6 the slots show 4, 5, 6 and 7 beforehand. The item with 4 goes to the right end and
// becomes 8, so the strip reads 5, 6, 7, 8 with 6 highlighted in slot 1.
void UIDiceProcess::Rotate(int n) {
  // With fewer than four items the slots and positions would not match up, so the strip is left as
  // it is.
  if (items.size() < static_cast<size_t>(kItemCount)) return;
  // A copy of the reference is needed, because erasing the front element ends that element's life.
  engine::WeakRef<UIDiceProcessItem> first = items.front();
  items.erase(items.begin());
  items.push_back(first);
  for (int i = 0; i < kItemCount; ++i) {
    UIDiceProcessItem* item = Item(i);
    if (!item) continue;
    if (i == kItemCount - 1) {
      // This item jumps to its place at scale zero and the others slide. The SetData calls have to
      // come after the moves: MoveToLast stops the item's scale tween, and SetData starts the one
      // that makes it grow in again.
      item->MoveToLast(pos[i].x, pos[i].y);
    } else {
      item->MoveToPrev(pos[i].x, pos[i].y);
    }
  }
  const SpriteRef& reached = awardImg[0];
  const SpriteRef& ahead = awardImg[1];
  if (UIDiceProcessItem* item = Item(0)) item->SetData(0, Lock(n - 1, true), reached);
  if (UIDiceProcessItem* item = Item(1)) item->SetData(1, Unlock(n, true), reached);
  if (UIDiceProcessItem* item = Item(2)) item->SetData(2, Lock(n + 1, true), ahead);
  if (UIDiceProcessItem* item = Item(3)) item->SetData(3, Lock(n + 2, true), ahead);
}

// Each branch changes only what differs from the previous number's strip, so this expects one call
// for each number gained. The widening, for example, is done here just at 5.
void UIDiceProcess::NextItem() {
  const int n = CurPassNumber();
  const SpriteRef& reached = awardImg[0];
  const SpriteRef& ahead = awardImg[1];
  // Below 4 there is nothing on the strip to reach yet, and after 30 it stands still.
  if (n < kFirst || n > kLast) return;
  if (n == kFirst) {
    TweenFill(kFillReached4);
    if (UIDiceProcessItem* item = Item(0)) item->SetData(0, Unlock(kFirst, true), reached);
  } else if (n == kFirst + 1) {
    // The slots still hold 4 to 7 and nothing moves; the highlight passes from slot 0 to slot 1.
    // Slot 3 already shows 7 as a plain picture and needs no update.
    TweenFill(kFillMiddle);
    Widen(true);
    if (UIDiceProcessItem* item = Item(0)) item->SetData(0, Lock(kFirst, true), reached);
    if (UIDiceProcessItem* item = Item(1)) item->SetData(1, Unlock(kFirst + 1, true), reached);
    if (UIDiceProcessItem* item = Item(2)) item->SetData(2, Lock(kFirst + 2, true), ahead);
  } else if (n <= kLast - 2) {
    Rotate(n);
  } else if (n == kLast - 1) {
    // From here on the strip no longer rotates, since the step to 28 left 27, 28, 29 and 30 in the
    // slots. The highlight walks right instead, to slot 2 for 29.
    TweenFill(kFillAt29);
    if (UIDiceProcessItem* item = Item(2)) item->SetBrightness(Unlock(kLast - 1, true), reached);
    if (UIDiceProcessItem* item = Item(1)) item->SetBrightness(Lock(kLast - 2, true), reached);
  } else {
    // The last step: 30 in slot 3 takes the highlight from 29 in slot 2, and the bar fills up.
    TweenFill(1.0f);
    if (UIDiceProcessItem* item = Item(3)) item->SetBrightness(Unlock(kLast, true), reached);
    if (UIDiceProcessItem* item = Item(2)) item->SetBrightness(Lock(kLast - 1, true), reached);
  }
}
