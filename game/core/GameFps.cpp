/*
 * Counts its own updates while the overlay is shown and turns the count into a rate each time real
 * time passes the next mark; drawing just prints the last result.
 */
#include "game/core/GameFps.h"

#include <string>

#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"

void GameFps::Update() {
  if (!isShowOther) return;
  deteTimes += 1.0f;
  if (GetScene().GetTime().realtimeSinceStartup > FIxeFps) {
    // For example, 30 updates counted over the 0.5 s window give 30 / 0.5 = 60.
    Fps = static_cast<int>(deteTimes / recTime);
    deteTimes = 0.0f;
    FIxeFps += recTime;
  }
}

void GameFps::Draw(engine::UiBatch& batch, int screenWidth) const {
  if (!isShowOther) return;
  engine::TextStyle style;
  style.size = 40.0f;
  style.color = engine::Color::Black();
  batch.DrawText(std::to_string(Fps), engine::ScreenRect{float(screenWidth - 150), 150.0f, 200.0f, 200.0f}, style);
}
