/*
 * Names the two developer keys in XDebug, then opens or closes all logging.
 */
#include "game/services/LogHelper.h"

#include "game/services/XDebug.h"

void LogHelper::Init(bool isOpen) {
  XDebug::AddKeyInfo(Ilvar, "Ilvar");
  XDebug::AddKeyInfo(Petrek, "Petrek");
  XDebug::SetState(isOpen ? ALLLOG : NOLOG);
}
