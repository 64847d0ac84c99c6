#pragma once
// Touches and the mouse, read once per frame like a phone's touch screen: the mouse is touch 0,
// touch-screen fingers take the lowest free ids. Events (from SDL or injected by the automation
// driver) queue up and take effect at the next NewFrame(), in arrival order, so a frame sees one
// consistent set of touches and a run with the same inputs replays the same.
//
// Phases per frame: Began on the frame a touch goes down, Moved or Stationary while it is held,
// Ended (or Canceled on focus loss) on the frame it lifts; it is gone the frame after. A touch
// that goes down and up between two frames still shows Began, then Ended one frame later.
//
// Positions are drawable pixels, origin top-left, +y down.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  Input();

  // Applies the queued events; call once at the start of every frame.
  void NewFrame();

  int GetTouchCount() const { return int(m_frameTouches.size()); }
  // The i-th touch of this frame (0 <= i < GetTouchCount()); ordered by finger id.
  const Touch& GetTouch(int i) const;
  // The touch with a finger id this frame, or null.
  const Touch* FindTouch(int fingerId) const;

  glm::vec2 GetMousePosition() const { return m_mousePosition; }
  bool GetMouseButton() const { return m_mouseDown; }          // left button held
  bool GetMouseButtonDown() const { return m_mousePressed; }   // went down this frame
  bool GetMouseButtonUp() const { return m_mouseReleased; }    // went up this frame

  // Off: only the first finger down is reported, others are ignored until all lift.
  void SetMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }
  bool IsMultiTouchEnabled() const { return m_multiTouch; }

  // --- feeding ---
  // An SDL event (mouse, finger, text, focus). Returns true when Input used it.
  bool HandleEvent(const SDL_Event& event);
  // Window points -> drawable pixels (high-DPI screens) and the window size for finger events.
  void SetPixelScale(float sx, float sy) { m_scale = {sx, sy}; }
  void SetWindowSize(int widthPoints, int heightPoints) { m_windowPoints = {float(widthPoints), float(heightPoints)}; }

  // Synthetic touches for automation: finger `fingerId` at drawable pixel (x, y). Began, Moved
  // and Ended are honoured; Stationary is implied. Returns false for an impossible sequence
  // (Moved or Ended with the finger up, Began with it down).
  bool InjectTouch(int fingerId, TouchPhase phase, float x, float y);
  bool IsFingerDown(int fingerId) const;

  // Focus: losing it cancels every touch (they end with Canceled on the next frame).
  void SetFocus(bool focused);
  bool HasFocus() const { return m_focused; }

  // --- text input for input fields ---
  // Typing reaches the game only while text input is on (the app turns it on while an input
  // field is being edited; on a phone this is what brings up the soft keyboard).
  void StartTextInput();
  void StopTextInput();
  bool IsTextInputActive() const { return m_textActive; }
  // Typed this frame: UTF-8 text, backspaces, and whether Return was pressed.
  const std::string& GetTextTyped() const { return m_frameText; }
  int GetBackspaces() const { return m_frameBackspaces; }
  bool GetReturnPressed() const { return m_frameReturn; }
  // The same, in the order it was typed (text, a backspace, more text ...), which is what an
  // input field needs: "ab<-c" is "ac", not "abc" minus one.
  struct Typed {
    enum class Kind : uint8_t { Text, Backspace, Return } kind;
    std::string text;  // Kind::Text only
  };
  const std::vector<Typed>& GetTypedThisFrame() const { return m_frameTyped; }
  // Text being composed by an input method (not yet committed), as of this frame; empty when none.
  const std::string& GetComposition() const { return m_frameComposition; }
  // Typing for automation; it takes the same way as keys (and so needs text input on).
  void InjectText(const std::string& utf8);
  void InjectBackspace();
  void InjectReturn();

 private:
  enum class EventKind : uint8_t { Down, Move, Up, Cancel };
  struct Pending {
    EventKind kind;
    int fingerId;
    glm::vec2 position;
  };
  struct Active {
    int fingerId;
    glm::vec2 position;
    glm::vec2 lastFramePosition;
    TouchPhase phase;
    bool beganThisFrame;
  };
  void Queue(EventKind kind, int fingerId, glm::vec2 position);
  Active* FindActive(int fingerId);
  int FingerIdForSdl(int64_t sdlFinger, bool create);
  void ReleaseSdlFinger(int id);

  std::vector<Pending> m_pending;
  std::vector<Active> m_active;
  std::vector<Touch> m_frameTouches;
  std::vector<bool> m_logicalDown;  // finger id -> down after the queued events
  std::vector<std::pair<int64_t, int>> m_sdlFingers;
  int m_primaryFinger = -1;  // with multi-touch off, the finger being reported
  bool m_multiTouch = true;
  bool m_focused = true;
  glm::vec2 m_mousePosition{0.0f};
  glm::vec2 m_pendingMouse{0.0f};
  bool m_mouseDown = false, m_mousePressed = false, m_mouseReleased = false;
  bool m_pendingMouseDown = false;
  int m_pendingMousePress = 0, m_pendingMouseRelease = 0;
  glm::vec2 m_scale{1.0f, 1.0f};
  glm::vec2 m_windowPoints{540.0f, 960.0f};
  bool m_textActive = false;
  std::string m_pendingText, m_frameText;
  int m_pendingBackspaces = 0, m_frameBackspaces = 0;
  bool m_pendingReturn = false, m_frameReturn = false;
  std::vector<Typed> m_pendingTyped, m_frameTyped;
  std::string m_pendingComposition, m_frameComposition;
};

}  // namespace engine
