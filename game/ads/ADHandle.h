#pragma once
#include <cstdint>

// The kind of an ad request. The providers stamp it on every record they are given.
enum class ADHandle : int32_t { LOAD_INSERT = 0, LOAD_REWARD = 1, PLAY_INSERT = 2, PLAY_REWARD = 3 };
