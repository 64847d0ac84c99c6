// cubemerge-admin: the reference admin and analytics server on loopback (or --host).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

#include "AdminServer.h"

namespace {

// The usage text; to stdout for --help (exit 0), to stderr after a bad argument (exit 2).
int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "cubemerge-admin: %s\n", problem);
  std::fprintf(problem ? stderr : stdout,
               "usage: cubemerge-admin [--port N] [--host H] [--data FILE] [--key-file FILE | --key KEY]\n"
               "  --port N      port to listen on; 0 picks a free one and prints it first on stdout (default 8080)\n"
               "  --host H      address to bind (default 127.0.0.1)\n"
               "  --data FILE   answers, as JSON (default: the built-in demo data)\n"
               "  --key-file F  file holding the access key (first line)\n"
               "  --key KEY     the access key (visible to other users; prefer --key-file)\n"
               "exit codes:\n"
               "  0  stopped normally (--help)\n"
               "  1  the address or port cannot be bound (in use)\n"
               "  2  bad arguments\n"
               "  3  unusable data or key file\n");
  // The result is 2 even for the help text, so bad-argument paths can return this call directly,
  // while the --help branch ignores it and returns 0 itself.
  return 2;
}

bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  // strtol stops at the first character it can't use, so "80x" leaves `end` on the x and is
  // refused, and an empty text is caught by its own test. A number too big for long comes back as
  // LONG_MAX or LONG_MIN and fails the range test. `port` keeps its old value on failure.
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 0 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  std::string host = "127.0.0.1";
  std::string dataFile, keyFile, key;
  bool keyGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* flag) -> const char* {
      // Null means the flag was the last argument. Otherwise `i` moves on, so the loop doesn't
      // read the value as a flag; whatever follows is taken, even text that starts with dashes.
      if (i + 1 >= argc) return nullptr;
      (void)flag;
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      Usage(nullptr);
      return 0;
    } else if (arg == "--port") {
      const char* v = value("--port");
      if (!v || !ParsePort(v, port)) return Usage("--port needs a number from 0 to 65535");
    } else if (arg == "--host") {
      const char* v = value("--host");
      if (!v || !*v) return Usage("--host needs an address");
      host = v;
    } else if (arg == "--data") {
      const char* v = value("--data");
      if (!v) return Usage("--data needs a file");
      dataFile = v;
    } else if (arg == "--key-file") {
      const char* v = value("--key-file");
      if (!v) return Usage("--key-file needs a file");
      keyFile = v;
    } else if (arg == "--key") {
      const char* v = value("--key");
      if (!v || !*v) return Usage("--key needs a value");
      key = v;
      keyGiven = true;
    } else {
      return Usage(("unknown flag " + arg).c_str());
    }
  }
  // Tested after the loop so that the order of the two flags doesn't matter.
  if (keyGiven && !keyFile.empty()) return Usage("give --key or --key-file, not both");

  nlohmann::json data = cubemerge_admin::DemoData();
  if (!dataFile.empty()) {
    std::string error;
    auto loaded = cubemerge_admin::AdminServer::LoadDataFile(dataFile, error);
    if (!loaded) {
      std::fprintf(stderr, "cubemerge-admin: %s\n", error.c_str());
      return 3;
    }
    // The file replaces the demo data whole, with no merging: without a "country" entry, for
    // example, that path answers 404.
    data = *loaded;
  }
  if (!keyFile.empty()) {
    auto loaded = cubemerge_admin::AdminServer::LoadKeyFile(keyFile);
    if (!loaded) {
      std::fprintf(stderr, "cubemerge-admin: %s: no access key in the file\n", keyFile.c_str());
      return 3;
    }
    key = *loaded;
  } else if (!keyGiven) {
    key = cubemerge_admin::kDefaultAccessKey;
  }

  // Signals are taken by one thread with sigwait, so stopping the server never runs in a handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads inherit the mask, so this has to come before the server or the waiter starts one. A
  // thread with these signals unblocked could take one with its default action, ending the process
  // without server.stop().
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The handlers set by Register keep a pointer to this object, so it is declared before the
  // server and destroyed after it.
  cubemerge_admin::AdminServer admin(std::move(data), key);
  httplib::Server server;
  // The library's default also sets SO_REUSEPORT, which lets a second server share a port that is
  // in use and take half of the game's requests; only SO_REUSEADDR (a quick restart) is wanted.
  server.set_socket_options([](socket_t sock) {
    // Runs on the socket while it is being bound, so it must be installed before either bind call
    // below.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  admin.Register(server);

  if (port == 0) {
    port = server.bind_to_any_port(host.c_str());
    if (port < 0) {
      std::fprintf(stderr, "cubemerge-admin: cannot bind %s\n", host.c_str());
      return 1;
    }
    std::printf("%d\n", port);
    // Piped stdout is buffered and listening blocks, so without the flush a parent process would
    // wait for the port number.
    std::fflush(stdout);
  } else if (!server.bind_to_port(host.c_str(), port)) {
    std::fprintf(stderr, "cubemerge-admin: cannot bind %s:%d\n", host.c_str(), port);
    return 1;
  }
  std::fprintf(stderr, "[ADMIN] info: listening on http://%s:%d\n", host.c_str(), port);

  std::thread waiter([&] {
    int sig = 0;
    sigwait(&signals, &sig);
    std::fprintf(stderr, "[ADMIN] info: signal %d, stopping\n", sig);
    server.stop();
  });
  // Detached because a join would hang if listening ended without a signal.
  waiter.detach();
  // Blocks until the waiter calls stop() or listening fails.
  const bool ok = server.listen_after_bind();
  return ok ? 0 : 1;
}
