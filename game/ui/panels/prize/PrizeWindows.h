#pragma once
// The prize centre's windows: the prize centre, the balloon box and the prize requests, their
// layout elements, the driver's openers, the prize pictures and the first balloon's tutorial step.
void RegisterPrizeWindows();
