#pragma once
// The developer log keys and the shipped log mask (nothing is written in the shipped game).
class LogHelper {
 public:
  static constexpr int Ilvar = 1;
  static constexpr int Petrek = 4;
  static constexpr int NOLOG = 0;
  static constexpr int ALLLOG = -1;
  // Registers the developer keys; mask ALLLOG when isOpen, NOLOG otherwise.
  static void Init(bool isOpen);
};
