#pragma once
// Window classes by name, for the automation driver's `open` command: each window class
// registers an opener that runs its own OpenPanel with arguments taken from a JSON array.
//   WindowRegistry::Register("UISettingPanel", [](const nlohmann::json&) -> UIBase* {
//     return UISettingPanel::OpenPanel();
//   });
#include <functional>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class UIBase;

class WindowRegistry {
 public:
  // Returns the window opened, or nullptr when it could not open. `args` is a JSON array.
  using Opener = std::function<UIBase*(const nlohmann::json& args)>;

  // Adds or replaces the opener of a class.
  static void Register(std::string className, Opener opener);
  static bool Has(std::string_view className);
  // Runs the class's opener; nullptr with the reason in *error ("unknown window", "bad arguments:
  // ...", "did not open") when there is none, the arguments do not fit or the window did not open.
  static UIBase* Open(std::string_view className, const nlohmann::json& args, std::string* error = nullptr);
  static std::vector<std::string> Names();

  // A present argument of the wrong type; Open answers "bad arguments: argument I must be ...".
  struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Argument helpers for openers: the i-th argument, or `def` when absent (or null). A present
  // argument of the wrong type throws BadArgument naming it and the type expected.
  static std::string ArgString(const nlohmann::json& args, size_t i, const std::string& def = "");
  // A whole number from min to max (by default the range of an int, which the openers take).
  static int64_t ArgInt(const nlohmann::json& args, size_t i, int64_t def = 0, int64_t min = INT32_MIN,
                        int64_t max = INT32_MAX);
  static double ArgNumber(const nlohmann::json& args, size_t i, double def = 0.0);
  static bool ArgBool(const nlohmann::json& args, size_t i, bool def = false);

 private:
  static std::map<std::string, Opener, std::less<>>& Table();
};
