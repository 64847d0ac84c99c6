/*
 * Checks loaded tables against the rules the game relies on and gathers every problem instead of
 * stopping at the first. CheckTableFolder finds the table sets, CheckLanguageFolder loads the four
 * tables of one set, and CheckTableSet runs the rules of each table and then those that compare
 * two tables. The checks append to one shared error list, with file, line and field, and do not
 * correct the rows. Constant data can also be checked alone, through CheckConstDataFile.
 */
#include "game/config/TableChecker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "game/config/ConfigBinding.h"
#include "game/config/DataAssetReader.h"

namespace fs = std::filesystem;

namespace {
// Top of the range a band list must serve. It is a float like the band limits: the float nearest
// 0.99 is about 0.9900000095, so against a double 0.99 a band ending at 0.99 would count as
// reaching past it.
constexpr float kTopRatio = 0.99f;

struct Reporter {
  const std::string& file;
  ConfigErrors& errors;
  void operator()(int line, std::string field, std::string reason) const {
    errors.push_back(ConfigError{file, line, std::move(field), std::move(reason)});
  }
};

// Stream output drops trailing zeros, so a message says 0.99, where std::to_string would give
// 0.990000.
std::string Num(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Negative weights count as 0, so they cannot cancel positive ones: 5 and -5 sum to 5. The 64-bit
// sum keeps large weights from overflowing.
template <class Row>
int64_t WeightSum(const std::vector<Row>& rows) {
  int64_t sum = 0;
  for (const Row& row : rows) sum += row.Weight > 0 ? row.Weight : 0;
  return sum;
}

// A negative weight is reported on its own row and a zero sum on the line passed in, usually that
// of the enclosing band. An empty list sums to 0 and is reported as well.
template <class Row>
void CheckWeights(const std::vector<Row>& rows, int line, const std::string& what, const Reporter& report) {
  for (const Row& row : rows)
    if (row.Weight < 0) report(row.SourceLine, "Weight", "negative weight in " + what);
  if (WeightSum(rows) == 0) report(line, "Weight", "weights of " + what + " sum to 0, so nothing can be drawn");
}

// Bands [Min, Max) (or [Min, Max] when inclusive) must tile 0 to 0.99 without holes.
template <class Band>
void CheckBands(const std::vector<Band>& bands, const std::string& list, bool inclusive, const Reporter& report) {
  if (bands.empty()) {
    report(0, list, "no bands: every lookup returns 0");
    return;
  }
  // Pointers are sorted instead of rows, so the table keeps its order and each report can still
  // name the band's own line.
  std::vector<const Band*> sorted;
  for (const Band& band : bands) {
    // A reversed or empty band is reported but stays in the walk below, so the remaining bands are
    // still checked for holes.
    if (!(band.Min < band.Max)) report(band.SourceLine, list, "band Min " + Num(band.Min) + " is not below Max " + Num(band.Max));
    sorted.push_back(&band);
  }
  // The walk needs ascending Min, which the table itself need not have. A stable sort keeps bands
  // with equal Min in table order, so the reports come out the same on each run.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Band* x, const Band* y) { return x->Min < y->Min; });
  float covered = 0.0f;  // ratios below this have a band
  bool first = true;
  const Band* top = sorted.front();
  // Carries the covered range upward band by band. With [0, 0.3) and [0.5, 1) the second band
  // starts above the covered 0.3, so the hole from 0.3 to 0.5 is reported on its line. Overlapping
  // bands are not reported.
  for (const Band* band : sorted) {
    const bool hole = first ? band->Min > 0.0f : (inclusive ? band->Min > covered : band->Min > covered);
    // Holes that begin at 0.99 or higher do not matter, and the reported end is cut to 0.99 for
    // the same reason.
    if (hole && covered < kTopRatio)
      report(band->SourceLine, list,
             (inclusive ? "raffle bands leave " : "band gap: ") + std::string("ratios from ") + Num(covered) + " to " +
                 Num(std::min(band->Min, kTopRatio)) + (inclusive ? " uncovered" : " have no band"));
    // Taking the larger value keeps a nested band from shrinking the range: after [0, 0.8), the
    // band [0.2, 0.4) leaves covered at 0.8.
    if (band->Max > covered || first) covered = std::max(covered, band->Max);
    // Remembers the band with the highest Max, which need not be the last one in Min order, so
    // that the report on the top end names the right line.
    if (band->Max >= top->Max) top = band;
    first = false;
  }
  // An exclusive Max does not belong to its band, so it must lie above 0.99; an inclusive Max of
  // exactly 0.99 is enough.
  const bool reachesTop = inclusive ? covered >= kTopRatio : covered > kTopRatio;
  if (!reachesTop)
    report(top->SourceLine, list,
           (inclusive ? "raffle bands leave ratios from " + Num(covered) + " to 0.99 uncovered"
                      : "top band misses 0.99 (Max " + Num(covered) + "): ratios of 1 or more find no band"));
}

// Checks two levels: the bands must cover the ratios, and the award rows inside each band must
// allow a draw.
void CheckAwardBands(const std::vector<AwardWeight>& bands, const std::string& list, const Reporter& report) {
  CheckBands(bands, list, false, report);
  for (const AwardWeight& band : bands) CheckWeights(band.AAA, band.SourceLine, list + " band", report);
}

// Tests the form of the link and does not open it. The scheme must be in lower case and the host
// must not be empty; blanks, quotes, angle brackets, backslashes and control characters are
// refused anywhere in the text.
bool IsHttpsLink(const std::string& link) {
  const std::string scheme = "https://";
  if (link.compare(0, scheme.size(), scheme) != 0) return false;
  // Without a slash after the host, find returns npos; the count is then far too large and substr
  // simply stops at the end of the text.
  const std::string host = link.substr(scheme.size(), link.find('/', scheme.size()) - scheme.size());
  if (host.empty()) return false;
  // The cast to unsigned keeps bytes of 0x80 and above, as in UTF-8 text, from looking negative
  // and being taken for control characters.
  for (char c : link)
    if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Binary mode hands the bytes to the parser unchanged. False means the file could not be opened,
// and text is then left alone; an empty file is read as an empty text.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return true;
}

// Success means that no error was added. The list may already hold problems of other tables, so
// its size before and after is compared rather than tested for empty. After a failure the table
// may be partly filled, and callers must not use it.
template <class T>
bool LoadTable(const fs::path& path, T& table, ConfigErrors& errors) {
  std::string text;
  if (!ReadFile(path, text)) {
    errors.push_back(ConfigError{path.string(), 0, "", "cannot read the file"});
    return false;
  }
  const size_t before = errors.size();
  ReadXmlTable(text, path.string(), T::kXmlRoot, table, errors);
  return errors.size() == before;
}
}  // namespace

// Texts the language tables must hold. CheckLanguageRules looks for each of them, so adding a key
// here makes it required in every table set at once. The keys must match the table's spelling
// exactly, placeholders such as {0} included.
const std::vector<std::string>& TableChecker::ShownTextKeys() {
  static const std::vector<std::string> keys = {
      "成功！", "{0}秒后自动关闭。", "一小时抽奖", "三小时抽奖", "一天抽奖", "一周抽奖", "上次中奖号码", "我的中奖号码",
      "抽奖倒计时", "刮刮卡数量不足", "加载中...({0})", "卡片+{0}", "合成方块获得更多钻石", "多久后刷新", "天数",
      "实物兑换中心引导", "已经提交", "幸运星不足", "恭喜！现在你有足够的钱提现了。", "您的奖品正在被分配",
      "您的奖品申请正在被审核", "您的奖品需要批准", "状态：分配中", "状态：在审核", "状态：需要批准", "收集20个提现券",
      "收集3百万金币", "收集6百万金币", "收集{0}个星星可以提现。", "收集足够的钻石可提现到自己的游戏账户",
      "正有 {0} 人在排队", "没有广告可播放", "碎片不足", "美钞不足", "金币不足", "钻石不足", "解锁 {0} 通过认证",
      "请输入正确的信息", "进入兑换页面", "选择一个想要兑换的游戏", "通过刮刮卡赚钱", "今天的礼物泡泡已用完",
      "兑换申请已提交"};
  return keys;
}

// Multipliers accepted in the rate tables. The message in CheckRateWeightConfig spells the same
// list out, so both have to change together.
const std::vector<float>& TableChecker::ReelRates() {
  static const std::vector<float> rates = {1.1f, 1.5f, 2.0f, 5.0f, 8.0f, 10.0f};
  return rates;
}

// Runs the band lists first, then the single-row weights, and last the lists with rules of their
// own. The names passed along appear in the reports only.
void TableChecker::CheckWeightConfig(const WeightConfig& t, const std::string& file, ConfigErrors& errors) {
  const Reporter report{file, errors};
  CheckAwardBands(t.CompositeCoinDatas, "CompositeCoin", report);
  CheckAwardBands(t.BigDiceCompositeCoinDatas, "BigDiceCompositeCoin", report);
  CheckAwardBands(t.BigDiceCompositeDollarDatas, "BigDiceCompositeCash", report);
  CheckAwardBands(t.BigDiceCompositeAmazons, "BigDiceCompositeAmazon", report);
  CheckAwardBands(t.AmazonBubbleWeightDatas, "AmazonBubbleWeight", report);
  CheckAwardBands(t.CardCoinWeights, "CardCoinWeightConfig", report);
  CheckAwardBands(t.CardCashWeights, "CardCashWeightConfig", report);
  CheckAwardBands(t.ScratchCardWeights, "ScratchCardAWardWeight", report);
  CheckAwardBands(t.Bubble50000GoldWeights, "Bubble50000GoldWeight", report);

  const BigDiceAwardWeight& big = t.BigDiceAwardWeightData;
  if (big.Coin < 0 || big.Cash < 0 || big.Amazon < 0)
    report(big.SourceLine, "BigDiceAwardWeight", "negative weight");
  // Clamped as in WeightSum, so 5, -5 and 0 are reported for the negative weight but not for a
  // zero sum.
  if (std::max(big.Coin, 0) + std::max(big.Cash, 0) + std::max(big.Amazon, 0) == 0)
    report(big.SourceLine, "BigDiceAwardWeight", "weights sum to 0, so nothing can be drawn");
  const CardAwardWeight& card = t.CardAwardTypeData;
  if (card.Coin < 0 || card.Cash < 0) report(card.SourceLine, "CardAwardWeight", "negative weight");
  if (std::max(card.Coin, 0) + std::max(card.Cash, 0) == 0)
    report(card.SourceLine, "CardAwardWeight", "weights sum to 0, so nothing can be drawn");
  // With Max excluded, Min 1 and Max 2 allow just the value 1, and equal limits would allow
  // nothing.
  if (t.LauncherBoxWeight.Min < 1 || t.LauncherBoxWeight.Max <= t.LauncherBoxWeight.Min)
    report(t.LauncherBoxWeight.SourceLine, "LauncherBoxWeight", "needs 1 <= Min < Max (Max is excluded)");

  if (t.BornCubeWeights.empty()) {
    report(0, "BornCubeWeight", "no rows: every launched cube would be a 2");
  } else {
    CheckWeights(t.BornCubeWeights, t.BornCubeWeights.front().SourceLine, "BornCubeWeight", report);
    // Each row is compared with the one before it, hence the start at 1. Equal counts pass; a
    // smaller one is reported on the later row.
    for (size_t i = 1; i < t.BornCubeWeights.size(); ++i)
      if (t.BornCubeWeights[i].AwardCount < t.BornCubeWeights[i - 1].AwardCount)
        report(t.BornCubeWeights[i].SourceLine, "BornCubeWeight", "rows must ascend by AwardCount (the last row caps the draw)");
  }

  CheckBands(t.ScratchCardGets, "ScratchCardWeight", false, report);
  // Both ends are allowed: 0 and 1 pass, 1.2 is reported.
  for (const ScratchCardGet& band : t.ScratchCardGets)
    if (band.Probability < 0.0f || band.Probability > 1.0f)
      report(band.SourceLine, "Probability", "must lie in 0 to 1, not " + Num(band.Probability));

  // The first band's amounts name the scratch-card pictures; others may only reuse them.
  if (!t.ScratchCardWeights.empty()) {
    // A set, because repeated amounts share one picture: 100, 100 and 500 make two symbols and are
    // reported as too few. Exact float comparison works here, since equal numbers in the table are
    // read as equal floats.
    std::set<float> symbols;
    for (const AwardData& row : t.ScratchCardWeights.front().AAA) symbols.insert(row.AwardCount);
    if (symbols.size() < 3)
      report(t.ScratchCardWeights.front().SourceLine, "ScratchCardAWardWeight",
             "the first band needs at least three distinct amounts (the card's symbols)");
    // With 100, 200 and 500 in the first band, a 300 in a later band is reported on its own row.
    // The first band passes this test by itself.
    for (const AwardWeight& band : t.ScratchCardWeights)
      for (const AwardData& row : band.AAA)
        if (!symbols.count(row.AwardCount))
          report(row.SourceLine, "AwardCount", Num(row.AwardCount) + " has no picture: not an amount of the first band");
  }

  const char* fragLists[] = {"BalloonAwardWeight", "BubbleAwardWeight", "SpinAwardWeight", "SpinGetAwardWeight"};
  // The index links a list to its name in the report, so fragLists must follow the order in which
  // EntityFragList numbers its lists.
  for (int i = 0; i < 4; ++i) {
    const std::vector<EntityFragData>& rows = *t.EntityFragList(i);
    CheckWeights(rows, rows.empty() ? 0 : rows.front().SourceLine, fragLists[i], report);
    for (const EntityFragData& row : rows)
      if (row.type < 0 || row.type > 11) report(row.SourceLine, "type", "prize type must be 0 to 11");
  }

  // The order must match the indexes of RaffleList, or problems would be reported under another
  // raffle's name.
  const char* raffleLists[] = {"RaffleOneHourWeight", "RaffleThreeHourWeight", "RaffleOneDayRealEntityWeight",
                               "RaffleOneWeekRealEntityWeight"};
  for (int i = 0; i < 4; ++i) {
    const std::vector<RaffleAwardData>& bands = *t.RaffleList(i);
    // Raffle bands include their Max, unlike the award bands above, so a last band that ends at
    // exactly 0.99 is complete.
    CheckBands(bands, raffleLists[i], true, report);
    for (const RaffleAwardData& band : bands) {
      CheckWeights(band.AAA, band.SourceLine, std::string(raffleLists[i]) + " band", report);
      for (const RaffleItemAwardData& row : band.AAA) {
        // The raffle pays coins (0) and dollars (1); 2 to 11 are physical prizes with a picture
        // and a link. Any other type would be shown as won and pay nothing.
        if (row.Type < 0 || row.Type > 11)
          report(row.SourceLine, "Type",
                 "raffle prize type " + std::to_string(row.Type) + " is not paid: 0 coins, 1 dollars, 2 to 11 physical prizes");
        // Written as "not above 0" so that NaN is caught as well. The upper limit allows for six
        // codes: 0.16 gives 0.96 and passes, 0.2 gives 1.2 and is reported.
        if (!(row.Ratio > 0.0f))
          report(row.SourceLine, "Ratio", "raffle ratio " + Num(row.Ratio) + " is not above 0: nobody could ever win");
        else if (static_cast<double>(row.Ratio) * 6.0 > 1.0)
          report(row.SourceLine, "Ratio", "raffle ratio " + Num(row.Ratio) + " times 6 codes exceeds 1");
        if (row.AwardCount <= 0) report(row.SourceLine, "AwardCount", "raffle prize amount must be above 0");
      }
    }
  }
}

// Handles two shapes of list: five with rows per cube number, each holding its own weights, and
// two flat ones that are drawn from directly. The same lambda checks the weights and rates of
// both.
void TableChecker::CheckRateWeightConfig(const RateWeightConfig& t, const std::string& file, ConfigErrors& errors) {
  const Reporter report{file, errors};
  auto checkRates = [&](const std::vector<RateWeightData>& rows, int line, const std::string& what) {
    CheckWeights(rows, line, what, report);
    for (const RateWeightData& row : rows) {
      bool shown = false;
      // Compared with a small tolerance because the rates are floats. The reel's values lie at
      // least 0.4 apart, so 1e-4 cannot match a rate to the wrong one.
      for (float rate : ReelRates()) shown = shown || std::fabs(rate - row.Rate) < 1e-4f;
      if (!shown) report(row.SourceLine, "Rate", Num(row.Rate) + " cannot be shown by the reel (1.1, 1.5, 2, 5, 8, 10 only)");
    }
  };
  const std::pair<const std::vector<ItemRateWeightData>*, const char*> lists[] = {
      {&t.DiaRateWeightDatas, "DiaRateWeight"},
      {&t.CompositeCoinRateWeightDatas, "CompositeCoinRateWeight"},
      {&t.CompositeCashRateWeightDatas, "CompositeCashRateWeight"},
      {&t.CompositeAmazonRateWeightDatas, "CompositeAmazonRateWeight"},
      {&t.AmazonBubbleRateWeight, "AmazonBubbleRateWeight"}};
  for (const auto& [rows, name] : lists) {
    // The inner loop does not run for an empty list, so it needs this report of its own;
    // RateByNumber then falls through to 1.
    if (rows->empty()) report(0, name, "no rows: the multiplier is always 1");
    for (const ItemRateWeightData& row : *rows) checkRates(row.AAA, row.SourceLine, name);
  }
  checkRates(t.CashOutRateCoinWeightDatas, t.CashOutRateCoinWeightDatas.empty() ? 0 : t.CashOutRateCoinWeightDatas.front().SourceLine,
             "CashOutRateCoinWeight");
  checkRates(t.CashOutRateDiaWeightDatas, t.CashOutRateDiaWeightDatas.empty() ? 0 : t.CashOutRateDiaWeightDatas.front().SourceLine,
             "CashOutRateDiaWeight");
}

// Checks the base table section by section. Many rules look at references between its sections,
// such as a game type that needs its AwardGameInfo row. Where a whole section is empty the line is
// 0.
void TableChecker::CheckBaseConfig(const BaseConfig& t, const std::string& file, ConfigErrors& errors) {
  const Reporter report{file, errors};
  const int firstAward = t.DiaAwardConfigDatas.empty() ? 0 : t.DiaAwardConfigDatas.front().SourceLine;
  // Asks through the table's own lookup instead of searching the rows, so the check sees what a
  // caller of GetNewCubeAwardData would get. Each number from 4 to 30 without a row gives its own
  // error.
  for (int number = 4; number <= 30; ++number)
    if (!t.GetNewCubeAwardData(number))
      report(firstAward, "DiaAwardConfig", "no DiaAwardData row for number " + std::to_string(number));
  std::set<float> numbers;
  for (const AwardBaseData& row : t.DiaAwardConfigDatas) {
    if (row.CashType != 0 && row.CashType != 4 && row.CashType != 5)
      report(row.SourceLine, "CashType", std::to_string(row.CashType) + " is not a reward kind (0, 4 or 5)");
    // insert says whether the number was new, so each repeat after the first is reported on its
    // own line.
    if (!numbers.insert(row.Number).second)
      report(row.SourceLine, "Number", "number " + Num(row.Number) + " given twice (the first row wins)");
    if (row.AwardCount <= 0) report(row.SourceLine, "AwardCount", "must be above 0");
  }

  std::set<int> gamesWithSkins;
  for (const SkinAwardData& game : t.SkinAwardDatas) {
    // Games are counted by type and only if they list a skin: two entries of the same type count
    // once, and an empty entry adds nothing towards the three needed.
    if (!game.AAA.empty()) gamesWithSkins.insert(game.Type);
    if (!t.GetGameInfo(game.Type)) report(game.SourceLine, "Type", "game " + std::to_string(game.Type) + " has no AwardGameInfo row");
    for (const SkinData& skin : game.AAA)
      if (skin.Fragmeng <= 0) report(skin.SourceLine, "Fragmeng", "a skin needs at least one fragment");
  }
  if (gamesWithSkins.size() < 3)
    report(t.SkinAwardDatas.empty() ? 0 : t.SkinAwardDatas.front().SourceLine, "SkinAwardConfig",
           "only " + std::to_string(gamesWithSkins.size()) + " games with skins; the exchange needs three or more");

  for (const GameCoinData& game : t.GameCoinDatas) {
    if (!t.GetGameInfo(game.Type)) report(game.SourceLine, "Type", "game " + std::to_string(game.Type) + " has no AwardGameInfo row");
    for (const CoinData& package : game.AAA) {
      // These codes differ from those of DiaAwardConfig and CashOutNeedType, so the lists of
      // allowed values cannot be shared.
      if (package.CashType != 0 && package.CashType != 1)
        report(package.SourceLine, "CashType", "a package is paid in coins (0) or gems (1)");
      if (package.Fragmeng <= 0) report(package.SourceLine, "Fragmeng", "a package needs a price above 0");
    }
  }

  // Two is the minimum and more weeks pass. Each week present is then checked for its seven days,
  // even when the count is too low.
  if (t.WeekDatas.size() < 2)
    report(t.WeekDatas.empty() ? 0 : t.WeekDatas.front().SourceLine, "SignInConfig", "needs two weeks (the first, then every later one)");
  for (const WeekData& week : t.WeekDatas)
    if (week.AAA.size() != 7) report(week.SourceLine, "WeekData", "a week has 7 days, not " + std::to_string(week.AAA.size()));

  for (const CashOutData& option : t.CashOutDatas) {
    if (option.CashOutNeedType != 0 && option.CashOutNeedType != 3 && option.CashOutNeedType != 4)
      report(option.SourceLine, "CashOutNeedType", "must be 0 (coins), 3 (dollars) or 4 (gift card)");
    if (option.CashOutCount <= 0) report(option.SourceLine, "CashOutCount", "must be above 0");
    if (option.type < 0 || option.type > 2) report(option.SourceLine, "task1Type", "must be 0, 1 or 2");
    // The pair stands for low and high. Both parts must be positive and high strictly greater, so
    // (200, 200) and (500, 100) are reported together with the original text.
    const std::pair<int, int> queue = option.GetQueueNumber();
    if (queue.first <= 0 || queue.second <= queue.first)
      report(option.SourceLine, "task2", "\"" + option.task2 + "\" must be low|high with 0 < low < high");
  }

  // A SourceLine of 0 means the element was not in the table, which separates a missing threshold
  // from one that was given as 0 or less.
  if (t.MinCoinData.SourceLine == 0)
    report(0, "MinCoinData", "missing: coin ratios need a threshold");
  else if (t.MinCoinData.min <= 0)
    report(t.MinCoinData.SourceLine, "min", "MinCoinData of " + std::to_string(t.MinCoinData.min) +
                                                 " makes every coin ratio a division by zero");

  if (t.SuportLanguafes.empty()) report(0, "SuportLanguage", "no languages");
  std::set<int> prizes;
  for (const EntityBaseData& prize : t.EntityBaseDatas) {
    if (!prizes.insert(prize.Type).second) report(prize.SourceLine, "Type", "prize type given twice");
    if (prize.NeedCount <= 0) report(prize.SourceLine, "NeedCount", "must be above 0");
  }
  // The types 0 to 11 are the same range that CheckWeightConfig accepts for prizes, so each prize
  // type that can be drawn has a row here. A new type needs both places changed.
  for (int type = 0; type < 12; ++type)
    if (!prizes.count(type))
      report(t.EntityBaseDatas.empty() ? 0 : t.EntityBaseDatas.front().SourceLine, "EntityConfig",
             "no prize of type " + std::to_string(type));

  const std::pair<const std::vector<EntityUrlConfig>*, const char*> links[] = {
      {&t.EntityLinkBrConfig, "EntityLinkBrConfig"},
      {&t.EntityLinkUsConfig, "EntityLinkUsConfig"},
      {&t.RealEntityLinkBrConfig, "RealEntityLinkBrConfig"},
      {&t.RealEntityLinkUsConfig, "RealEntityLinkUsConfig"}};
  // Each of the four lists must cover all twelve types on its own; a link in one does not fill a
  // gap in another. Repeated types are not reported here.
  for (const auto& [rows, name] : links) {
    std::set<int> types;
    for (const EntityUrlConfig& row : *rows) {
      // The type is noted before the link is tested, so a malformed link gives one error and not a
      // second one about a missing link.
      types.insert(row.Type);
      if (!IsHttpsLink(row.Link)) report(row.SourceLine, "Link", "\"" + row.Link + "\" is not an https link");
    }
    for (int type = 0; type < 12; ++type)
      if (!types.count(type)) report(rows->empty() ? 0 : rows->front().SourceLine, name, "no link for prize type " + std::to_string(type));
  }
}

// Takes the table as non-const because InitData rebuilds its dictionaries. Duplicate keys come
// from there, everything else from CheckLanguageRules.
void TableChecker::CheckLanguageConfig(LanguageConfig& t, const std::string& file, ConfigErrors& errors) {
  for (ConfigError error : t.InitData()) {
    // InitData leaves the file name empty, so each error is copied and given one before it joins
    // the list.
    error.file = file;
    errors.push_back(std::move(error));
  }
  CheckLanguageRules(t, file, errors);
}

// Works on the rows alone and leaves the dictionaries untouched. The first pass collects every key
// of every language, and the second holds each language against that union: if one has x and y and
// another y and z, the first lacks z and the second lacks x.
void TableChecker::CheckLanguageRules(const LanguageConfig& t, const std::string& file, ConfigErrors& errors) {
  const Reporter report{file, errors};
  if (t.languageDatas.empty()) {
    report(0, "AllLanauage", "no languages");
    return;
  }
  std::set<std::string> names;
  // The vector keeps the keys in the order they first appear, for steady reports, while seenKeys
  // answers whether a key is known.
  std::vector<std::string> allKeys;
  std::set<std::string> seenKeys;
  for (const LanauagesData& language : t.languageDatas) {
    if (!names.insert(language.Lanauage).second)
      report(language.SourceLine, "Lanauage", language.Lanauage + " given twice (the later one is never read)");
    for (const LanguageData& data : language.Item)
      if (seenKeys.insert(data.key).second) allKeys.push_back(data.key);
  }
  const LanauagesData& first = t.languageDatas.front();
  // seenKeys covers all languages, so this finds the keys that none of them has, and reports them
  // once, on the first language. A key that some language does have is left to the pass below, so
  // nothing is reported twice.
  for (const std::string& key : ShownTextKeys())
    if (!seenKeys.count(key)) report(first.SourceLine, "key", "\"" + key + "\" missing in " + first.Lanauage);
  for (const LanauagesData& language : t.languageDatas) {
    // Rebuilt for each language, since a text in one must not hide its absence in another.
    std::set<std::string> own;
    for (const LanguageData& data : language.Item) {
      own.insert(data.key);
      if (data.value.empty()) report(data.SourceLine, "value", "\"" + data.key + "\" has an empty text in " + language.Lanauage);
    }
    for (const std::string& key : allKeys)
      if (!own.count(key)) report(language.SourceLine, "key", "\"" + key + "\" missing in " + language.Lanauage);
  }
}

// Compares the base table with the text table: supported languages need an entry, and prize names
// and skin intros need a text. Errors point at the base table's row, with the text table named in
// the message.
void TableChecker::CheckLanguagesCovered(const BaseConfig& base, const std::string& baseFile, const LanguageConfig& texts,
                                         const std::string& textFile, ConfigErrors& errors) {
  for (const SuportLanguafe& language : base.SuportLanguafes) {
    bool found = false;
    // The names must be equal to the letter, including upper and lower case.
    for (const LanauagesData& set : texts.languageDatas) found = found || set.Lanauage == language.Language;
    if (!found)
      errors.push_back(ConfigError{baseFile, language.SourceLine, "Language",
                                   language.Language + " has no texts in " + textFile});
  }
  // Prize names are shown through the language table: each needs its text (the per-language
  // completeness check then covers every language).
  if (texts.languageDatas.empty()) return;
  // Looking at the first language is enough, because CheckLanguageRules demands the same keys of
  // all the others.
  std::set<std::string> keys;
  for (const LanguageData& data : texts.languageDatas.front().Item) keys.insert(data.key);
  for (const EntityBaseData& prize : base.EntityBaseDatas)
    if (!keys.count(prize.Name))
      errors.push_back(ConfigError{baseFile, prize.SourceLine, "Name",
                                   "prize name \"" + prize.Name + "\" is not a key of " + textFile});
  // Skin intros are shown the same way.
  for (const SkinAwardData& game : base.SkinAwardDatas)
    for (const SkinData& skin : game.AAA)
      if (!keys.count(skin.Intro))
        errors.push_back(ConfigError{baseFile, skin.SourceLine, "Intro",
                                     "skin intro \"" + skin.Intro + "\" is not a key of " + textFile});
}

void TableChecker::CheckConstData(const ConstData& data, const std::string& file, ConfigErrors& errors) {
  if (data.UserDistinction < 0)
    errors.push_back(ConfigError{file, 0, "UserDistinction", "must not be negative"});
  if (data.CoinDiaSkinBaseValue[0] <= 0.0f)
    errors.push_back(ConfigError{file, 0, "CoinDiaSkinBaseValue", "the first value scales gem rewards and must be above 0"});
}

// A null pointer means a table was not loaded, and its rules are skipped, so one unreadable table
// does not cause a flood of follow-on errors. Rules that compare two tables need both.
ConfigErrors TableChecker::CheckTableSet(const TableSet& set) {
  ConfigErrors errors;
  if (set.weight) CheckWeightConfig(*set.weight, set.weightFile, errors);
  if (set.rate) CheckRateWeightConfig(*set.rate, set.rateFile, errors);
  if (set.base) CheckBaseConfig(*set.base, set.baseFile, errors);
  // Duplicate keys are not looked for here; they are found by InitData, which whoever loads the
  // table has to run.
  if (set.language) CheckLanguageRules(*set.language, set.languageFile, errors);
  if (set.base && set.language) CheckLanguagesCovered(*set.base, set.baseFile, *set.language, set.languageFile, errors);
  if (set.weight && set.base) CheckPrizeFragments(*set.weight, set.weightFile, *set.base, errors);
  if (set.constData) CheckConstData(*set.constData, set.constDataFile, errors);
  return errors;
}

// The amounts of Bubble50000GoldWeight are fragments of the coin bag, so they are limited by the
// bag's NeedCount in the base table.
void TableChecker::CheckPrizeFragments(const WeightConfig& weights, const std::string& weightFile, const BaseConfig& base,
                                       ConfigErrors& errors) {
  const Reporter report{weightFile, errors};
  const EntityBaseData* bag = base.GetEntityBaseData(kCoinBagPrize);
  if (!bag) return;  // the base table's own check reports the missing prize
  for (const AwardWeight& band : weights.Bubble50000GoldWeights)
    for (const AwardData& row : band.AAA) {
      // If the bag needs 50 fragments, 50 passes, 60 is too many, and 2.5 or 0 fails the
      // whole-number test. The branches exclude each other, so a row gives at most one error.
      if (row.AwardCount > static_cast<float>(bag->NeedCount))
        report(row.SourceLine, "AwardCount",
               "Bubble50000GoldWeight pays " + Num(row.AwardCount) + " fragments of the coin bag, which needs only " +
                   std::to_string(bag->NeedCount));
      else if (row.AwardCount < 1.0f || row.AwardCount != std::floor(row.AwardCount))
        report(row.SourceLine, "AwardCount",
               "Bubble50000GoldWeight pays " + Num(row.AwardCount) + " coin-bag fragments: must be a whole number of at least 1");
    }
}

// Loads and checks the four tables of one set. Load errors come first in the result, then
// duplicate texts, then the rules of the tables that could be read.
ConfigErrors TableChecker::CheckLanguageFolder(const fs::path& folder) {
  ConfigErrors errors;
  WeightConfig weight;
  RateWeightConfig rate;
  BaseConfig base;
  LanguageConfig language;
  // The set points at the local tables above, so it must not outlive this function; the errors are
  // returned by value.
  TableSet set;
  set.weightFile = (folder / "WeightConfig.xml").string();
  set.rateFile = (folder / "RateWeightConfig.xml").string();
  set.baseFile = (folder / "BaseConfig.xml").string();
  set.languageFile = (folder / "LanguageConfig.xml").string();
  // The pointer is set only after a load without errors, which is what makes CheckTableSet leave
  // out a broken table.
  if (LoadTable(set.weightFile, weight, errors)) set.weight = &weight;
  if (LoadTable(set.rateFile, rate, errors)) set.rate = &rate;
  if (LoadTable(set.baseFile, base, errors)) set.base = &base;
  if (LoadTable(set.languageFile, language, errors)) {
    // Has to happen here, because CheckTableSet does not run InitData. Duplicate keys do not stop
    // the table from being checked further, so all its problems show in one run.
    for (ConfigError error : language.InitData()) {
      error.file = set.languageFile;
      errors.push_back(std::move(error));
    }
    set.language = &language;
  }
  ConfigErrors found = CheckTableSet(set);
  errors.insert(errors.end(), found.begin(), found.end());
  return errors;
}

// Accepts one table set or the folder above the sets; a BaseConfig.xml directly inside tells which
// it is.
ConfigErrors TableChecker::CheckTableFolder(const fs::path& folder) {
  std::error_code ec;
  // With an error code the file system calls do not throw, so a path that cannot be examined is
  // reported as not being a folder.
  if (!fs::is_directory(folder, ec)) return {ConfigError{folder.string(), 0, "", "not a folder"}};
  if (fs::exists(folder / "BaseConfig.xml", ec)) return CheckLanguageFolder(folder);
  ConfigErrors errors;
  // The names must match those GameConfigMgr::TableFolder returns. A missing set is reported and
  // the other is still checked.
  for (const char* set : {"Default", "Indonesian"}) {
    if (!fs::is_directory(folder / set, ec)) {
      errors.push_back(ConfigError{(folder / set).string(), 0, "", "table set missing"});
      continue;
    }
    ConfigErrors found = CheckLanguageFolder(folder / set);
    errors.insert(errors.end(), found.begin(), found.end());
  }
  return errors;
}

ConfigErrors TableChecker::CheckConstDataFile(const fs::path& file) {
  ConfigErrors errors;
  std::string text;
  if (!ReadFile(file, text)) return {ConfigError{file.string(), 0, "", "cannot read the file"}};
  ConstData data;
  // The value rules run only when the text could be read into data; otherwise the reader's errors
  // are returned alone, without complaints about default values.
  if (ReadDataAsset(text, file.string(), ConstData::kAssetType, data, errors)) CheckConstData(data, file.string(), errors);
  return errors;
}
