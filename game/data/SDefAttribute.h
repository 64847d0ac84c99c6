#pragma once
// The default of a persistent scalar member, given where the record registers the member. Each
// constructor sets only its own field; a member reads the field of its own type, so an integer
// default on a float member leaves that member's default at 0.0.
#include <cstdint>
#include <string>

class SDefAttribute {
 public:
  explicit SDefAttribute(int32_t v) : intv(v) {}
  explicit SDefAttribute(float v) : floatv(v) {}
  explicit SDefAttribute(const char* v) : stringv(v) {}
  explicit SDefAttribute(std::string v) : stringv(std::move(v)) {}

  int32_t intv = 0;
  float floatv = 0.0f;
  std::string stringv;
};
