#pragma once
// Tutorial step flags; 0 = not yet done.
#include "game/data/SStruct.h"

class GuideData : public SStruct {
 public:
  SInt Guide_SelectAward;     // 1: a skin choice was confirmed
  SInt Guide_GerFreeDia;      // 1: the free-gems offer was taken
  // Kept as spelt (docs/names.md): the store key of this step ends in "Guide_ReddemGameCoin".
  SInt Guide_ReddemGameCoin;  // 2: the game-currency exchange tutorial was shown
  SInt Guide_Play;            // 1: the first-play step is done
  SInt Guide_Paypal;          // 1: the cash-out introduction was shown
  SInt Guide_ForcePaypal;     // 1: the forced cash-out step is done
  SInt Guide_Finish4096;      // 1: the withdraw step of the first cash-out mission was shown
  SInt Guide_ForceScartch;    // 1: the first scratch card was scratched
  SInt Guide_Balloon;         // 1: the balloon tutorial was shown
  SInt Guide_Entity;          // 1: the prize-centre tutorial was shown

  GuideData() {
    Member("Guide_SelectAward", Guide_SelectAward);
    Member("Guide_GerFreeDia", Guide_GerFreeDia);
    Member("Guide_ReddemGameCoin", Guide_ReddemGameCoin);
    Member("Guide_Play", Guide_Play);
    Member("Guide_Paypal", Guide_Paypal);
    Member("Guide_ForcePaypal", Guide_ForcePaypal);
    Member("Guide_Finish4096", Guide_Finish4096);
    Member("Guide_ForceScartch", Guide_ForceScartch);
    Member("Guide_Balloon", Guide_Balloon);
    Member("Guide_Entity", Guide_Entity);
  }
};
