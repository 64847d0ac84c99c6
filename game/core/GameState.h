#pragma once
// The global play switch held by GameMain. Only Pause and Normal are ever set.
enum class GameState { Pause = 0, Normal = 1, ReLoad = 2 };
