/*
 * Pins the text form in which positions, rotations and two record lists are saved. Vectors are
 * written with one decimal, so what is read back is the rounded value, not the original. Whole
 * JSON strings are compared, which fixes key order, spacing and the use of 0 and 1 for flags.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/CubeDatas.h"
#include "game/data/SkinFragmentDatas.h"
#include "game/data/VectorText.h"

TEST(VectorTextTest, FormatsRoundedToOneDecimal) {
  struct Case {
    glm::vec3 v;
    const char* text;
  };
  // Halves round away from zero: 1.25 gives 1.3 and -1.25 gives -1.3. A value that rounds to zero
  // loses its sign, so -0.04 is written as 0.0.
  const Case cases[] = {
      {{1.26f, 0.5f, -3.0f}, "(1.3, 0.5, -3.0)"},
      {{1.25f, -1.25f, 0.04f}, "(1.3, -1.3, 0.0)"},
      {{-0.04f, 100.0f, 2.449f}, "(0.0, 100.0, 2.4)"},
  };
  for (const Case& c : cases) EXPECT_EQ(VectorText::FormatVector3(c.v), c.text);
  // The glm constructor takes w first, while the text puts it last.
  EXPECT_EQ(VectorText::FormatQuaternion(glm::quat(0.7071f, 0.0f, 0.7071f, 0.0f)), "(0.0, 0.7, 0.0, 0.7)");
}

TEST(VectorTextTest, ParsesSavedTextsAndFallsBack) {
  EXPECT_EQ(VectorText::Ve3Parse("(1.5, 0.4, -3.0)"), glm::vec3(1.5f, 0.4f, -3.0f));
  // A surplus fourth part is ignored, but one missing or unreadable part makes the whole vector
  // zero, never a half-filled one.
  EXPECT_EQ(VectorText::Ve3Parse("(1.5,0.4,-3.0,9)"), glm::vec3(1.5f, 0.4f, -3.0f));
  for (const char* bad : {"(1.5, 0.4)", "", "(", "(a, b, c)", "(1, 2, nan)", "(1, 2, 3x)"})
    EXPECT_EQ(VectorText::Ve3Parse(bad), glm::vec3(0.0f)) << bad;
  const glm::quat q = VectorText::QuaternionParse("(0.0, 0.7, 0.0, 0.7)");
  EXPECT_FLOAT_EQ(q.x, 0.0f);
  EXPECT_FLOAT_EQ(q.y, 0.7f);
  EXPECT_FLOAT_EQ(q.w, 0.7f);  // taken as written; whoever hands it to physics normalises
  // The fallback is the identity rotation, with w as 1, not all zeros.
  EXPECT_EQ(VectorText::QuaternionParse("(0.0, 0.7, 0.0)"), glm::quat(1, 0, 0, 0));
}

TEST(BoardRecordsTest, CubeBoardJsonIsExactAndRoundTrips) {
  CubeDatas board;
  board.Add({1.26f, 0.5f, -3.0f}, glm::quat(1, 0, 0, 0), 2, false);
  board.Add({0.0f, 0.46f, -6.0f}, glm::quat(1, 0, 0, 0), -5, true);
  const std::string json = board.ToJson();
  EXPECT_EQ(json,
            R"j({"Datas":[{"Position":"(1.3, 0.5, -3.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":2,"IsCur":0},)j"
            R"j({"Position":"(0.0, 0.5, -6.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":-5,"IsCur":1}]})j");
  const auto back = CubeDatas::FromJson(json);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Datas.size(), 2u);
  EXPECT_EQ(back->Datas[1].Number, -5);
  EXPECT_EQ(back->Datas[1].IsCur, 1);
  EXPECT_EQ(VectorText::Ve3Parse(back->Datas[0].Position).x, 1.3f);

  // An empty list is a valid board; text that is no JSON, or Datas that is no array, gives no
  // value at all.
  EXPECT_TRUE(CubeDatas::FromJson(R"j({"Datas":[]})j")->Datas.empty());
  EXPECT_FALSE(CubeDatas::FromJson("not json").has_value());
  EXPECT_FALSE(CubeDatas::FromJson(R"j({"Datas":5})j").has_value());
}

TEST(BoardRecordsTest, FragmentListJsonIsExact) {
  SkinFragmentDatas list;
  list.Add({-1.0f, 0.3f, -2.0f}, true, 0);
  list.Add({0.5f, 0.3f, 4.0f}, false, -1);
  EXPECT_EQ(list.ToJson(), R"j({"Datas":[{"Position":"(-1.0, 0.3, -2.0)","isFirst":1,"Index":0},)j"
                           R"j({"Position":"(0.5, 0.3, 4.0)","isFirst":0,"Index":-1}]})j");
  const auto back = SkinFragmentDatas::FromJson(list.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Datas[1].Index, -1);
}

// A record read back from an old or edited store may hold any text; written out again it stays
// valid JSON and reads back as it was.
TEST(BoardRecordsTest, TextsWithQuotesBackslashesAndControlCharactersRoundTrip) {
  // The text with a nul passes its length of 8, since the plain constructor would stop at the nul
  // after three characters.
  const std::string texts[] = {
      "(1.0, \"0.5\", 2.0)", "C:\\lane\\", "line\nbreak\ttab\r", std::string("nul\0byte", 8), "\x01\x1f\x7f",
      "\\\"", "caf\xc3\xa9",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    CubeDatas board;
    // The added "r" makes the two texts differ, so swapped fields would show.
    board.Datas.push_back({text, text + "r", 3, 0});
    const std::string json = board.ToJson();
    EXPECT_TRUE(nlohmann::json::accept(json)) << json;
    const auto back = CubeDatas::FromJson(json);
    ASSERT_TRUE(back.has_value()) << json;
    ASSERT_EQ(back->Datas.size(), 1u);
    EXPECT_EQ(back->Datas[0].Position, text);
    EXPECT_EQ(back->Datas[0].Rotation, text + "r");
    EXPECT_EQ(back->ToJson(), json) << "written again the same";
  }
}
