#pragma once
// The balance a game-currency package is paid with (CashGameCoinData.NeedType).
#include <cstdint>

enum class AssetType : int32_t { Coin = 0, Dia = 1 };
