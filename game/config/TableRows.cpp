/*
 * Binds the row types shared by the game tables to their config attributes and child lists, and
 * hands out the random source used for draws. Each Bind returns a schema that pairs names in the
 * file with struct fields; band types nest a list of weighted rows, so loading a band also fills
 * its AAA. GetRandom serves the injected source, or a shared fallback if none was set.
 */
#include "game/config/TableRows.h"

#include "engine/scene/Log.h"

const ConfigSchema<AwardData>& AwardData::Bind() {
  using namespace configbind;
  // Built on the first call and kept for the whole run, so every caller gets a reference to the
  // same schema object.
  static const ConfigSchema<AwardData> schema{Attr("AwardCount", &AwardData::AwardCount),
                                              Attr("Weight", &AwardData::Weight),
                                              RecordLine(&AwardData::SourceLine)};
  return schema;
}

const ConfigSchema<AwardWeight>& AwardWeight::Bind() {
  using namespace configbind;
  // AAA is filled from child rows named AwardData, which use AwardData's own schema.
  static const ConfigSchema<AwardWeight> schema{Attr("Min", &AwardWeight::Min), Attr("Max", &AwardWeight::Max),
                                                List("AAA", "AwardData", &AwardWeight::AAA),
                                                RecordLine(&AwardWeight::SourceLine)};
  return schema;
}

const ConfigSchema<RaffleItemAwardData>& RaffleItemAwardData::Bind() {
  using namespace configbind;
  static const ConfigSchema<RaffleItemAwardData> schema{
      Attr("Type", &RaffleItemAwardData::Type),     Attr("AwardCount", &RaffleItemAwardData::AwardCount),
      Attr("Weight", &RaffleItemAwardData::Weight), Attr("Ratio", &RaffleItemAwardData::Ratio),
      Attr("Name", &RaffleItemAwardData::Name),     RecordLine(&RaffleItemAwardData::SourceLine)};
  return schema;
}

const ConfigSchema<RaffleAwardData>& RaffleAwardData::Bind() {
  using namespace configbind;
  static const ConfigSchema<RaffleAwardData> schema{
      Attr("Min", &RaffleAwardData::Min), Attr("Max", &RaffleAwardData::Max),
      List("AAA", "AwardData", &RaffleAwardData::AAA), RecordLine(&RaffleAwardData::SourceLine)};
  return schema;
}

const ConfigSchema<EntityFragData>& EntityFragData::Bind() {
  using namespace configbind;
  // The attribute name is lower-case "type" here, while the raffle rows bind "Type".
  static const ConfigSchema<EntityFragData> schema{Attr("type", &EntityFragData::type),
                                                   Attr("Weight", &EntityFragData::Weight),
                                                   RecordLine(&EntityFragData::SourceLine)};
  return schema;
}

const ConfigSchema<RateWeightData>& RateWeightData::Bind() {
  using namespace configbind;
  static const ConfigSchema<RateWeightData> schema{Attr("Rate", &RateWeightData::Rate),
                                                   Attr("Weight", &RateWeightData::Weight),
                                                   RecordLine(&RateWeightData::SourceLine)};
  return schema;
}

const ConfigSchema<ItemRateWeightData>& ItemRateWeightData::Bind() {
  using namespace configbind;
  static const ConfigSchema<ItemRateWeightData> schema{
      Attr("Number", &ItemRateWeightData::Number), List("AAA", "RateWeight", &ItemRateWeightData::AAA),
      RecordLine(&ItemRateWeightData::SourceLine)};
  return schema;
}

// Const so that const lookups can draw, yet the returned generator is mutable: each draw advances
// the sequence shared by its users.
engine::Random& RandomUser::GetRandom() const {
  if (m_random) return *m_random;
  // A table built without the game's source (a tool, a test that forgot): draws still work,
  // but from a private sequence, which breaks replays; say so once.
  static engine::Random fallback;
  // Static in the function rather than a member, so one warning covers all tables.
  static bool warned = false;
  if (!warned) {
    warned = true;
    CM_LOG_WARN("CONFIG", "table drawing without the game's random source");
  }
  return fallback;
}
