#pragma once
// Cash-out payment methods: the index of the method toggle (GameCashOutData.CashOutMethod).
#include <cstdint>

enum class CashMethod : int32_t { one = 0, two = 1, three = 2, four = 3, five = 4, six = 5, seven = 6 };
