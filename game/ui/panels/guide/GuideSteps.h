#pragma once
// The tutorial's step table. Each window that hosts tutorial steps (the main screen, cash-out, and
// every feature added later) registers its steps here once at start-up; the host's check
// (UIMainPanel::CheckGuide for the main screen) then runs them in order:
//
//   GuideSteps::Register({
//       .host = "UIMainPanel",                 // whose check runs it
//       .name = "Guide_ForceScartch",          // shown as the driver state's guide.step
//       .order = 20,                           // place in the host's check (lower first)
//       .windowClass = "UIScratchCardPanel",   // the window it leads to
//       .due = [] { return flags say it has not run yet; },
//       .run = [] { build a GuideStruct; return GuideSteps::Show(name, guide) != nullptr; },
//   });
//
// Rules every step gets from the table, so no step can forget them:
// - A step runs only while no other window is open: exactly the main screen and the flying-icon
//   layer, plus the host window itself when the host is not the main screen.
// - A step whose window does not exist in this build (its class is not in WindowRegistry) is
//   skipped without being marked done, so it runs once that window arrives.
// - Only the first due step of a check shows; the guide window it opens counts as a window, so
//   the later steps wait for the next check.
// A step records that it has run in GuideData itself (in its action, as its design says).
//
// Steps another window asks for (UIMainPanel::Guide_ReddemGameCoin, Guide_Play) are Request()ed:
// they run at the first frame where the windows test holds, once the asking window has closed.
#include <functional>
#include <string>
#include <vector>

#include "game/data/GuideStruct.h"

class UIGuidePanel;

struct GuideStep {
  std::string host;
  std::string name;
  int order = 0;
  std::string windowClass;      // "" when the step leads to no window
  std::function<bool()> due;    // unset: always due
  std::function<bool()> run;    // shows the step; true when it did
  bool inCheck = true;          // false: runs only when requested
};

class GuideSteps {
 public:
  // Adds a step, or replaces the host's step of that name.
  static void Register(GuideStep step);
  static void Unregister(const std::string& host, const std::string& name);
  // The host's steps in check order.
  static std::vector<const GuideStep*> StepsOf(const std::string& host);
  static const GuideStep* Find(const std::string& host, const std::string& name);

  // True when nothing but the main screen, the flying-icon layer and (for another host) the host
  // window is open.
  static bool WindowsAllowStep(const std::string& host);
  // Whether the step's window exists in this build.
  static bool WindowExists(const GuideStep& step);

  // Runs the host's check: the first due step (in order) that passes the rules shows. Returns
  // the step's name, or "" when none showed.
  static std::string RunCheck(const std::string& host);
  // Runs one step now if the rules let it; true when it showed.
  static bool RunStep(const std::string& host, const std::string& name);

  // Asks for a step to run as soon as the windows allow (see above).
  static void Request(const std::string& host, const std::string& name);
  // Runs the requested steps whose time has come; the host calls it every frame.
  static void RunRequested(const std::string& host);
  static std::vector<std::string> Requested(const std::string& host);

  // Opens the guide window for a step and names it (the driver's state reads the name).
  static UIGuidePanel* Show(const std::string& stepName, const GuideStruct& guide);

  // Forgets every step and request (tests).
  static void ResetAll();
};
