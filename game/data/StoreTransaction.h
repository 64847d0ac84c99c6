#pragma once
// A transaction scope on the player's store. Every persistent value and list changed while one is
// open reaches the file in one SQLite transaction when the outermost scope ends, so changes that
// belong together (a charge and what it buys; a payment decided and its cause) are stored together
// or not at all, whatever kills the process when. Scopes nest: an inner one joins the outer one.
// Reads inside see the new values.
//
//   {
//     StoreTransaction scope;
//     pd.CoinNum = pd.CoinNum.Value() - price;
//     pd.SkinDatas.AddLast()->AwardType = type;
//   }  // both written here, or neither
//
// When the outermost commit cannot be written (full disk, the file taken away), every change of
// the scope is undone in memory too, persistent objects included, so the game never shows a value
// the file does not hold. Persistent objects changed inside a scope must live until it ends (list
// elements removed inside it do: the list keeps them until then). Main thread only.
#include "game/data/StorageBase.h"

class StoreTransaction {
 public:
  // On the player's store (the one PlayerData writes to).
  StoreTransaction();
  explicit StoreTransaction(StorageBase& store);
  // Ends the scope if Commit has not.
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // Ends the scope now. The outermost scope writes everything and returns whether it reached the
  // file (false: all of it was undone); a nested scope returns true and leaves that to the outer
  // one. A second call does nothing and returns the first call's answer.
  bool Commit();

 private:
  StorageBase* m_store;
  bool m_open = true;
  bool m_committed = false;
};
