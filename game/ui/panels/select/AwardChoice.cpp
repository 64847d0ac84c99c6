/*
 * Keeps an ordered list of picks and a press count that work as a small state machine: the count
 * decides how a toggle change edits the list, and the list's size decides whether a press moves
 * the count on. After the second counted press nothing changes any more.
 */
#include "game/ui/panels/select/AwardChoice.h"

#include <algorithm>

namespace {
constexpr size_t kGames = 3;
}

void AwardChoice::SetOn(int game, bool on) {
  if (Confirmed()) return;
  const auto it = std::find(m_chosen.begin(), m_chosen.end(), game);
  if (!on) {
    // The main game stays once Get has been pressed.
    if (it != m_chosen.end() && !(m_presses == 1 && it == m_chosen.begin())) m_chosen.erase(it);
    return;
  }
  if (it != m_chosen.end()) return;
  if (m_presses == 0) {
    m_chosen = {game};  // the toggles are exclusive until Get: another choice replaces it
    return;
  }
  if (m_chosen.size() < kGames) m_chosen.push_back(game);
}

bool AwardChoice::Press() {
  if (m_presses == 0 && m_chosen.size() == 1) {
    m_presses = 1;
    return true;
  }
  if (m_presses == 1 && m_chosen.size() == kGames) {
    m_presses = 2;
    return true;
  }
  return false;
}

bool AwardChoice::GetBtnInteractable() const {
  if (Confirmed()) return false;
  return m_presses == 0 ? m_chosen.size() == 1 : m_chosen.size() == kGames;
}

bool AwardChoice::ToggleInteractable(int game) const {
  if (Confirmed()) return false;
  if (m_presses == 0) return true;
  if (game == MainGame()) return false;
  if (m_chosen.size() < kGames) return true;
  // The list is full here, so both indices exist; these two picks can still be switched off to
  // make room.
  return game == m_chosen[1] || game == m_chosen[2];
}
