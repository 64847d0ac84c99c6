#pragma once
// The owner of the player record and the one place balances change. Made on first use
// (MyUserData::Instance()): loads the record and does the start-of-day bookkeeping. Every balance
// change posts its event ("UpdateCoin", ... with "Count" = the change) and coin and gem changes
// report earnings and balance milestones to analytics. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "game/core/Singletion.h"
#include "game/data/PaymentLedger.h"
#include "game/data/PlayerData.h"
#include "game/data/CubeDatas.h"
#include "game/data/SkinFragmentDatas.h"

struct CashOutData;
struct CoinData;

class MyUserData : public Singletion<MyUserData> {
 public:
  // Store entries kept beside the player record.
  static constexpr const char* kIsFirstKey = "isFirst";
  static constexpr const char* kCubeDatasKey = "CubeDatas";
  static constexpr const char* kSkinFragmentDatasKey = "SkinFragmentDatas";

  ~MyUserData() override;

  std::unique_ptr<PlayerData> playerData;

  // The pending payments, stored beside the player record; every payment goes through it.
  PaymentLedger& Ledger() { return *m_ledger; }

  // Balances: the argument is added (negative charges, no lower bound: callers check first).
  void ChangeCoin(int32_t num);
  void ChangeDia(int32_t num);
  void ChangeStar(int32_t num);
  void ChangeDollar(float num);
  void ChangeTicket(int32_t num);
  void ChangeAmazon(float num);
  void ChangeScratchCard(int32_t num);

  // A player is old once the day count exceeds the constant data's UserDistinction.
  bool IsOldUser() const;

  void SignIn();

  // Skins: one set per game, one entry per skin of the skin table, in table order.
  void SetAwardData(int32_t awardType);
  void AddSkinFrag(int32_t awardType, const std::string& name, float num);
  void CashSkin(const SkinNeedData& data);
  void CashGameCoin(int32_t type, const CoinData& data);
  CashSkinData* GetCashSkinData(const SkinNeedData& data) const;
  CashGameCoinData* GetCashGameCoinData(int32_t type, const CoinData& data) const;
  // The last details of that game; a blank element is added when there are none.
  PlayerCashData* GetPlayerCashData(int32_t type);
  // Redeems a skin or a currency package: charges `stars` lucky stars (CardStarNum falls with them
  // but never below 0) and files the request, in one store transaction, so a kill at any moment
  // leaves both or neither. False, with nothing changed, when the stars are short, `stars` is not
  // above 0, the request is filed already or the store could not be written.
  bool RedeemSkin(const SkinNeedData& skin, int32_t stars);
  bool RedeemGameCoin(int32_t type, const CoinData& package, int32_t stars);

  // Five more seconds of play today.
  // Kept as spelt (docs/names.md): the name the game's code uses for this operation.
  void AddPlayGameTimeLenght();

  // Cash-out requests.
  GameCashOutData* GetGameCashOutData(int32_t count, int32_t NeedType) const;
  void AddGameCashOutData(int32_t cashOutMethod, const CashOutData& data);
  // The balances a cash-out option can be paid from: 0 coins, 3 dollars, 4 gift-card balance.
  static bool IsCashOutNeedType(int32_t needType);
  // The player's balance of a need type (0 for a type that cannot pay).
  double CashOutBalance(int32_t needType) const;
  // Files a request for `option`, paid from the option's own balance: checks that balance against
  // the option's NeedNumber, charges NeedNumber, adds the request (with the e-mail address) and
  // starts its history line. All of it is one store transaction, so a kill at any moment leaves
  // the charge and the request together or neither. False, with nothing changed, when the option
  // cannot be requested or the balance is short.
  bool FileCashOutRequest(int32_t cashOutMethod, const CashOutData& option, const std::string& email);
  // Completes the first missions of kind `type` (0 cube number, 1 tickets, 2 coins) that `number`
  // reaches.
  void CheckCashOutDataState(int32_t number, int32_t type);
  // Advances the history line of a $Count request: a new line when a request has been filed,
  // the next stage's time when one of its requests has moved on.
  void AddCashOutRecordDatas(int32_t Count);

  // Kept as spelt (docs/names.md): sets AppraiseData.ClickState; the name the game's code uses.
  void AppriseState(int32_t state);

  // Prize fragments.
  void InitEntityData();
  void ChangeEntityBubbleType(int32_t type, int32_t index);
  void AddEntityFragmentCount(int32_t type, float count);
  EntityData* GetEntityData(int32_t type) const;

  // The saved board and the saved skin fragments (their text form belongs to the play code).
  void SaveCubeDatas(const CubeDatas& data);
  // nullopt when nothing is saved or the saved text is not a board.
  std::optional<CubeDatas> GetCubeDatas() const;
  void ClearCubeData();
  // Kept as spelt (docs/names.md): the names the game's code uses for these two.
  void SaveSkinFragmetDatas(const SkinFragmentDatas& data);
  std::optional<SkinFragmentDatas> GetSkinFragmetDatas() const;

 private:
  friend class Singletion<MyUserData>;
  MyUserData();

  void First();
  void InitUserDistinctionData();
  void InitPlayADCountData();
  void InitPlayGameData();
  void CheckCoinMilestones();
  void CheckGemMilestones();
  StorageBase& Store() const;

  std::unique_ptr<PaymentLedger> m_ledger;
};
