/*
 * Gives the registry name under which the hub finds AppLovinADMgr.
 */
#pragma once
#include "game/ads/ADConfigBase.h"

class AppLovinADConfig final : public ADConfigBase {
 public:
  std::string AdMgrPath() const override { return "AD.ApplovinAD.AppLovinADMgr"; }
};
