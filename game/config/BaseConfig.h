#pragma once
// Rewards per cube number, skins, game currencies, sign-in, cash-out options, languages, prizes
// and assorted settings. Lookups that find no row return null, 0 or the empty string.
#include <string>
#include <utility>
#include <vector>

#include "game/config/ConfigBinding.h"

// The reward a cube number pays when it first appears. CashType: 0 coins, 4 dollars, 5 gift card.
struct AwardBaseData {
  float Number = 0.0f;
  int AwardCount = 0;
  int CashType = 0;
  int SourceLine = 0;
  static const ConfigSchema<AwardBaseData>& Bind();
};

struct SkinData {
  std::string Name;
  int Fragmeng = 0;  // fragments needed
  std::string Intro;
  std::string Level;  // level badge sprite name
  int StarCount = 0;  // stars needed to redeem
  int Activity = 0;
  int SourceLine = 0;
  static const ConfigSchema<SkinData>& Bind();
};

struct SkinAwardData {
  int Type = 0;  // the game (AwardType)
  std::vector<SkinData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<SkinAwardData>& Bind();
};

struct CoinData {
  int Number = 0;    // amount of game currency
  int Fragmeng = 0;  // price
  int CashType = 0;  // 0 paid in coins, 1 in gems
  int StarCount = 0;
  int SourceLine = 0;
  static const ConfigSchema<CoinData>& Bind();
};

struct GameCoinData {
  int Type = 0;
  std::vector<CoinData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<GameCoinData>& Bind();
};

// Reward types: 0 coins, 1 gems, 2 skin fragments, 3 stars, 4 dollars, 5 gift-card balance.
struct SignInData {
  int Type = 0;
  int Count = 0;
  int SourceLine = 0;
  static const ConfigSchema<SignInData>& Bind();
};

struct WeekData {
  std::vector<SignInData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<WeekData>& Bind();
};

struct GameInfo {
  std::string Type;
  std::string ID;
  std::string Name;
  std::string Email;
  int SourceLine = 0;
  static const ConfigSchema<GameInfo>& Bind();
};

struct ADTimeBase {
  float x = 0.0f;
  float y = 0.0f;
  int SourceLine = 0;
  static const ConfigSchema<ADTimeBase>& Bind();
};

struct UserADRate {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  int SourceLine = 0;
  static const ConfigSchema<UserADRate>& Bind();
};

// A cash-out option. CashOutNeedType: 0 coins, 3 dollars, 4 gift-card balance. type (task1Type):
// 0 reach a cube number, 1 collect tickets, 2 collect coins.
struct CashOutData {
  int CashOutCount = 0;
  int task1 = 0;
  int type = 0;
  std::string task2;  // "low|high", the queue length range
  int time = 0;       // the queue lasts time x 24 minutes
  int CashOutNeedType = 0;
  int NeedNumber = 0;
  int SourceLine = 0;
  static const ConfigSchema<CashOutData>& Bind();

  // (low, high) from task2; (0, 0) when task2 is not two integers separated by '|'.
  std::pair<int, int> GetQueueNumber() const;
};

struct ScratchCardConfigData {
  int OnceADCardCount = 0;
  int ADNumber = 0;
  float GetRewardRate = 0.0f;
  int FirstDay = 0;
  int SecondDay = 0;
  int ThirdDay = 0;
  int SourceLine = 0;
  static const ConfigSchema<ScratchCardConfigData>& Bind();
};

// Kept as spelt (docs/names.md): the name the game's code uses for a row of the tables' language list.
struct SuportLanguafe {
  std::string Language;  // a system-language name such as "English"
  std::string Show;      // shown in the settings list
  int SourceLine = 0;
  static const ConfigSchema<SuportLanguafe>& Bind();
};

struct EntityBaseData {
  std::string Name;
  int Type = 0;  // prize type (EntityType, 0 to 11)
  int NeedCount = 0;
  int SourceLine = 0;
  static const ConfigSchema<EntityBaseData>& Bind();
};

struct BubbleCountData {
  int BubbleCount = 0;
  int SourceLine = 0;
  static const ConfigSchema<BubbleCountData>& Bind();
};

struct BalanceRatioData {
  float BalanceRatio = 0.0f;
  int SourceLine = 0;
  static const ConfigSchema<BalanceRatioData>& Bind();
};

// Kept as spelt (docs/names.md): "SpinRefreshtime" is the element and attribute name in the BaseConfig tables.
struct SpinRefreshtimeData {
  int SpinRefreshtime = 0;  // seconds
  int SourceLine = 0;
  static const ConfigSchema<SpinRefreshtimeData>& Bind();
};

struct BalloonConfigData {
  int BalloonCount = 0;
  int BalloonStayTime = 0;
  int BalloonRefreshTime = 0;
  // Kept as spelt (docs/names.md): "BalloonRefreshTimimg" is the attribute name in the BaseConfig tables.
  int BalloonRefreshTimimg = 0;
  int SourceLine = 0;
  static const ConfigSchema<BalloonConfigData>& Bind();
};

struct MinCoin {
  int min = 0;
  int SourceLine = 0;
  static const ConfigSchema<MinCoin>& Bind();
};

struct EntityUrlConfig {
  int Type = 0;
  std::string Link;
  int SourceLine = 0;
  static const ConfigSchema<EntityUrlConfig>& Bind();
};

// What GetCashOutMin needs of one of the player's cash-out requests.
struct CashOutNeed {
  int NeedType = 0;
  int NeedNumber = 0;
};

class BaseConfig {
 public:
  static constexpr const char* kXmlRoot = "BaseConfig";
  static constexpr const char* kCfgPath = "Assets/Resources/Config/XmlConfig/Default/BaseConfig.xml";
  static const ConfigSchema<BaseConfig>& Bind();

  std::vector<AwardBaseData> DiaAwardConfigDatas;
  std::vector<SkinAwardData> SkinAwardDatas;
  std::vector<GameCoinData> GameCoinDatas;
  std::vector<WeekData> WeekDatas;
  std::vector<GameInfo> GameInfos;
  ADTimeBase UserAdTimeBase;
  ADTimeBase NewUserGameTime;
  ADTimeBase OldUserGameTime;
  UserADRate NewUserADRate;
  UserADRate oldUserADRate;
  std::vector<CashOutData> CashOutDatas;
  ScratchCardConfigData ScratchCardConfig;
  // Kept as spelt (docs/names.md): the name the game's code uses for the tables' language list.
  std::vector<SuportLanguafe> SuportLanguafes;
  std::vector<EntityBaseData> EntityBaseDatas;
  BubbleCountData EntityBaseConfig;
  BalanceRatioData BalanceRatio;
  SpinRefreshtimeData SpinRefreshtime;
  BalloonConfigData BalloonConfig;
  MinCoin MinCoinData;
  std::vector<EntityUrlConfig> EntityLinkBrConfig;
  std::vector<EntityUrlConfig> EntityLinkUsConfig;
  std::vector<EntityUrlConfig> RealEntityLinkBrConfig;
  std::vector<EntityUrlConfig> RealEntityLinkUsConfig;

  const SkinAwardData* GetSkinAwardData(int type) const;
  const SkinData* GetSkinData(int type, const std::string& name) const;
  const GameCoinData* GetGameCoinData(int type) const;
  const AwardBaseData* GetNewCubeAwardData(int number) const;
  // Smallest gem price of any package; 2147483647 when no package is paid in gems.
  int GetGameCoinMinNeedDia() const;
  int GetGameCoinMinNeedCoin() const { return MinCoinData.min; }
  // Dollar threshold for ratios of need type `type`, given the player's cash-out requests;
  // 2147483647 when no option has that type.
  int GetCashOutMin(int type, const std::vector<CashOutNeed>& requests) const;
  // Row 0 for index <= 0, else row 1 (the first row again when there is only one); null if empty.
  const WeekData* GetWeekData(int index) const;
  const GameInfo* GetGameInfo(int type) const;
  const CashOutData* GetCashOutData(int cashCount, int type) const;
  const EntityBaseData* GetEntityBaseData(int type) const;
  // Region 0 uses the "Br" lists, every other region the "Us" lists; "" when none.
  std::string GetEntityLink(int region, int type) const;
  std::string GetRealEntityLink(int region, int type) const;
};
