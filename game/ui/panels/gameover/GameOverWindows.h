#pragma once
// Registers the game-over window, the three play tutorial windows and the next-cube strip as
// layout elements and as windows the driver can open, and lets play open the game-over window
// (PlayHooks::OpenGameOverPanel). Call once at start-up, after RegisterUIFramework and before
// any window loads; calling again does no harm.
void RegisterGameOverWindows();
