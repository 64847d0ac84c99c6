#pragma once
// Registers the cash-out windows (cash-out, the dollar record), the row component, the payment
// method pictures and the cash-out window's tutorial steps. Call once at start-up after
// RegisterUIFramework().
void RegisterCashOutWindows();
