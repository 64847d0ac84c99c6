#pragma once
// Registers the scratch-card window and its card as layout elements, the window for the driver's
// `open`, and the atlas of the cell pictures. Call once at start-up, after RegisterUIFramework().
void RegisterScratchWindows();
