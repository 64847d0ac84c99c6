#pragma once
// The kinds of reward icons that fly to the balance counters.
enum class FlyEffectType { CoinFly = 0, DiaFly = 1, SkinFragFly = 2, StarFly = 3, DollarFly = 4, TicketFly = 5, AmazonFly = 6, EntityFragFly = 7 };
