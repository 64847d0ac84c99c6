#pragma once
// The saved board: one record per cube in play, stored whole as JSON under "CubeDatas".
// Form: {"Datas":[{"Position":"(x, y, z)","Rotation":"(x, y, z, w)","Number":n,"IsCur":0|1},...]}
// with the members in that order and no spaces between tokens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct CubeData {
  std::string Position;
  std::string Rotation;
  int Number = 0;
  int IsCur = 0;
};

class CubeDatas {
 public:
  std::vector<CubeData> Datas;

  // Appends one cube; position and rotation are rounded into their text form here.
  void Add(const glm::vec3& position, const glm::quat& rotation, int number, bool isCur);
  std::string ToJson() const;
  // nullopt for text that is not a board record (no "Datas" array); records with missing
  // members keep defaults.
  static std::optional<CubeDatas> FromJson(std::string_view json);
};
