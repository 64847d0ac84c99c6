/*
 * Answers ad requests with a log line and a raised count, ignoring the record passed in.
 */
#include "game/ads/RavoADMgr.h"

#include "engine/scene/Log.h"

void RavoADMgr::Note(const char* what) {
  // Init logs directly, so m_logged counts requests only, not the initialisation.
  ++m_logged;
  CM_LOG_INFO("AD", "%s", what);
}

void RavoADMgr::Init(std::shared_ptr<const ADConfigBase> config) {
  aDConfigBase = std::move(config);
  CM_LOG_INFO("AD", "RavoADMgr 初始化");
}

void RavoADMgr::LoadAwardAD(ADStructPtr) { Note("LoadAwardAD "); }
void RavoADMgr::PlayAwardAD(ADStructPtr) { Note("PlayAwardAD "); }
void RavoADMgr::LoadInsertAD(ADStructPtr) { Note("LoadInsertAD "); }
void RavoADMgr::PlayInsertAD(ADStructPtr) { Note("PlayInsertAD "); }
void RavoADMgr::CreateBannerAD() { Note("CreateBannerAD "); }
void RavoADMgr::ShowBannerAD() { Note("ShowBannerAD "); }
void RavoADMgr::HideBannerAD() { Note("HideBannerAD "); }
// False for every type, so a caller that asks first finds no ad to play.
bool RavoADMgr::ADIsReady(int) { return false; }
