#pragma once
// Prize types of the prize centre, as stored in EntityData.EntityType and the gift-bubble slots.
#include <cstdint>

enum class EntityType : int32_t {
  Null = -1,
  One = 0,
  two = 1,
  three = 2,
  four = 3,
  five = 4,
  six = 5,
  seven = 6,
  eight = 7,
  Nine = 8,
  Ten = 9,
  Eleven = 10,
  Twelve = 11,
  Lenght = 12,  // the number of prize types
};
