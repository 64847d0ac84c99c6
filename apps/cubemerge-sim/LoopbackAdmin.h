#pragma once
// The reference admin server on loopback, one per worker so that it serves one game at a time:
// it answers at once and always the same, so the players see every cash feature and spend no
// network time, and it counts the answers it has sent so that the session can hold the game's
// frames until every request the game made has its answer (the frame an answer lands on then
// never depends on the machine's speed).
#include <atomic>
#include <string>
#include <thread>

#include "apps/cubemerge-admin/AdminServer.h"

class LoopbackAdmin {
 public:
  LoopbackAdmin();
  ~LoopbackAdmin();
  LoopbackAdmin(const LoopbackAdmin&) = delete;
  LoopbackAdmin& operator=(const LoopbackAdmin&) = delete;

  bool Ok() const { return m_port > 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  // Answers written so far.
  int Answered() const { return m_answered.load(); }

 private:
  cubemerge_admin::AdminServer m_admin;
  httplib::Server m_server;
  int m_port = -1;
  std::atomic<int> m_answered{0};
  std::thread m_thread;
};
