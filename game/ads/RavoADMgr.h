#pragma once
// A provider that only logs: every request writes one line and no callback ever runs.
#include "game/ads/ADMgrBase.h"

class RavoADMgr final : public ADMgrBase {
 public:
  void Init(std::shared_ptr<const ADConfigBase> aDConfigBase) override;
  void LoadAwardAD(ADStructPtr aDStruct) override;
  void PlayAwardAD(ADStructPtr aDStruct) override;
  void LoadInsertAD(ADStructPtr aDStruct) override;
  void PlayInsertAD(ADStructPtr aDStruct) override;
  void CreateBannerAD() override;
  void ShowBannerAD() override;
  void HideBannerAD() override;
  bool ADIsReady(int type) override;

  std::shared_ptr<const ADConfigBase> aDConfigBase;
  int GetLoggedCount() const { return m_logged; }

 private:
  void Note(const char* what);
  int m_logged = 0;
};
