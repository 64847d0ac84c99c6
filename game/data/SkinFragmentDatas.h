#pragma once
// The saved skin fragments, stored whole as JSON under "SkinFragmentDatas".
// Form: {"Datas":[{"Position":"(x, y, z)","isFirst":0|1,"Index":-1|0|1|2},...]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct SkinFragmentData {
  std::string Position;
  int isFirst = 0;
  int Index = -1;
};

class SkinFragmentDatas {
 public:
  std::vector<SkinFragmentData> Datas;

  void Add(const glm::vec3& position, bool isFirst, int index);
  std::string ToJson() const;
  static std::optional<SkinFragmentDatas> FromJson(std::string_view json);
};
