/*
 * Turns SDL events and injected input into a snapshot that the getters read for one frame.
 * HandleEvent and the Inject functions write to the pending side: Queue appends touch events and
 * updates m_logicalDown at once, while mouse, text and composition collect in their own m_pending
 * fields. NewFrame then applies the touch queue to m_active, rebuilds m_frameTouches from it and
 * hands the other pending values to the fields the getters read. Checks on new input use
 * m_logicalDown, which runs ahead of m_active until the queue is applied.
 */
#include "engine/platform/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

namespace {
const Touch kNoTouch{};
}

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

Input::Input() {
  m_pending.reserve(64);
  m_active.reserve(10);
  m_frameTouches.reserve(10);
}

Input::Active* Input::FindActive(int fingerId) {
  for (Active& a : m_active)
    if (a.fingerId == fingerId) return &a;
  return nullptr;
}

// An index out of range gives the shared default touch, so the returned reference stays valid; its
// phase reads Began, hence loops should stop at GetTouchCount().
const Touch& Input::GetTouch(int i) const {
  if (i < 0 || i >= int(m_frameTouches.size())) return kNoTouch;
  return m_frameTouches[size_t(i)];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : m_frameTouches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Answers for the state after the queued events, so it can differ from the touches of the current
// frame; ids past the end of the vector count as up.
bool Input::IsFingerDown(int fingerId) const {
  return fingerId >= 0 && size_t(fingerId) < m_logicalDown.size() && m_logicalDown[size_t(fingerId)];
}

// Updates m_logicalDown along with the queue so that several events between two frames validate
// against each other: Began then Ended for one finger are both accepted before NewFrame runs.
void Input::Queue(EventKind kind, int fingerId, glm::vec2 position) {
  if (fingerId < 0) return;
  if (m_logicalDown.size() <= size_t(fingerId)) m_logicalDown.resize(size_t(fingerId) + 1, false);
  if (kind == EventKind::Down) m_logicalDown[size_t(fingerId)] = true;
  if (kind == EventKind::Up || kind == EventKind::Cancel) m_logicalDown[size_t(fingerId)] = false;
  m_pending.push_back(Pending{kind, fingerId, position});
}

// Stationary is queued as a Move, and NewFrame reports it as Moved only if the position differs.
// The limit of 63 bounds how far an injected id can grow m_logicalDown.
bool Input::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
  if (fingerId < 0 || fingerId > 63) return false;
  const bool down = IsFingerDown(fingerId);
  switch (phase) {
    case TouchPhase::Began:
      if (down) return false;
      Queue(EventKind::Down, fingerId, {x, y});
      return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!down) return false;
      Queue(EventKind::Move, fingerId, {x, y});
      return true;
    case TouchPhase::Ended:
      if (!down) return false;
      Queue(EventKind::Up, fingerId, {x, y});
      return true;
    case TouchPhase::Canceled:
      if (!down) return false;
      Queue(EventKind::Cancel, fingerId, {x, y});
      return true;
  }
  return false;
}

void Input::NewFrame() {
  // Touches that ended in the previous frame go first, because a queued Down for the same id is
  // put off while its old entry still exists.
  m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                [](const Active& a) {
                                  return a.phase == TouchPhase::Ended || a.phase == TouchPhase::Canceled;
                                }),
                 m_active.end());
  if (m_primaryFinger >= 0 && !FindActive(m_primaryFinger)) m_primaryFinger = -1;
  for (Active& a : m_active) {
    a.phase = TouchPhase::Stationary;
    a.beganThisFrame = false;
    a.lastFramePosition = a.position;
  }
  // Events of a finger that went down this frame and lift again wait for the next frame, so
  // every touch is seen in its Began phase; later events of that finger keep their order.
  std::vector<Pending> deferred;
  std::vector<int> deferredFingers;
  auto isDeferred = [&](int id) { return std::find(deferredFingers.begin(), deferredFingers.end(), id) != deferredFingers.end(); };
  // Down, Up, Down of one finger queued together take three frames: the first shows Began, the
  // second Ended, the third Began again. Once one event of a finger is put off, its later ones
  // follow it to keep their order.
  for (const Pending& e : m_pending) {
    if (isDeferred(e.fingerId)) {
      deferred.push_back(e);
      continue;
    }
    Active* a = FindActive(e.fingerId);
    switch (e.kind) {
      case EventKind::Down:
        if (a) {
          deferred.push_back(e);
          deferredFingers.push_back(e.fingerId);
          break;
        }
        // The dropped finger gets no entry, so its later Move and Up find nothing and are skipped.
        if (!m_multiTouch && m_primaryFinger >= 0 && m_primaryFinger != e.fingerId) break;
        m_active.push_back(Active{e.fingerId, e.position, e.position, TouchPhase::Began, true});
        if (!m_multiTouch) m_primaryFinger = e.fingerId;
        break;
      case EventKind::Move:
        if (!a) break;
        a->position = e.position;
        if (a->phase == TouchPhase::Stationary && a->position != a->lastFramePosition) a->phase = TouchPhase::Moved;
        break;
      case EventKind::Up:
      case EventKind::Cancel:
        if (!a) break;
        if (a->beganThisFrame) {
          deferred.push_back(e);
          deferredFingers.push_back(e.fingerId);
          break;
        }
        a->position = e.position;
        a->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  m_pending.swap(deferred);

  std::sort(m_active.begin(), m_active.end(), [](const Active& x, const Active& y) { return x.fingerId < y.fingerId; });
  m_frameTouches.clear();
  for (const Active& a : m_active)
    m_frameTouches.push_back(Touch{a.fingerId, a.position, a.position - a.lastFramePosition, a.phase, 1});

  m_mousePosition = m_pendingMouse;
  // A press and release between two frames still shows pressed, released and held together for one
  // frame; the counters catch what m_pendingMouseDown alone would lose.
  m_mousePressed = m_pendingMousePress > 0;
  m_mouseReleased = m_pendingMouseRelease > 0;
  m_mouseDown = m_pendingMouseDown || m_mousePressed;
  m_pendingMousePress = m_pendingMouseRelease = 0;

  m_frameText.swap(m_pendingText);
  m_pendingText.clear();
  m_frameBackspaces = m_pendingBackspaces;
  m_pendingBackspaces = 0;
  m_frameReturn = m_pendingReturn;
  m_pendingReturn = false;
  m_frameTyped.swap(m_pendingTyped);
  m_pendingTyped.clear();
  // Copied rather than swapped, because an open composition lasts over frames until an edit, a
  // commit or a stop changes it.
  m_frameComposition = m_pendingComposition;
}

void Input::InjectText(const std::string& utf8) {
  if (!m_textActive || utf8.empty()) return;
  m_pendingText += utf8;
  m_pendingTyped.push_back(Typed{Typed::Kind::Text, utf8});
  m_pendingComposition.clear();
}

void Input::InjectBackspace() {
  if (!m_textActive) return;
  ++m_pendingBackspaces;
  m_pendingTyped.push_back(Typed{Typed::Kind::Backspace, {}});
}

void Input::InjectReturn() {
  if (!m_textActive) return;
  m_pendingReturn = true;
  m_pendingTyped.push_back(Typed{Typed::Kind::Return, {}});
}

// Maps an SDL finger to the lowest id not held down, for example 1 while the mouse holds 0. With
// create false an unknown finger gives -1, as after a focus loss has cleared the map.
int Input::FingerIdForSdl(int64_t sdlFinger, bool create) {
  for (auto& [f, id] : m_sdlFingers)
    if (f == sdlFinger) return id;
  if (!create) return -1;
  int id = 0;
  while (IsFingerDown(id)) ++id;
  m_sdlFingers.emplace_back(sdlFinger, id);
  return id;
}

void Input::ReleaseSdlFinger(int id) {
  m_sdlFingers.erase(std::remove_if(m_sdlFingers.begin(), m_sdlFingers.end(),
                                    [id](const std::pair<int64_t, int>& p) { return p.second == id; }),
                     m_sdlFingers.end());
}

bool Input::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events from touches; taking them would report the same finger twice.
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      glm::vec2 p(float(ev.motion.x) * m_scale.x, float(ev.motion.y) * m_scale.y);
      m_pendingMouse = p;
      if (IsFingerDown(0) && (ev.motion.state & SDL_BUTTON_LMASK)) Queue(EventKind::Move, 0, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
      glm::vec2 p(float(ev.button.x) * m_scale.x, float(ev.button.y) * m_scale.y);
      m_pendingMouse = p;
      if (ev.type == SDL_MOUSEBUTTONDOWN) {
        m_pendingMouseDown = true;
        ++m_pendingMousePress;
        if (!IsFingerDown(0)) Queue(EventKind::Down, 0, p);
      } else {
        m_pendingMouseDown = false;
        ++m_pendingMouseRelease;
        if (IsFingerDown(0)) Queue(EventKind::Up, 0, p);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 across 540 points at scale 2 is
      // pixel 540.
      glm::vec2 p(ev.tfinger.x * m_windowPoints.x * m_scale.x, ev.tfinger.y * m_windowPoints.y * m_scale.y);
      const int64_t f = int64_t(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) {
        Queue(EventKind::Down, FingerIdForSdl(f, true), p);
      } else {
        int id = FingerIdForSdl(f, false);
        if (id < 0) return true;
        if (ev.type == SDL_FINGERMOTION) {
          Queue(EventKind::Move, id, p);
        } else {
          Queue(EventKind::Up, id, p);
          ReleaseSdlFinger(id);
        }
      }
      return true;
    }
    case SDL_TEXTINPUT:
      InjectText(ev.text.text);
      return true;
    case SDL_TEXTEDITING:
      // An input method's text in the making: shown in the field, committed by SDL_TEXTINPUT.
      if (m_textActive) m_pendingComposition = ev.edit.text;
      return true;
    case SDL_KEYDOWN:
      if (!m_textActive) return false;
      // While a composition is open the input method owns backspace and return.
      if (!m_pendingComposition.empty()) return false;
      if (ev.key.keysym.sym == SDLK_BACKSPACE) InjectBackspace();
      else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) InjectReturn();
      else return false;
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        SetFocus(false);
        return true;
      }
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetFocus(true);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void Input::SetFocus(bool focused) {
  if (m_focused == focused) return;
  m_focused = focused;
  if (!focused) {
    // Walks m_logicalDown rather than m_active so that fingers whose Down is still queued are
    // cancelled too; those have no entry yet and use the mouse position.
    for (size_t id = 0; id < m_logicalDown.size(); ++id)
      if (m_logicalDown[id]) {
        glm::vec2 p = m_pendingMouse;
        if (Active* a = FindActive(int(id))) p = a->position;
        Queue(EventKind::Cancel, int(id), p);
      }
    m_sdlFingers.clear();
    m_pendingMouseDown = false;
  }
}

void Input::StartTextInput() {
  m_textActive = true;
  // Without SDL's video part, text input is only a flag, and injected typing still works.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

// Discards pending text, typed entries and the composition, also the one shown this frame; typing
// already handed to the frame stays readable until the next NewFrame.
void Input::StopTextInput() {
  m_textActive = false;
  m_pendingText.clear();
  m_pendingTyped.clear();
  m_pendingComposition.clear();
  m_frameComposition.clear();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace engine
