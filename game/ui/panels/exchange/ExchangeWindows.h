#pragma once
// The award choice, the redeem chain and the two exchange windows: their pictures, layout
// elements, driver openers and tutorial steps. Called once at start-up by the boot unit.
// The chain's windows open with ["skin", game, index] (a skin of the player's set of that game)
// or ["coin", game, package] (a package of the game's currency list).
void RegisterExchangeWindows();
