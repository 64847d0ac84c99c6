/*
 * Sends touches at a canvas and checks which objects hear which events, and in what order. Small
 * recording components write what they hear into one shared log, so a test can compare the whole
 * stream with a single list. Other tests ask directly which object is on top at a point, to check
 * drawing order, masks and switched-off targets. The last group uses real buttons, to see that
 * clicks, press animation and destruction during a click work through the same path.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace uitest {

// Writes every event it hears into a shared log as "Name:event".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  // The log is borrowed, not owned, and must exist for as long as events can arrive.
  explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end-drag"); }

 private:
  // The object's name goes in front so that one log can tell apart several objects hearing the
  // same touch.
  void Add(const char* what) { m_log->push_back(GetObject().GetName() + ":" + what); }
  std::vector<std::string>* m_log;
};

// Hears clicks only, so down/up bubble past it.
class ClickOnly : public Component, public PointerClickHandler {
 public:
  explicit ClickOnly(std::vector<std::string>* log) : m_log(log) {}
  void OnPointerClick(PointerEventData&) override { m_log->push_back(GetObject().GetName() + ":click"); }

 private:
  std::vector<std::string>* m_log;
};

class EventSystemTest : public UiFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
  SceneObject* box = Target("Box", nullptr, {0, 0}, {200, 200});
  box->AddComponent<Recorder>(&log);
  Tap(Center(box));
  // The exit comes from lifting the finger: a touch that has ended no longer rests on anything.
  EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:down", "Box:up", "Box:click", "Box:exit"}));
}

TEST_F(EventSystemTest, DraggingOffAndReleasingElsewhereDoesNotClick) {
  SceneObject* box = Target("Box", nullptr, {0, 0}, {200, 200});
  box->AddComponent<Recorder>(&log);
  Touch(Center(box), PointerPhase::Began);
  Touch({50, 50}, PointerPhase::Moved);
  Touch({50, 50}, PointerPhase::Ended);
  // Once pressed, the box keeps receiving the drag and the release although the finger has left
  // it. Only the click is dropped, since the release is not over the box.
  EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:down", "Box:exit", "Box:begin-drag", "Box:drag", "Box:up",
                                           "Box:end-drag"}));
}

TEST_F(EventSystemTest, DragSendsBeginDragDragEndDragAndNoClick) {
  SceneObject* box = Target("Box", nullptr, {0, 0}, {400, 400});
  box->AddComponent<Recorder>(&log);
  const glm::vec2 c = Center(box);
  Touch(c, PointerPhase::Began);
  Touch(c + glm::vec2(4, 0), PointerPhase::Moved);   // under the threshold: no drag yet
  Touch(c + glm::vec2(30, 0), PointerPhase::Moved);
  Touch(c + glm::vec2(60, 0), PointerPhase::Moved);
  Touch(c + glm::vec2(60, 0), PointerPhase::Ended);
  // The first move past the threshold sends both begin-drag and drag. The release is still over
  // the pressed box, so a click arrives even after a drag, between up and end-drag.
  EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:down", "Box:begin-drag", "Box:drag", "Box:drag", "Box:up",
                                           "Box:click", "Box:end-drag", "Box:exit"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheTouchBetweenNestedTargets) {
  SceneObject* outer = Target("Outer", nullptr, {0, 0}, {600, 600});
  SceneObject* inner = Target("Inner", outer, {0, 0}, {100, 100});
  outer->AddComponent<Recorder>(&log);
  inner->AddComponent<Recorder>(&log);
  Touch(Center(inner), PointerPhase::Began);
  // 200 is beyond Inner's half width of 50 but within Outer's 300.
  Touch(Center(inner) + glm::vec2(200, 0), PointerPhase::Moved);  // still inside Outer
  Touch(Center(inner) + glm::vec2(900, 0), PointerPhase::Moved);  // off both
  Touch(Center(inner) + glm::vec2(900, 0), PointerPhase::Ended);
  // Leaving Inner exits it alone; leaving Outer too exits Outer. The press and the drag stay with Inner.
  EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter", "Outer:enter", "Inner:down", "Inner:exit", "Inner:begin-drag",
                                           "Inner:drag", "Outer:exit", "Inner:drag", "Inner:up", "Inner:end-drag"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingParent) {
  SceneObject* button = Target("Button", nullptr, {0, 0}, {300, 100});
  SceneObject* label = Target("Label", button, {0, 0}, {200, 50});
  button->AddComponent<ClickOnly>(&log);
  // The label lies on top and takes the hit but has no handler, so the click goes up to its
  // parent.
  Tap(Center(label));
  EXPECT_EQ(log, (std::vector<std::string>{"Button:click"}));
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  SceneObject* low = Target("Low", nullptr, {0, 0}, {300, 300});
  SceneObject* high = Target("High", nullptr, {0, 0}, {300, 300});
  EXPECT_EQ(events->RaycastTop(scene, Center(low)), high);
  // The first sibling is drawn first and therefore lies at the bottom.
  high->SetAsFirstSibling();
  EXPECT_EQ(events->RaycastTop(scene, Center(low)), low);

  // A nested canvas with its own higher sort order wins whatever the sibling order.
  SceneObject* layer = Rect("Layer", nullptr, {0, 0}, {1080, 1920});
  Canvas* nested = layer->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortOrder(100);
  SceneObject* popup = Target("Popup", layer, {0, 0}, {100, 100});
  // Puts the layer behind its siblings, so the popup can win only through the sort order.
  layer->SetAsFirstSibling();
  EXPECT_EQ(events->RaycastTop(scene, Center(low)), popup);
  // Below the main canvas the popup loses, and low wins because high was moved behind it earlier.
  nested->SetSortOrder(-1);
  EXPECT_EQ(events->RaycastTop(scene, Center(low)), low);
}

TEST_F(EventSystemTest, HiddenDisabledAndPassThroughTargetsTakeNoTouch) {
  SceneObject* under = Target("Under", nullptr, {0, 0}, {300, 300});
  SceneObject* over = Target("Over", nullptr, {0, 0}, {300, 300});
  const glm::vec2 c = Center(under);
  ASSERT_EQ(events->RaycastTop(scene, c), over);

  // The ways to let a touch through are tried one at a time. Each is undone before the next, so a
  // failure points to a single cause.
  over->SetActive(false);
  EXPECT_EQ(events->RaycastTop(scene, c), under);
  over->SetActive(true);
  over->GetComponent<Graphic>()->SetEnabled(false);
  EXPECT_EQ(events->RaycastTop(scene, c), under);
  over->GetComponent<Graphic>()->SetEnabled(true);
  over->GetComponent<Graphic>()->SetRaycastTarget(false);
  EXPECT_EQ(events->RaycastTop(scene, c), under);
  over->GetComponent<Graphic>()->SetRaycastTarget(true);
  over->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(events->RaycastTop(scene, c), under);
}

TEST_F(EventSystemTest, MaskedChildrenTakeNoTouchOutsideTheMask) {
  SceneObject* view = Rect("View", nullptr, {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  SceneObject* item = Target("Item", view, {0, 300}, {200, 200});  // lies above the view
  // The item spans 200 to 400 above the centre, while the view ends at 100. It is hidden there and
  // must not be hit.
  EXPECT_EQ(events->RaycastTop(scene, Center(item)), nullptr);
  // Now it spans -50 to 150, so the view's centre lies inside both.
  item->GetComponent<RectTransform>()->SetAnchoredPosition({0, 50});
  EXPECT_EQ(events->RaycastTop(scene, Center(view)), item);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  SceneObject* obj = Target("Btn", nullptr, {0, 0}, {300, 120});
  Button* button = obj->AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  Tap(Center(obj));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap(Center(obj));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The group sits on the canvas above the button, so this checks that a parent's setting reaches
  // down to it.
  CanvasGroup* group = canvasObject->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  Tap(Center(obj));
  EXPECT_EQ(clicks, 1);
  // Allowed again first, so that the disabled component is the only thing left to block the click.
  group->SetInteractable(true);
  button->SetEnabled(false);
  Tap(Center(obj));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonPressScalesDownAndBack) {
  SceneObject* obj = Target("Btn", nullptr, {0, 0}, {300, 120});
  Button* button = obj->AddComponent<Button>();
  button->SetTransition(Selectable::Transition::Scale);
  Touch(Center(obj), PointerPhase::Began);
  // The wait must outlast the animation, otherwise the scale would be read somewhere between 1 and
  // 0.9.
  Step(12);  // 0.15 s > the 0.1 s press
  EXPECT_NEAR(obj->GetTransform().GetLocalScale().x, 0.9f, 1e-4f);
  Touch(Center(obj), PointerPhase::Ended);
  Step(12);
  EXPECT_NEAR(obj->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
}

TEST_F(EventSystemTest, PointerOverUiIsPerTouch) {
  SceneObject* box = Target("Box", nullptr, {0, 0}, {200, 200});
  // The last argument is the touch id. Touch 0 rests on the box and touch 1 on an empty corner, so
  // a single shared answer would fail one of the two checks.
  Touch(Center(box), PointerPhase::Began, 0);
  Touch({10, 1900}, PointerPhase::Began, 1);
  EXPECT_TRUE(events->IsPointerOverUI(0));
  EXPECT_FALSE(events->IsPointerOverUI(1));
  // An id that never touched the screen counts as not over anything.
  EXPECT_FALSE(events->IsPointerOverUI(7));
}

TEST_F(EventSystemTest, DestroyingTheTargetDuringItsClickIsSafe) {
  SceneObject* obj = Target("Btn", nullptr, {0, 0}, {300, 120});
  Button* button = obj->AddComponent<Button>();
  // Asks for destruction while the click is still being delivered. The object has to stay valid
  // until that delivery ends.
  button->OnClick().AddListener([&] { scene.Destroy(obj); });
  obj->AddComponent<Recorder>(&log);
  Tap(Center(obj));
  // Gives the scene a frame to carry out the destruction before the object is looked up.
  Step();
  EXPECT_EQ(scene.Find("Canvas/Btn"), nullptr);
  Tap({540, 960});  // nothing left there
  // A destroyed object hears nothing more, not even the exit of the touch that destroyed it.
  EXPECT_EQ(log, (std::vector<std::string>{"Btn:enter", "Btn:down", "Btn:up", "Btn:click"}));
}

}  // namespace uitest
