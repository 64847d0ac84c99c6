/*
 * Holds no settings of its own; AdMgrPath returns a fixed path.
 */
#pragma once
#include "game/ads/ADConfigBase.h"

class RavoADConfig final : public ADConfigBase {
 public:
  std::string AdMgrPath() const override { return "AD.RavoAD.RavoADMgr"; }
};
