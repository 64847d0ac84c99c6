#pragma once
// The text form of positions and rotations in the saved board: "(x, y, z)" and "(x, y, z, w)",
// each component rounded to one decimal place, invariant culture.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace VectorText {

std::string FormatVector3(const glm::vec3& v);
// Components in x, y, z, w order.
std::string FormatQuaternion(const glm::quat& q);

// Strips the first and last character, splits at ','. Fewer than three parts, or a part that is
// not a number, gives the zero vector.
glm::vec3 Ve3Parse(std::string_view text);
// As Ve3Parse with four parts (x, y, z, w), not normalised; otherwise the identity rotation.
glm::quat QuaternionParse(std::string_view text);

}  // namespace VectorText
