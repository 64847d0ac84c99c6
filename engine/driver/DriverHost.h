#pragma once
// What the automation driver needs from the program it drives. The app implements it over the
// real game; tests implement it over a bare scene. Nothing here knows the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {
class ManualWallClock;
class Scene;
class SceneObject;
namespace ui {
class EventSystem;
enum class PointerPhase;
}
}  // namespace engine

namespace engine::driver {

// One preference-store entry as the driver reports it.
struct StoreEntry {
  std::string key;
  std::string type;       // "int", "float" or "string"
  nlohmann::json value;   // number or string
};

struct SoundRecord {
  std::string key;
  std::string type;       // "effect", "music", ...
  bool loop = false;
};

struct SoundsReport {
  std::vector<SoundRecord> sounds;
  int haptics = 0;
  std::vector<std::string> playing;  // keys of the looping sounds playing now (the music)
};

class DriverHost {
 public:
  virtual ~DriverHost() = default;

  // Advances whole frames of the game (each of GetFrameDeltaTime seconds when headless).
  virtual void StepFrames(int frames) = 0;
  virtual int64_t GetFrameCount() const = 0;
  // Game (scaled) seconds since start.
  virtual double GetGameTime() const = 0;
  virtual float GetFrameDeltaTime() const = 0;
  virtual Scene& GetScene() = 0;
  // The event system synthetic touches go through; nullptr when the scene has none.
  virtual ui::EventSystem* GetEventSystem() = 0;
  // Screen (window or offscreen) size in pixels.
  virtual glm::vec2 GetScreenSize() const = 0;

  // Renders the current frame to a PNG at exactly `file`; empty when done, else the reason.
  virtual std::string Screenshot(const std::string& file) = 0;

  // The preference store, when the program has one.
  virtual bool HasStore() const { return false; }
  virtual std::optional<StoreEntry> ReadStore(const std::string& key) { (void)key; return std::nullopt; }
  virtual std::vector<StoreEntry> ReadStorePrefix(const std::string& prefix) { (void)prefix; return {}; }

  // The settable wall clock of the scene; nullptr when it cannot be set in this run. A headless
  // run may switch from the system clock to a manual one (starting at the system's now) here.
  virtual ManualWallClock* GetManualClock() { return nullptr; }

  // One touch of finger 0 at a screen pixel (origin top left), seen from the next frame on. The
  // game sends it through its platform input so that the UI and the play field both get it; the
  // default hands it to the event system alone.
  virtual void InjectTouch(ui::PointerPhase phase, glm::vec2 point);

  // Addresses handed to the system browser since the last call.
  virtual std::vector<std::string> DrainOpenedUrls() { return {}; }

  // Sounds started and haptic pulses since the last call.
  virtual SoundsReport DrainSounds() { return {}; }

  // Types UTF-8 text into the object being edited the way a keyboard does, then presses Return
  // when asked; the frames it takes are the caller's. The app sends it through its keyboard input;
  // this default hands it to the event system directly.
  virtual void TypeText(const std::string& utf8, bool pressReturn);

  // The renderer's statistics of the last rendered frame as the `state` command's "render" object;
  // null when the program has no renderer.
  virtual nlohmann::json GetRenderStats() { return nullptr; }

  // The newest open window root of that class (the first path segment); nullptr when none.
  virtual SceneObject* FindWindow(std::string_view className) { (void)className; return nullptr; }
};

}  // namespace engine::driver
