#pragma once
// Registers the tutorial's windows (the guide window, the cash-out introduction), their layout
// components and pictures, the main screen's steps, and the hooks through which the reward windows
// and the free-gems window reach the tutorial. Call once at start-up after RegisterUIFramework().
void RegisterGuideWindows();
