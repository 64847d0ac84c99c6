#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/platform/WebRequest.h"

using namespace engine;

namespace {

struct HttpRequest {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

// A plain HTTP/1.1 server on 127.0.0.1 with one connection per request, answering through a
// handler that returns the whole raw response.
class LoopbackServer {
 public:
  using Handler = std::function<std::string(const HttpRequest&)>;

  explicit LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    listen(m_listen, 16);
    m_accept = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackServer() {
    m_stop = true;
    shutdown(m_listen, SHUT_RDWR);
    close(m_listen);
    m_accept.join();
    for (std::thread& t : m_workers) t.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int Served() const { return m_served.load(); }
  HttpRequest Last() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last;
  }

  static std::string Response(int status, const std::string& body, const std::string& extraHeaders = "",
                              bool withLength = true) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + extraHeaders;
    if (withLength) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return out + "\r\n" + body;
  }

 private:
  void AcceptLoop() {
    while (!m_stop) {
      const int fd = accept(m_listen, nullptr, nullptr);
      if (fd < 0) return;
      m_workers.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string data;
    char buffer[8192];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        close(fd);
        return;
      }
      data.append(buffer, static_cast<size_t>(n));
    }
    HttpRequest request;
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
      const size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
      }
      lineEnd = next;
    }
    request.body = data.substr(headerEnd + 4);
    const size_t length = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    while (request.body.size() < length) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_last = request;
    }
    const std::string response = m_handler(request);
    ++m_served;
    for (size_t sent = 0; sent < response.size();) {
      const ssize_t n = send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fd);
  }

  Handler m_handler;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_served{0};
  std::thread m_accept;
  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  HttpRequest m_last;
};

std::string Routes(const HttpRequest& r) {
  const std::string path = r.target.substr(0, r.target.find('?'));
  if (path == "/echo") return LoopbackServer::Response(200, r.method + " " + r.target + "\n" + r.body);
  if (path == "/slow") {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return LoopbackServer::Response(200, "late");
  }
  if (path == "/big") return LoopbackServer::Response(200, std::string(WebRequests::kMaxBodyBytes + 1, 'b'));
  if (path == "/big-unsized") {
    return LoopbackServer::Response(200, std::string(WebRequests::kMaxBodyBytes + 1, 'b'), "", false);
  }
  if (path == "/exact") return LoopbackServer::Response(200, std::string(WebRequests::kMaxBodyBytes, 'e'), "", false);
  if (path == "/status500") return LoopbackServer::Response(500, "server broke");
  if (path.starts_with("/hops/")) {
    const int left = std::stoi(path.substr(6));
    if (left == 0) return LoopbackServer::Response(200, "arrived");
    return LoopbackServer::Response(302, "", "Location: /hops/" + std::to_string(left - 1) + "\r\n");
  }
  if (path == "/to-file") return LoopbackServer::Response(302, "", "Location: file:///etc/hostname\r\n");
  return LoopbackServer::Response(404, "no route");
}

// Pumps on this thread until `done` holds (or a generous safety limit passes).
void PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    WebRequests::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

TEST(WebRequestTest, FormsAreUrlEncodedAndCompletionsRunOnThePumpingThread) {
  LoopbackServer server(Routes);
  WebRequests::DrainLog();
  const WebForm form = {{"secret_key", "k&y=1"}, {"event_key", "app_ad_enable_1.0.3"},
                        {"name", "a b+c"},      {"city", "São Paulo/中"},
                        {"empty", ""}};
  bool called = false;
  WebResponse got;
  std::thread::id ranOn;
  WebRequests::PostForm(server.Url("/echo?x=1"), form, [&](const WebResponse& r) {
    called = true;
    got = r;
    ranOn = std::this_thread::get_id();
  });
  // The answer arrives on the worker, but nothing runs until the frame loop pumps.
  for (int i = 0; i < 2000 && server.Served() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
  EXPECT_EQ(WebRequests::InFlight(), 1u);
  PumpUntil([&] { return called; });
  ASSERT_TRUE(called);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(WebRequests::InFlight(), 0u);
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.status, 200);
  const std::string encoded =
      "secret_key=k%26y%3D1&event_key=app_ad_enable_1.0.3&name=a%20b%2Bc&city=S%C3%A3o%20Paulo%2F%E4%B8%AD&empty=";
  EXPECT_EQ(got.body, "POST /echo?x=1\n" + encoded);
  EXPECT_EQ(server.Last().headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(WebRequests::EncodeForm(form), encoded);
}

TEST(WebRequestTest, FailuresAreReportedNotHidden) {
  LoopbackServer server(Routes);
  struct Case {
    const char* path;
    const char* error;  // part of the error text
  };
  const Case cases[] = {
      {"/big", "larger than 1 MiB"},
      {"/big-unsized", "larger than 1 MiB"},
      {"/status500", "HTTP status 500"},
      {"/hops/4", "edirect"},
      {"/to-file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const WebResponse r = WebRequests::GetBlocking(server.Url(c.path));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  EXPECT_EQ(WebRequests::GetBlocking(server.Url("/status500")).body, "server broke");

  const WebResponse exact = WebRequests::GetBlocking(server.Url("/exact"));
  EXPECT_TRUE(exact.ok) << exact.error;
  EXPECT_EQ(exact.body.size(), WebRequests::kMaxBodyBytes);
  const WebResponse hops = WebRequests::GetBlocking(server.Url("/hops/3"));
  EXPECT_TRUE(hops.ok) << hops.error;
  EXPECT_EQ(hops.body, "arrived");

  // Nobody listens on a port we just gave back.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  close(probe);
  bool called = false;
  WebResponse refused;
  WebRequests::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", [&](const WebResponse& r) {
    called = true;
    refused = r;
  });
  PumpUntil([&] { return called; });
  ASSERT_TRUE(called);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());
}

TEST(WebRequestTest, ARequestGivesUpAtItsTimeOut) {
  LoopbackServer server(Routes);
  WebRequestOptions options;
  options.timeoutMs = 200;
  const WebResponse blocking = WebRequests::GetBlocking(server.Url("/slow"), options);
  EXPECT_FALSE(blocking.ok);
  EXPECT_NE(blocking.error.find("timed out"), std::string::npos) << blocking.error;

  bool called = false;
  WebResponse async;
  WebRequests::PostForm(server.Url("/slow"), {{"a", "1"}}, [&](const WebResponse& r) {
    called = true;
    async = r;
  }, options);
  PumpUntil([&] { return called; });
  ASSERT_TRUE(called);
  EXPECT_FALSE(async.ok);
  EXPECT_NE(async.error.find("timed out"), std::string::npos) << async.error;
}

TEST(WebRequestTest, TheRequestLogMasksSecrets) {
  LoopbackServer server(Routes);
  WebRequests::DrainLog();
  WebRequestOptions options;
  options.secretFields = {"appsflyer_id"};
  WebRequests::PostFormBlocking(server.Url("/echo?access_token=t0k&page=2&Api%5FKey=k2#top"),
                                {{"secret_key", "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e"},
                                 {"appsflyer_id", "install-1"},
                                 {"user_password", "pw"},
                                 {"bundle_id", "com.example"},
                                 {"event_key", "app_ad_enable_1.0.3"}},
                                options);
  bool called = false;
  WebRequests::Get(server.Url("/echo?session=abc&token=zz"), [&](const WebResponse&) { called = true; });
  PumpUntil([&] { return called; });
  WebRequests::GetBlocking("http://user:hunter2@127.0.0.1:1/x?a=1");

  const std::vector<WebRequestLogEntry> log = WebRequests::DrainLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].url, server.Url("/echo?access_token=***&page=2&Api%5FKey=***#top"));
  const WebForm expected = {{"secret_key", "***"}, {"appsflyer_id", "***"}, {"user_password", "***"},
                            {"bundle_id", "com.example"}, {"event_key", "app_ad_enable_1.0.3"}};
  EXPECT_EQ(log[0].form, expected);
  EXPECT_EQ(log[1].method, "GET");
  EXPECT_EQ(log[1].url, server.Url("/echo?session=abc&token=***"));
  EXPECT_TRUE(log[1].form.empty());
  EXPECT_EQ(log[2].url, "http://user:***@127.0.0.1:1/x?a=1");
  EXPECT_TRUE(WebRequests::DrainLog().empty());
  // The server still got the real values.
  EXPECT_NE(server.Last().target.find("token=zz"), std::string::npos);
}

// A server that answers with redirects, and a second one (another port) that a redirect points
// to: a GET follows a redirect only to the same scheme, host and port; a form post follows none;
// nothing ever reaches the second server, and each refusal is a failure with its reason.
TEST(WebRequestTest, RedirectsToAnotherServerAndRedirectsOfAPostAreNotFollowed) {
  httplib::Server other;
  std::atomic<int> otherHits{0};
  other.set_logger([&](const httplib::Request&, const httplib::Response&) { ++otherHits; });
  other.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("stolen", "text/plain"); });
  other.Post(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("stolen", "text/plain"); });
  other.set_keep_alive_max_count(1);  // no idle connection to wait for when the test stops it
  const int otherPort = other.bind_to_any_port("127.0.0.1");
  std::thread otherThread([&] { other.listen_after_bind(); });

  httplib::Server server;
  std::atomic<int> landed{0};
  server.set_keep_alive_max_count(1);
  const int port = server.bind_to_any_port("127.0.0.1");
  const std::string self = "http://127.0.0.1:" + std::to_string(port);
  const std::string elsewhere = "http://127.0.0.1:" + std::to_string(otherPort);
  auto redirect = [](int status, std::string to) {
    return [status, to](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Location", to);
    };
  };
  server.Get("/landed", [&](const httplib::Request&, httplib::Response& res) {
    ++landed;
    res.set_content("landed", "text/plain");
  });
  server.Post("/landed", [&](const httplib::Request&, httplib::Response& res) {
    ++landed;
    res.set_content("landed", "text/plain");
  });
  server.Get("/same", redirect(307, "/landed"));
  server.Get("/same-absolute", redirect(308, self + "/landed"));
  server.Get("/other-port", redirect(307, elsewhere + "/steal?access_key=secret1"));
  server.Get("/other-host", redirect(308, "http://localhost:" + std::to_string(port) + "/landed"));
  server.Get("/other-scheme", redirect(307, "https://127.0.0.1:" + std::to_string(port) + "/landed"));
  server.Post("/post-same", redirect(307, "/landed"));
  server.Post("/post-other", redirect(308, elsewhere + "/steal"));
  std::thread serverThread([&] { server.listen_after_bind(); });

  const WebResponse same = WebRequests::GetBlocking(self + "/same");
  EXPECT_TRUE(same.ok) << same.error;
  EXPECT_EQ(same.body, "landed");
  const WebResponse sameAbsolute = WebRequests::GetBlocking(self + "/same-absolute");
  EXPECT_TRUE(sameAbsolute.ok) << sameAbsolute.error;
  EXPECT_EQ(landed.load(), 2);

  struct Case {
    const char* path;
    bool post;
    bool async;
    long status;
    const char* error;
  };
  const Case cases[] = {
      {"/other-port", false, false, 307, "a redirect to another server is not followed (HTTP 307 to "},
      {"/other-port", false, true, 307, "a redirect to another server is not followed"},
      {"/other-host", false, false, 308, "a redirect to another server is not followed"},
      {"/other-scheme", false, false, 307, "a redirect to another server is not followed"},
      {"/post-same", true, false, 307, "a form post follows no redirect (HTTP 307 to "},
      {"/post-same", true, true, 307, "a form post follows no redirect"},
      {"/post-other", true, false, 308, "a form post follows no redirect"},
      {"/post-other", true, true, 308, "a form post follows no redirect"},
  };
  const WebForm form = {{"access_key", "secret2"}, {"country", "ID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.post ? " POST" : " GET") + (c.async ? " async" : ""));
    WebResponse r;
    if (c.async) {
      bool called = false;
      auto done = [&](const WebResponse& response) {
        called = true;
        r = response;
      };
      if (c.post) {
        WebRequests::PostForm(self + c.path, form, done);
      } else {
        WebRequests::Get(self + c.path, done);
      }
      PumpUntil([&] { return called; });
      ASSERT_TRUE(called);
    } else {
      r = c.post ? WebRequests::PostFormBlocking(self + c.path, form) : WebRequests::GetBlocking(self + c.path);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("secret"), std::string::npos) << r.error;  // the address in the reason is masked
  }
  EXPECT_EQ(otherHits.load(), 0);
  EXPECT_EQ(landed.load(), 2);

  server.stop();
  other.stop();
  serverThread.join();
  otherThread.join();
  WebRequests::DrainLog();
}
