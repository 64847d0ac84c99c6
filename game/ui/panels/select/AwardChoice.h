#pragma once
// The rules of the award choice, apart from its window: first one main game (choosing another
// replaces it), Get, then two more; Get again confirms the three. Which toggles the player may
// still use and whether Get is live follow from the choice so far.
#include <vector>

class AwardChoice {
 public:
  // The player switched the toggle of `game` on or off.
  void SetOn(int game, bool on);
  // Get was pressed: true when the press counts (the first with a main game, the second with
  // three games); the second press means the choice is confirmed.
  bool Press();

  bool GetBtnInteractable() const;
  bool ToggleInteractable(int game) const;
  bool Confirmed() const { return m_presses >= 2; }
  int Presses() const { return m_presses; }
  const std::vector<int>& Chosen() const { return m_chosen; }
  int MainGame() const { return m_chosen.empty() ? -1 : m_chosen.front(); }

 private:
  int m_presses = 0;  // getNum
  std::vector<int> m_chosen;
};
