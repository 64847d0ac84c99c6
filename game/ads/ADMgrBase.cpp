/*
 * Stores a request record in the slot of its kind, replacing the earlier one; a null record
 * empties the slot.
 */
#include "game/ads/ADMgrBase.h"

void ADMgrBase::Keep(ADHandle kind, const ADStructPtr& aDStruct) {
  if (aDStruct) aDStruct->aDHandle = kind;
  switch (kind) {
    case ADHandle::LOAD_INSERT: loadInsertStruct = aDStruct; break;
    case ADHandle::LOAD_REWARD: loadAwardStruct = aDStruct; break;
    case ADHandle::PLAY_INSERT: playInsertStruct = aDStruct; break;
    case ADHandle::PLAY_REWARD: playAwardStruct = aDStruct; break;
  }
}
