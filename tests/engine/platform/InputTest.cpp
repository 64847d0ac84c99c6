/*
 * Drives Input with injected touches and hand-built SDL events and checks what each frame reports.
 * Input is fed first, NewFrame then publishes it, and only after that is it read; the next
 * NewFrame moves touches on to their next phase and drops the text typed. The mouse and injected
 * fingers come out through the same touch list, while typed text and an input method's composition
 * are kept apart from it.
 */
#include "engine/platform/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTest, AnInjectedTapGoesThroughEveryPhaseOnItsOwnFrame) {
  Input in;
  ASSERT_TRUE(in.InjectTouch(0, TouchPhase::Began, 100, 200));
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(100, 200));
  in.NewFrame();
  // With no new input a held finger stays in the list as Stationary.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  ASSERT_TRUE(in.InjectTouch(0, TouchPhase::Moved, 130, 190));
  in.NewFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last position: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(30, -10));
  ASSERT_TRUE(in.InjectTouch(0, TouchPhase::Ended, 130, 190));
  in.NewFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for exactly one frame, then leaves the list.
  in.NewFrame();
  EXPECT_EQ(in.GetTouchCount(), 0);
}

TEST(InputTest, DownAndUpBetweenTwoFramesStillShowsBeganFirst) {
  Input in;
  in.InjectTouch(0, TouchPhase::Began, 10, 10);
  // Both events arrive before the same frame. Ended is held back, with its position, until the
  // next one, so a quick tap never loses its Began.
  in.InjectTouch(0, TouchPhase::Ended, 12, 10);
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(12, 10));
  in.NewFrame();
  EXPECT_EQ(in.GetTouchCount(), 0);
}

TEST(InputTest, ImpossibleInjectedSequencesAreRefused) {
  Input in;
  EXPECT_FALSE(in.InjectTouch(0, TouchPhase::Moved, 1, 1));
  EXPECT_FALSE(in.InjectTouch(0, TouchPhase::Ended, 1, 1));
  EXPECT_TRUE(in.InjectTouch(0, TouchPhase::Began, 1, 1));
  // Refused without any NewFrame in between: finger 0 counts as down as soon as its Began is
  // queued.
  EXPECT_FALSE(in.InjectTouch(0, TouchPhase::Began, 1, 1));
  EXPECT_FALSE(in.InjectTouch(-1, TouchPhase::Began, 1, 1));
  EXPECT_FALSE(in.InjectTouch(1000, TouchPhase::Began, 1, 1));
}

TEST(InputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
  Input in;
  in.SetMultiTouchEnabled(false);
  in.InjectTouch(0, TouchPhase::Began, 1, 1);
  // Finger 1 goes down while multi-touch is off and is dropped for good. Switching it on later
  // does not bring the finger back, but finger 2, which begins afterwards, is reported.
  in.InjectTouch(1, TouchPhase::Began, 2, 2);
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  in.SetMultiTouchEnabled(true);
  in.InjectTouch(2, TouchPhase::Began, 3, 3);
  in.NewFrame();
  EXPECT_EQ(in.GetTouchCount(), 2);
  EXPECT_NE(in.FindTouch(2), nullptr);
  EXPECT_EQ(in.FindTouch(1), nullptr);
}

// Builds a left-button event in window coordinates, before any pixel scale. A `which` of 0 stands
// for a real mouse; a caller can overwrite it with SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(InputTest, TheMouseIsTouchZeroInDrawablePixels) {
  Input in;
  in.SetPixelScale(2.0f, 2.0f);  // high-DPI window
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60));
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  // Window position times scale: 50 * 2 = 100 and 60 * 2 = 120.
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(100, 120));
  EXPECT_TRUE(in.GetMouseButtonDown());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 55;
  move.motion.y = 60;
  move.motion.state = SDL_BUTTON_LMASK;
  in.HandleEvent(move);
  in.NewFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The down query is true only in the frame of the press, while GetMouseButton stays true as long
  // as the button is held.
  EXPECT_FALSE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButton());
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 55, 60));
  in.NewFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp());
  // Mouse events SDL makes up from touches are not counted twice.
  SDL_Event fake = MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1);
  fake.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(in.HandleEvent(fake));
}

TEST(InputTest, LosingFocusCancelsHeldTouches) {
  Input in;
  in.InjectTouch(0, TouchPhase::Began, 5, 5);
  in.NewFrame();
  // No release will arrive for the held finger, so it must end as Canceled on the next frame and
  // stop counting as down.
  in.SetFocus(false);
  in.NewFrame();
  ASSERT_EQ(in.GetTouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.IsFingerDown(0));
  in.NewFrame();
  EXPECT_EQ(in.GetTouchCount(), 0);
}

TEST(InputTest, TextTypedArrivesPerFrameOnlyWhileActive) {
  Input in;
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof(t.text.text), "%s", "é1");
  // Text input is off, so this is discarded, not saved up: after StartTextInput the same text
  // shows up once, not twice.
  in.HandleEvent(t);
  in.NewFrame();
  EXPECT_EQ(in.GetTextTyped(), "");
  in.StartTextInput();
  in.HandleEvent(t);
  SDL_Event bs{};
  bs.type = SDL_KEYDOWN;
  bs.key.keysym.sym = SDLK_BACKSPACE;
  in.HandleEvent(bs);
  in.NewFrame();
  EXPECT_EQ(in.GetTextTyped(), "é1");
  EXPECT_EQ(in.GetBackspaces(), 1);
  in.NewFrame();
  EXPECT_EQ(in.GetTextTyped(), "");
  in.StopTextInput();
}

TEST(InputTest, TypingKeepsItsOrderAndCompositionIsHeldApart) {
  Input in;
  in.StartTextInput();
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof(t.text.text), "%s", "ab");
  in.HandleEvent(t);
  SDL_Event bs{};
  bs.type = SDL_KEYDOWN;
  bs.key.keysym.sym = SDLK_BACKSPACE;
  in.HandleEvent(bs);
  std::snprintf(t.text.text, sizeof(t.text.text), "%s", "c");
  in.HandleEvent(t);
  SDL_Event ret{};
  ret.type = SDL_KEYDOWN;
  ret.key.keysym.sym = SDLK_RETURN;
  in.HandleEvent(ret);
  in.NewFrame();
  using K = Input::Typed::Kind;
  // The list keeps text and keys in the order they came. Text and a backspace count alone could
  // not tell whether "c" or "b" was deleted; in order, the result is "ac".
  const auto& typed = in.GetTypedThisFrame();
  ASSERT_EQ(typed.size(), 4u);
  EXPECT_EQ(typed[0].kind, K::Text);
  EXPECT_EQ(typed[0].text, "ab");
  EXPECT_EQ(typed[1].kind, K::Backspace);
  EXPECT_EQ(typed[2].text, "c");
  EXPECT_EQ(typed[3].kind, K::Return);

  // An input method's text in the making is no typing; while it is open, Backspace is its own.
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::snprintf(edit.edit.text, sizeof(edit.edit.text), "%s", "ni");
  in.HandleEvent(edit);
  // The return value says the key was not taken, since the open composition owns it.
  EXPECT_FALSE(in.HandleEvent(bs));
  in.NewFrame();
  EXPECT_EQ(in.GetComposition(), "ni");
  EXPECT_TRUE(in.GetTypedThisFrame().empty());
  // Stopping clears the composition at once, without waiting for NewFrame.
  in.StopTextInput();
  EXPECT_EQ(in.GetComposition(), "");
  in.InjectText("lost");  // typing with text input off goes nowhere
  in.NewFrame();
  EXPECT_TRUE(in.GetTypedThisFrame().empty());
}

}  // namespace
}  // namespace engine
