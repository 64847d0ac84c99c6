#pragma once
// Registers the reward windows (the four chance windows, the free gems, the card pick), their
// widgets as layout elements and windows the driver can open, and sets the play controller's
// hooks that open them. Call once at start-up, after RegisterUIFramework().
void RegisterRewardWindows();
