#pragma once
// The whole lasting state of the player, stored under the root key "PlayerData": every member's
// store key is "PlayerData_" + its field name (and so on down the records and lists). Built once
// per run by MyUserData, which is the only place balances change.
#include <memory>

#include "game/data/PrefsStorage.h"
#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "game/data/records/ADData.h"
#include "game/data/records/AnalysisInfoData.h"
#include "game/data/records/AppraiseData.h"
#include "game/data/records/CashGameCoinData.h"
#include "game/data/records/CashEntityData.h"
#include "game/data/records/CashOutRecordData.h"
#include "game/data/records/CashSkinData.h"
#include "game/data/records/ChanceOfferData.h"
#include "game/data/records/EntityData.h"
#include "game/data/records/EveryDayUpdateData.h"
#include "game/data/records/GameCashOutData.h"
#include "game/data/records/GuideData.h"
#include "game/data/records/LuckyChanceBoxData.h"
#include "game/data/records/LuckyDrawData.h"
#include "game/data/records/LuckyDrawPoolData.h"
#include "game/data/records/LuckySpinData.h"
#include "game/data/records/PlayGameData.h"
#include "game/data/records/PlayerCashData.h"
#include "game/data/records/RaffleAwardWait.h"
#include "game/data/records/RaffleRecodeData.h"
#include "game/data/records/ScratchCardTicketData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/SignInData.h"
#include "game/data/records/SkinData.h"
#include "game/data/records/UserDistinctionData.h"

class PlayerData : public SStruct {
 public:
  static constexpr const char* kRootKey = "PlayerData";

  // The store every player record writes to; made on first use, writing to the store given to
  // PrefsStorage::UseStore.
  static std::unique_ptr<PrefsStorage> prefsStorage;

  // Loads the whole record under `key` from prefsStorage, then renews today's balloon boxes.
  explicit PlayerData(const std::string& key = kRootKey);

  SString Language;        // text language in use, one of the supported-language names
  SInt DiaNum;             // gems
  SInt CoinNum;            // coins
  SFloat AmazonNum;        // gift-card balance, dollars
  SInt StarNum;            // lucky stars
  SFloat DollarsNum;       // dollars
  SInt TicketNum;          // cash-out tickets
  SInt ScratchCardNum;     // scratch cards left
  SInt CurPassNumber;      // highest cube number reached (an exponent)
  SLinkList<PlayerRecord::SkinData> SkinDatas;  // one skin set per game collected
  ::SettingData SettingData;
  ::GuideData GuideData;
  ::ADData ADData;
  SInt LoadingCube;        // 1 while a fresh board's starting cubes drop in
  PlayerRecord::SignInData SignInData;
  SInt CardStarNum;        // stars reported by the card pick; lowered by redemptions
  SLinkList<::PlayerCashData> PlayerCashDatas;
  SLinkList<::CashSkinData> CashSkinDatas;
  SLinkList<::CashGameCoinData> CashGameCoinDatas;
  ::UserDistinctionData UserDistinctionData;
  ::AnalysisInfoData AnalysisInfoData;
  EveryDayUpdateData PlayADCountData;  // grows by one on the first start of each new day
  ::PlayGameData PlayGameData;
  SLinkList<::GameCashOutData> GameCashOutDatas;
  ::ScratchCardTicketData ScratchCardTicketData;
  SLinkList<::CashOutRecordData> CashOutRecordDatas;
  SInt IsDie;              // 1 while the game-over window is up
  ::AppraiseData AppraiseData;
  SLinkList<::EntityData> EntityDatas;  // prize fragments, one per prize type 0 to 11
  SLinkList<SInt> UIBubbleItemTypes;    // prize type per gift-bubble slot; -1 empty
  EveryDayUpdateData BubbleCount;       // gift bubbles still to fill today
  SLinkList<LuckySpinData> UILuckySkinDatas;  // the spin wheel's slots
  SString LuckySpinRefreshTime;         // when the wheel was last refilled
  ::LuckyChanceBoxData LuckyChanceBoxData;
  SLinkList<LuckyDrawPoolData> LuckyDrawPool;      // the four draw kinds
  SLinkList<LuckyDrawData> luckyDrawDatas;         // the player's entries in running draws
  // Kept as spelt (docs/names.md): "RaffleRecodeDatas" is the store key of this list.
  SLinkList<RaffleRecodeData> RaffleRecodeDatas;   // draws won, newest last, at most 20
  SLinkList<SString> LastAwardCode;                // last winning code per draw kind 0 to 3
  SLinkList<ChanceOfferData> ChanceDatas;          // reward offers queued and not yet shown, oldest first
  SLinkList<RaffleAwardWait> RaffleAwardWaits;     // raffle wins stored at the draw, not yet shown
  SLinkList<::CashEntityData> CashEntityDatas;     // prize requests of redeemed physical prizes
};
