#pragma once
// A button that can be off (the collect button of a day already taken, the rating's submit before
// a star): it stops taking taps and its face turns grey, so the player sees why nothing happens.
class ScaleButton;

void SetButtonEnabled(ScaleButton* button, bool on);
