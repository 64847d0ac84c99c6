#pragma once
// The game's own automation commands (state, launch, open, ads, events, http) and the glue that
// starts a run in the app's scene.
#include <string_view>

namespace engine {
class Input;
class Scene;
class SceneObject;
namespace driver {
class Driver;
class DriverHost;
}  // namespace driver
}  // namespace engine

namespace GameCommands {

void Register(engine::driver::Driver& driver, engine::driver::DriverHost& host, engine::Input& input);
// Makes the play controller, which opens the loading screen and waits for the attribution answer.
void StartRun(engine::Scene& scene);
// The newest open window of a class, for UI paths.
engine::SceneObject* FindWindow(engine::Scene& scene, std::string_view className);

}  // namespace GameCommands
