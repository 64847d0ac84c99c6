/*
 * Ties the names used in the data file to the members of ConstData, so that ReadDataAsset can look
 * up and fill them.
 */
#include "game/config/ConstData.h"

const ConfigSchema<ConstData>& ConstData::Bind() {
  using namespace configbind;
  using C = ConstData;
  // Built on the first call and shared by later ones; a name not listed here is reported as
  // unknown.
  static const ConfigSchema<ConstData> schema{
      Attr("grayUI", &C::grayUI),
      Attr("outLineTimeClimp", &C::outLineTimeClimp),
      Attr("CoinDiaSkinBaseValue", &C::CoinDiaSkinBaseValue),
      Attr("StarWeight", &C::StarWeight),
      Attr("SkinAtlas", &C::SkinAtlas),
      Attr("SkinLevelAtlas", &C::SkinLevelAtlas),
      Attr("UserDistinction", &C::UserDistinction),
      Attr("TadTime", &C::TadTime),
      Attr("NewTpTime", &C::NewTpTime),
      Attr("OldTpTime", &C::OldTpTime)};
  return schema;
}
