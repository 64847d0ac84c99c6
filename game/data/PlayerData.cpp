/*
 * Binds each field of the player's record to its store name, then loads them all in one go through
 * a preference storage that all records share. The constructor works in three steps that depend on
 * each other: registering members, Init with storage and key, and preparing the balloon boxes from
 * what was loaded.
 */
#include "game/data/PlayerData.h"

std::unique_ptr<PrefsStorage> PlayerData::prefsStorage;

PlayerData::PlayerData(const std::string& key) {
  Member("Language", Language, SDefAttribute("English"));
  Member("DiaNum", DiaNum);
  Member("CoinNum", CoinNum);
  Member("AmazonNum", AmazonNum);
  Member("StarNum", StarNum);
  Member("DollarsNum", DollarsNum);
  Member("TicketNum", TicketNum);
  // Registered with a default of 3, whereas the balances around it are given none.
  Member("ScratchCardNum", ScratchCardNum, SDefAttribute(3));
  Member("CurPassNumber", CurPassNumber);
  Member("SkinDatas", SkinDatas);
  Member("SettingData", SettingData);
  Member("GuideData", GuideData);
  Member("ADData", ADData);
  Member("LoadingCube", LoadingCube);
  Member("SignInData", SignInData);
  Member("CardStarNum", CardStarNum);
  Member("PlayerCashDatas", PlayerCashDatas);
  Member("CashSkinDatas", CashSkinDatas);
  Member("CashGameCoinDatas", CashGameCoinDatas);
  Member("UserDistinctionData", UserDistinctionData);
  Member("AnalysisInfoData", AnalysisInfoData);
  Member("PlayADCountData", PlayADCountData);
  Member("PlayGameData", PlayGameData);
  Member("GameCashOutDatas", GameCashOutDatas);
  Member("ScratchCardTicketData", ScratchCardTicketData);
  Member("CashOutRecordDatas", CashOutRecordDatas);
  Member("IsDie", IsDie);
  Member("AppraiseData", AppraiseData);
  Member("EntityDatas", EntityDatas);
  Member("UIBubbleItemTypes", UIBubbleItemTypes);
  Member("BubbleCount", BubbleCount);
  Member("UILuckySkinDatas", UILuckySkinDatas);
  Member("LuckySpinRefreshTime", LuckySpinRefreshTime);
  Member("LuckyChanceBoxData", LuckyChanceBoxData);
  Member("LuckyDrawPool", LuckyDrawPool);
  Member("luckyDrawDatas", luckyDrawDatas);
  Member("RaffleRecodeDatas", RaffleRecodeDatas);
  Member("LastAwardCode", LastAwardCode);
  Member("ChanceDatas", ChanceDatas);
  Member("RaffleAwardWaits", RaffleAwardWaits);
  Member("CashEntityDatas", CashEntityDatas);

  // Made by the first record built and kept for later ones; a storage assigned beforehand is used
  // as it is.
  if (!prefsStorage) prefsStorage = std::make_unique<PrefsStorage>();
  Init(prefsStorage.get(), key);
  // Has to follow Init, because it works on the box data that Init has loaded.
  LuckyChanceBoxData.InitData();
}
