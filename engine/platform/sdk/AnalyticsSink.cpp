/*
 * Stamps each event with a time, appends it to the open log as one line of JSON, then queues it in
 * memory until Drain takes it. The file and the queue are independent: Record works with no file
 * open, and draining leaves the file alone. Open can be repeated, because it closes the previous
 * file first.
 */
#include "engine/platform/sdk/AnalyticsSink.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine::sdk {
namespace {
constexpr const char* kTag = "ANALYTICS";
}

AnalyticsSink::~AnalyticsSink() { Close(); }

AnalyticsSink& AnalyticsSink::Default() {
  static AnalyticsSink sink;
  return sink;
}

bool AnalyticsSink::Open(const std::filesystem::path& dataDir) {
  Close();
  std::error_code ec;
  // A failure here is not checked, because a missing folder makes the fopen below fail, and that
  // is logged.
  std::filesystem::create_directories(dataDir, ec);
  m_path = dataDir / kFileName;
  // Append mode keeps the lines of earlier runs.
  m_file = std::fopen(m_path.c_str(), "ab");
  if (!m_file) {
    CM_LOG_ERROR(kTag, "cannot open %s: %s; events are not written", m_path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

void AnalyticsSink::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

std::string AnalyticsSink::Now() const {
  if (m_timeSource) return m_timeSource();
  if (Scene* scene = Scene::Current()) return scene->GetClock().Now().ToString();
  return SystemWallClock().Now().ToString();
}

void AnalyticsSink::Record(std::string name, nlohmann::json value, std::vector<std::string> backends) {
  AnalyticsEvent event{Now(), std::move(name), std::move(value), std::move(backends)};
  ++m_recorded;
  if (m_file) {
    nlohmann::json line = {{"time", event.time}, {"name", event.name}, {"value", event.value},
                           {"backends", event.backends}};
    // Replacement keeps a line with bad UTF-8 from throwing; event names are ASCII anyway.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() || std::fflush(m_file) != 0)
      CM_LOG_ERROR(kTag, "write to %s failed: %s", m_path.c_str(), std::strerror(errno));
  }
  // The move must come after the line is built, which still reads the event. The 10001st pending
  // event pushes out the oldest.
  m_pending.push_back(std::move(event));
  if (m_pending.size() > kMaxPending) m_pending.pop_front();
}

std::vector<AnalyticsEvent> AnalyticsSink::Drain() {
  std::vector<AnalyticsEvent> out(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(m_pending.end()));
  m_pending.clear();
  return out;
}

}  // namespace engine::sdk
