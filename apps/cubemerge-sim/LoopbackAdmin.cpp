#include "LoopbackAdmin.h"

#include <chrono>

LoopbackAdmin::LoopbackAdmin() : m_admin(cubemerge_admin::DemoData(), cubemerge_admin::kDefaultAccessKey) {
  m_admin.Register(m_server);
  // The logger runs once the answer is written: that is when it counts.
  m_server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++m_answered; });
  m_port = m_server.bind_to_any_port("127.0.0.1");
  if (m_port > 0) {
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackAdmin::~LoopbackAdmin() {
  m_server.stop();
  if (m_thread.joinable()) m_thread.join();
}
