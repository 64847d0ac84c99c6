#pragma once
// The raffle window and its parts: layout components, the prize pictures, the driver's opener.
void RegisterRaffleWindows();
