#pragma once
// The attributes of one element of a layout file, read by the element's parser. Every getter
// returns false when the attribute is absent; a present attribute with a bad value records an
// error naming the file, the line, the attribute and the reason (the first error is kept).
// Attributes nobody read are reported as unknown.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine::ui {

class LayoutAttributes {
 public:
  struct Attribute {
    std::string name;
    std::string value;
    bool used = false;
  };

  LayoutAttributes(std::string element, std::string file, int line, std::vector<Attribute> attributes);

  const std::string& GetElement() const { return m_element; }
  int GetLine() const { return m_line; }
  // "file:line"
  std::string Where() const;
  bool Has(std::string_view name) const;

  bool GetString(std::string_view name, std::string& out);
  bool GetFloat(std::string_view name, float& out);
  bool GetInt(std::string_view name, int& out);
  bool GetBool(std::string_view name, bool& out);
  // "x,y"; one number sets both.
  bool GetVec2(std::string_view name, glm::vec2& out);
  // "x,y,z"; "x,y" keeps z; one number sets all three.
  bool GetVec3(std::string_view name, glm::vec3& out);
  // "#RRGGBB" or "#RRGGBBAA".
  bool GetColor(std::string_view name, Color& out);
  template <class E>
  bool GetEnum(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string text;
    if (!GetString(name, text)) return false;
    for (const auto& [n, v] : names)
      if (n == text) {
        out = v;
        return true;
      }
    std::string expected;
    for (const auto& [n, v] : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
    Fail(name, "\"" + text + "\" is not one of " + expected);
    return false;
  }

  void Fail(std::string_view name, const std::string& reason);
  // An error about the element itself.
  void FailElement(const std::string& reason);
  bool HasError() const { return !m_error.empty(); }
  const std::string& GetError() const { return m_error; }
  // Records "unknown attribute" for the first attribute that no getter read.
  void CheckAllUsed();

  // Number parsing shared with the loader: the whole text must be a finite number.
  static bool ParseFloat(std::string_view text, float& out);
  static bool ParseFloats(std::string_view text, float* out, int maxCount, int& count);

 private:
  Attribute* FindAttribute(std::string_view name);

  std::string m_element;
  std::string m_file;
  int m_line;
  std::vector<Attribute> m_attributes;
  std::string m_error;
};

}  // namespace engine::ui
