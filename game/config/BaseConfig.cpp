/*
 * Binds the rows of the BaseConfig table to their XML and JSON names and answers lookups on the
 * loaded rows. Each Bind builds its schema once, in a function-local static, and returns that same
 * object on later calls; the schema of BaseConfig nests the row schemas through its lists and
 * elements. The lookups scan the vectors in table order, so row order decides which duplicate
 * wins. Those that return a pointer point into the vectors, so the pointer must not be kept across
 * a reload or any change to them.
 */
#include "game/config/BaseConfig.h"

#include <limits>

#include "engine/scene/Log.h"

namespace {
constexpr const char* kTag = "CONFIG";
// Starting value of the searches for a minimum, and their result when no row qualifies. As the
// largest int, it makes an amount compared with it fall short rather than pass as it would with 0.
constexpr int kNoThreshold = std::numeric_limits<int>::max();
}  // namespace

const ConfigSchema<AwardBaseData>& AwardBaseData::Bind() {
  using namespace configbind;
  // The names are matched exactly against the file, and one that isn't listed is reported as an
  // error, so a new column needs a field and an entry here. An attribute missing from a row leaves
  // the member's default.
  static const ConfigSchema<AwardBaseData> schema{
      Attr("Number", &AwardBaseData::Number), Attr("AwardCount", &AwardBaseData::AwardCount),
      Attr("CashType", &AwardBaseData::CashType), RecordLine(&AwardBaseData::SourceLine)};
  return schema;
}

const ConfigSchema<SkinData>& SkinData::Bind() {
  using namespace configbind;
  // The file's "Star" fills StarCount. Level is bound as text, so any value is accepted for it,
  // while "Fragmeng", "Star" and "Activity" must be whole integers.
  static const ConfigSchema<SkinData> schema{
      Attr("Name", &SkinData::Name),          Attr("Fragmeng", &SkinData::Fragmeng), Attr("Intro", &SkinData::Intro),
      Attr("Level", &SkinData::Level),        Attr("Star", &SkinData::StarCount),    Attr("Activity", &SkinData::Activity),
      RecordLine(&SkinData::SourceLine)};
  return schema;
}

const ConfigSchema<SkinAwardData>& SkinAwardData::Bind() {
  using namespace configbind;
  // Rows nest one level deeper here: an <AAA> container inside the row holds one <SkinData>
  // element per skin. Any other element in the container is reported and skipped.
  static const ConfigSchema<SkinAwardData> schema{Attr("Type", &SkinAwardData::Type),
                                                  List("AAA", "SkinData", &SkinAwardData::AAA),
                                                  RecordLine(&SkinAwardData::SourceLine)};
  return schema;
}

const ConfigSchema<CoinData>& CoinData::Bind() {
  using namespace configbind;
  static const ConfigSchema<CoinData> schema{Attr("Number", &CoinData::Number), Attr("Fragmeng", &CoinData::Fragmeng),
                                             Attr("CashType", &CoinData::CashType), Attr("Star", &CoinData::StarCount),
                                             RecordLine(&CoinData::SourceLine)};
  return schema;
}

const ConfigSchema<GameCoinData>& GameCoinData::Bind() {
  using namespace configbind;
  // Same nesting as the skin groups, but the items in <AAA> must be named <CoinData>.
  static const ConfigSchema<GameCoinData> schema{Attr("Type", &GameCoinData::Type),
                                                 List("AAA", "CoinData", &GameCoinData::AAA),
                                                 RecordLine(&GameCoinData::SourceLine)};
  return schema;
}

const ConfigSchema<SignInData>& SignInData::Bind() {
  using namespace configbind;
  static const ConfigSchema<SignInData> schema{Attr("Type", &SignInData::Type), Attr("Count", &SignInData::Count),
                                               RecordLine(&SignInData::SourceLine)};
  return schema;
}

const ConfigSchema<WeekData>& WeekData::Bind() {
  using namespace configbind;
  // A week has no attributes of its own, so any attribute on its element is reported as unknown.
  // The order of the <SignInData> items is kept in AAA.
  static const ConfigSchema<WeekData> schema{List("AAA", "SignInData", &WeekData::AAA),
                                             RecordLine(&WeekData::SourceLine)};
  return schema;
}

const ConfigSchema<GameInfo>& GameInfo::Bind() {
  using namespace configbind;
  // "type" is lower case here, unlike the "Type" of the other rows. Matching is case-sensitive, so
  // writing "Type" in this row would be an unknown attribute.
  static const ConfigSchema<GameInfo> schema{Attr("type", &GameInfo::Type), Attr("ID", &GameInfo::ID),
                                             Attr("Name", &GameInfo::Name), Attr("Email", &GameInfo::Email),
                                             RecordLine(&GameInfo::SourceLine)};
  return schema;
}

const ConfigSchema<ADTimeBase>& ADTimeBase::Bind() {
  using namespace configbind;
  // One shape serves three elements of BaseConfig: UserAdTimeBase, NewUserGameTime and
  // OldUserGameTime. Renaming an attribute here changes all three.
  static const ConfigSchema<ADTimeBase> schema{Attr("x", &ADTimeBase::x), Attr("y", &ADTimeBase::y),
                                               RecordLine(&ADTimeBase::SourceLine)};
  return schema;
}

const ConfigSchema<UserADRate>& UserADRate::Bind() {
  using namespace configbind;
  // Shared by NewUserADRate and OldUserADRate, so both elements take the same three attributes.
  static const ConfigSchema<UserADRate> schema{Attr("x", &UserADRate::x), Attr("y", &UserADRate::y),
                                               Attr("z", &UserADRate::z), RecordLine(&UserADRate::SourceLine)};
  return schema;
}

const ConfigSchema<CashOutData>& CashOutData::Bind() {
  using namespace configbind;
  // Two names differ from their members: "task1Type" fills type and "task2Time" fills time. task2
  // stays text, so reading the row accepts any value for it; its two numbers are parsed only when
  // GetQueueNumber is called.
  static const ConfigSchema<CashOutData> schema{
      Attr("CashOutCount", &CashOutData::CashOutCount), Attr("task1", &CashOutData::task1),
      Attr("task1Type", &CashOutData::type),            Attr("task2", &CashOutData::task2),
      Attr("task2Time", &CashOutData::time),            Attr("CashOutNeedType", &CashOutData::CashOutNeedType),
      Attr("NeedNumber", &CashOutData::NeedNumber),     RecordLine(&CashOutData::SourceLine)};
  return schema;
}

std::pair<int, int> CashOutData::GetQueueNumber() const {
  const size_t bar = task2.find('|');
  int low = 0;
  int high = 0;
  if (bar == std::string::npos) {
    CM_LOG_ERROR(kTag, "task2 \"%s\" of cash-out %d is not low|high", task2.c_str(), CashOutCount);
    return {0, 0};
  }
  // The second number ends at the next bar, if there is one, and what follows is ignored: "5|9|3"
  // gives (5, 9). Spaces around a number are trimmed by ParseValue, so "5 | 9" gives the same
  // pair.
  const size_t next = task2.find('|', bar + 1);
  const std::string second = task2.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  if (!configbind::ParseValue(task2.substr(0, bar), low) || !configbind::ParseValue(second, high)) {
    CM_LOG_ERROR(kTag, "task2 \"%s\" of cash-out %d is not low|high", task2.c_str(), CashOutCount);
    // Literal zeros are returned rather than the variables, because low may already hold a parsed
    // number when the second part fails, as in "5|x".
    return {0, 0};
  }
  return {low, high};
}

const ConfigSchema<ScratchCardConfigData>& ScratchCardConfigData::Bind() {
  using namespace configbind;
  using S = ScratchCardConfigData;
  // GetRewardRate is the only fraction; the other attributes are integers, and a value such as
  // "1.5" in one of them is an error, not rounded.
  static const ConfigSchema<ScratchCardConfigData> schema{
      Attr("OnceADCardCount", &S::OnceADCardCount), Attr("ADNumber", &S::ADNumber),
      Attr("GetRewardRate", &S::GetRewardRate),     Attr("FirstDay", &S::FirstDay),
      Attr("SecondDay", &S::SecondDay),             Attr("ThirdDay", &S::ThirdDay),
      RecordLine(&S::SourceLine)};
  return schema;
}

const ConfigSchema<SuportLanguafe>& SuportLanguafe::Bind() {
  using namespace configbind;
  static const ConfigSchema<SuportLanguafe> schema{Attr("Language", &SuportLanguafe::Language),
                                                   Attr("Show", &SuportLanguafe::Show),
                                                   RecordLine(&SuportLanguafe::SourceLine)};
  return schema;
}

const ConfigSchema<EntityBaseData>& EntityBaseData::Bind() {
  using namespace configbind;
  static const ConfigSchema<EntityBaseData> schema{Attr("Name", &EntityBaseData::Name),
                                                   Attr("Type", &EntityBaseData::Type),
                                                   Attr("NeedCount", &EntityBaseData::NeedCount),
                                                   RecordLine(&EntityBaseData::SourceLine)};
  return schema;
}

const ConfigSchema<BubbleCountData>& BubbleCountData::Bind() {
  using namespace configbind;
  // A single setting is a record of its own, so the value sits in an attribute of an element with
  // the same name, as in <BubbleCount BubbleCount="5"/>. BalanceRatio and SpinRefreshtime follow
  // the same pattern.
  static const ConfigSchema<BubbleCountData> schema{Attr("BubbleCount", &BubbleCountData::BubbleCount),
                                                    RecordLine(&BubbleCountData::SourceLine)};
  return schema;
}

const ConfigSchema<BalanceRatioData>& BalanceRatioData::Bind() {
  using namespace configbind;
  static const ConfigSchema<BalanceRatioData> schema{Attr("BalanceRatio", &BalanceRatioData::BalanceRatio),
                                                     RecordLine(&BalanceRatioData::SourceLine)};
  return schema;
}

const ConfigSchema<SpinRefreshtimeData>& SpinRefreshtimeData::Bind() {
  using namespace configbind;
  static const ConfigSchema<SpinRefreshtimeData> schema{
      Attr("SpinRefreshtime", &SpinRefreshtimeData::SpinRefreshtime), RecordLine(&SpinRefreshtimeData::SourceLine)};
  return schema;
}

const ConfigSchema<BalloonConfigData>& BalloonConfigData::Bind() {
  using namespace configbind;
  using B = BalloonConfigData;
  static const ConfigSchema<BalloonConfigData> schema{
      Attr("BalloonCount", &B::BalloonCount), Attr("BalloonStayTime", &B::BalloonStayTime),
      Attr("BalloonRefreshTime", &B::BalloonRefreshTime), Attr("BalloonRefreshTimimg", &B::BalloonRefreshTimimg),
      RecordLine(&B::SourceLine)};
  return schema;
}

const ConfigSchema<MinCoin>& MinCoin::Bind() {
  using namespace configbind;
  // Here element and attribute names differ: BaseConfig reads this record from <MinCoinData
  // min="..."/>, and GetGameCoinMinNeedCoin returns the value unchanged, or 0 when the element is
  // absent.
  static const ConfigSchema<MinCoin> schema{Attr("min", &MinCoin::min), RecordLine(&MinCoin::SourceLine)};
  return schema;
}

const ConfigSchema<EntityUrlConfig>& EntityUrlConfig::Bind() {
  using namespace configbind;
  // Used by all four link lists of BaseConfig, whose items are named <EntityData> in two of them
  // and <RealEntityData> in the other two.
  static const ConfigSchema<EntityUrlConfig> schema{Attr("Type", &EntityUrlConfig::Type),
                                                    Attr("Link", &EntityUrlConfig::Link),
                                                    RecordLine(&EntityUrlConfig::SourceLine)};
  return schema;
}

const ConfigSchema<BaseConfig>& BaseConfig::Bind() {
  using namespace configbind;
  using B = BaseConfig;
  // In a List the first name is the container and the second the item element, so
  // <SkinAwardConfig> holds elements each called <SkinAwardDatas>. The member pointer, not the
  // item name, picks the row type: <EntityData> is an EntityBaseData in <EntityConfig> but an
  // EntityUrlConfig in the link lists. Note that <BubbleCount> fills EntityBaseConfig. This root
  // has no RecordLine, as no line is kept for the table itself.
  static const ConfigSchema<BaseConfig> schema{
      List("DiaAwardConfig", "DiaAwardData", &B::DiaAwardConfigDatas),
      List("SkinAwardConfig", "SkinAwardDatas", &B::SkinAwardDatas),
      List("GameCoinAwardConfig", "GameCoinDatas", &B::GameCoinDatas),
      List("SignInConfig", "WeekData", &B::WeekDatas),
      List("AwardGameInfo", "GameInfo", &B::GameInfos),
      Element("UserAdTimeBase", &B::UserAdTimeBase),
      Element("NewUserGameTime", &B::NewUserGameTime),
      Element("OldUserGameTime", &B::OldUserGameTime),
      Element("NewUserADRate", &B::NewUserADRate),
      Element("OldUserADRate", &B::oldUserADRate),
      List("CashOutConfig", "CashOutData", &B::CashOutDatas),
      Element("ScratchCardConfig", &B::ScratchCardConfig),
      List("SuportLanguage", "Language", &B::SuportLanguafes),
      List("EntityConfig", "EntityData", &B::EntityBaseDatas),
      Element("BubbleCount", &B::EntityBaseConfig),
      Element("BalanceRatio", &B::BalanceRatio),
      Element("SpinRefreshtime", &B::SpinRefreshtime),
      Element("BalloonConfig", &B::BalloonConfig),
      Element("MinCoinData", &B::MinCoinData),
      List("EntityLinkBrConfig", "EntityData", &B::EntityLinkBrConfig),
      List("EntityLinkUsConfig", "EntityData", &B::EntityLinkUsConfig),
      List("RealEntityLinkBrConfig", "RealEntityData", &B::RealEntityLinkBrConfig),
      List("RealEntityLinkUsConfig", "RealEntityData", &B::RealEntityLinkUsConfig)};
  return schema;
}

const SkinAwardData* BaseConfig::GetSkinAwardData(int type) const {
  for (const SkinAwardData& row : SkinAwardDatas)
    if (row.Type == type) return &row;
  return nullptr;
}

const SkinData* BaseConfig::GetSkinData(int type, const std::string& name) const {
  for (const SkinAwardData& row : SkinAwardDatas) {
    // The search goes on through later rows of the same type, so a skin is found even if its game
    // is split over several rows. GetSkinAwardData returns only the first such row.
    if (row.Type != type) continue;
    for (const SkinData& skin : row.AAA)
      if (skin.Name == name) return &skin;
  }
  return nullptr;
}

const GameCoinData* BaseConfig::GetGameCoinData(int type) const {
  for (const GameCoinData& row : GameCoinDatas)
    if (row.Type == type) return &row;
  return nullptr;
}

const AwardBaseData* BaseConfig::GetNewCubeAwardData(int number) const {
  // Number is a float in the table, so the argument is converted for the comparison. The match is
  // exact: a row with 2.5 is never found, and one with 8 is found for 8.
  for (const AwardBaseData& row : DiaAwardConfigDatas)
    if (row.Number == static_cast<float>(number)) return &row;
  return nullptr;
}

int BaseConfig::GetGameCoinMinNeedDia() const {
  int smallest = kNoThreshold;
  // Only packages with CashType 1 count. With gem prices 300 and 120 and a coin price of 50, the
  // result is 120.
  for (const GameCoinData& game : GameCoinDatas)
    for (const CoinData& package : game.AAA)
      if (package.CashType == 1 && package.Fragmeng < smallest) smallest = package.Fragmeng;
  return smallest;
}

int BaseConfig::GetCashOutMin(int type, const std::vector<CashOutNeed>& requests) const {
  const CashOutNeed* largest = nullptr;
  // Finds the largest request of this type; requests of other types don't matter, and on a tie the
  // later one is taken, with the same number.
  for (const CashOutNeed& request : requests)
    if (request.NeedType == type && (largest == nullptr || request.NeedNumber >= largest->NeedNumber)) largest = &request;
  if (largest) {
    int result = largest->NeedNumber;
    // Takes the first option in table order that is above the largest request, so the options of a
    // type must be listed in ascending order for this to be the next step up. With options 50,
    // 100, 200, 500 and a largest request of 100, the result is 200. If the largest request is
    // 500, no option is above it and 500 itself is returned.
    for (const CashOutData& option : CashOutDatas) {
      if (option.CashOutNeedType == type && option.CashOutCount > result) {
        result = option.CashOutCount;
        break;
      }
    }
    return result;
  }
  // Without a request of this type the threshold is the smallest option, 50 in the same example,
  // whatever the order of the rows.
  int smallest = kNoThreshold;
  for (const CashOutData& option : CashOutDatas)
    if (option.CashOutNeedType == type && option.CashOutCount < smallest) smallest = option.CashOutCount;
  return smallest;
}

const WeekData* BaseConfig::GetWeekData(int index) const {
  if (WeekDatas.empty()) return nullptr;
  // The first test has already ruled out an empty table, so row 0 exists here. Rows after the
  // second are never returned: index 5 gives the same row as index 1.
  if (index <= 0 || WeekDatas.size() < 2) return &WeekDatas[0];
  return &WeekDatas[1];
}

const GameInfo* BaseConfig::GetGameInfo(int type) const {
  // type is a position in the list, not a value compared with the row's Type text, so reordering
  // the rows changes what callers get. With three rows, 0 to 2 are valid.
  if (type < 0 || static_cast<size_t>(type) >= GameInfos.size()) return nullptr;
  return &GameInfos[static_cast<size_t>(type)];
}

const CashOutData* BaseConfig::GetCashOutData(int cashCount, int type) const {
  // Both values must match, since the same amount may be offered under several need types.
  for (const CashOutData& option : CashOutDatas)
    if (option.CashOutCount == cashCount && option.CashOutNeedType == type) return &option;
  return nullptr;
}

const EntityBaseData* BaseConfig::GetEntityBaseData(int type) const {
  for (const EntityBaseData& prize : EntityBaseDatas)
    if (prize.Type == type) return &prize;
  static const char* const kNames[] = {"One", "two",  "three", "four",   "five",  "six",
                                       "seven", "eight", "Nine", "Ten", "Eleven", "Twelve"};
  // The name serves only the log message, which says that the table has no such type. Names start
  // at type 0, so type 0 logs "One" and 11 logs "Twelve"; -1 logs "Null" and any other number
  // "Lenght".
  const char* name = type >= 0 && type < 12 ? kNames[type] : (type == -1 ? "Null" : "Lenght");
  CM_LOG_ERROR(kTag, "配置表中无此类型：%s", name);
  return nullptr;
}

namespace {
std::string FindLink(const std::vector<EntityUrlConfig>& rows, int type) {
  // Returns a copy of the first matching row's link. A miss is logged and gives the empty string,
  // which a row without a Link attribute also gives, but without the log line.
  for (const EntityUrlConfig& row : rows)
    if (row.Type == type) return row.Link;
  CM_LOG_ERROR(kTag, "没有此类型的链接");
  return {};
}
}  // namespace

std::string BaseConfig::GetEntityLink(int region, int type) const {
  return FindLink(region != 0 ? EntityLinkUsConfig : EntityLinkBrConfig, type);
}

std::string BaseConfig::GetRealEntityLink(int region, int type) const {
  // Same region rule as GetEntityLink, on the separate "Real" lists. Neither method falls back to
  // the other's lists or to the other region.
  return FindLink(region != 0 ? RealEntityLinkUsConfig : RealEntityLinkBrConfig, type);
}
