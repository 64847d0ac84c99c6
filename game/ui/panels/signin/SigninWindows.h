#pragma once
// Registers the daily sign-in, the settings, the rating prompt and the how-to-play page (their
// window classes, layout elements and driver openers) and answers the play controller's rating
// hook (PlayHooks::OpenAppraisePanel). Call once at start-up after RegisterUIFramework().
void RegisterSigninWindows();
