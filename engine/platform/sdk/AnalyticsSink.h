#pragma once
// The app-analytics stand-in: every event the game sends is appended as one JSON line
// {"time","name","value","backends"} to DIR/analytics.jsonl, flushed per line so a killed process
// loses nothing, and kept in memory until the automation driver drains it.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::sdk {

struct AnalyticsEvent {
  std::string time;        // wall-clock text "MM/DD/YYYY HH:MM:SS"
  std::string name;
  nlohmann::json value;    // null, a string, or an object of string parameters
  std::vector<std::string> backends;
};

class AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Events kept for Drain at most; the oldest go first (the file keeps them all).
  static constexpr size_t kMaxPending = 10000;

  AnalyticsSink() = default;
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  static AnalyticsSink& Default();

  // Appends to dataDir/analytics.jsonl (creating the folder). False, logged, when it cannot be
  // opened; events are then still kept for Drain.
  bool Open(const std::filesystem::path& dataDir);
  void Close();
  bool IsOpen() const { return m_file != nullptr; }
  const std::filesystem::path& GetPath() const { return m_path; }

  // The "time" of each event. Default: the current scene's wall clock, else the system clock.
  void SetTimeSource(std::function<std::string()> source) { m_timeSource = std::move(source); }

  void Record(std::string name, nlohmann::json value, std::vector<std::string> backends);
  // Events recorded since the last call, oldest first.
  std::vector<AnalyticsEvent> Drain();
  size_t GetPendingCount() const { return m_pending.size(); }
  size_t GetRecordedCount() const { return m_recorded; }

 private:
  std::string Now() const;

  std::FILE* m_file = nullptr;
  std::filesystem::path m_path;
  std::function<std::string()> m_timeSource;
  std::deque<AnalyticsEvent> m_pending;
  size_t m_recorded = 0;
};

}  // namespace engine::sdk
