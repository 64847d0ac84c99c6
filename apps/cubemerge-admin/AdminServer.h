#pragma once
// The reference admin and analytics server, as a class the program and the tests share. It
// answers from a JSON data file:
//
//   "country"  the answer of GET /server/country: {"info","status","data":{"country","is_block"}}
//   "app_conf" values by event_key for POST /server/app_conf, answered {"msg","status","data"}
//   "login"    the answer of POST /analytics/login (the analytics login form)
//   "faults"   per path, a test fault: {"mode":"garbage"|"oversized"|"delay"|"status",
//              "seconds":S (delay), "status":N (status), "bytes":N (oversized)}
//
// app_conf checks the form's secret_key against the access key. Every request is logged to
// stderr with its fields, the secret masked.
// The Debian cpp-httplib library is built with TLS support, which changes the layout of its
// request type; the header must see the same setting as the library.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace cubemerge_admin {

// The shipped default of the game's admin_access_key setting; deployments pass their own with
// --key-file.
inline constexpr const char* kDefaultAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";
inline constexpr const char* kLoginPath = "/analytics/login";
inline constexpr size_t kDefaultOversizedBytes = 2 * 1024 * 1024;
inline constexpr size_t kMaxRequestBytes = 64 * 1024;

// Everything visible: not restricted, ads on, a normal pacing configuration.
inline nlohmann::json DemoData() {
  return nlohmann::json::parse(R"({
  "country": {"info": "success", "status": 1, "data": {"country": "US", "is_block": 0}},
  "app_conf": {
    "app_ad_enable_1.0.3": "1",
    "app_ad_enable_INTER_1.0.3": "30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9|1"
  },
  "login": {"status": 1, "msg": "success"},
  "faults": {}
})");
}

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

class AdminServer {
 public:
  AdminServer(nlohmann::json data, std::string accessKey) : m_data(std::move(data)), m_key(std::move(accessKey)) {}

  // Reads a data file; nullopt with `error` set when it cannot be read or is not a JSON object.
  static std::optional<nlohmann::json> LoadDataFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = path + ": cannot open";
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = path + ": not a JSON object";
      return std::nullopt;
    }
    return j;
  }

  // Reads the access key from a file (first line, blanks trimmed); nullopt when unreadable or empty.
  static std::optional<std::string> LoadKeyFile(const std::string& path) {
    std::ifstream in(path);
    std::string key;
    if (!in || !std::getline(in, key)) return std::nullopt;
    const char* blanks = " \t\r\n";
    key.erase(0, key.find_first_not_of(blanks));
    key.erase(key.find_last_not_of(blanks) + 1);
    if (key.empty()) return std::nullopt;
    return key;
  }

  void Register(httplib::Server& server) {
    server.set_payload_max_length(kMaxRequestBytes);
    auto country = [this](const httplib::Request& req, httplib::Response& res) {
      Reply(req.path, Country(), res);
    };
    server.Get("/server/country", country);
    server.Post("/server/country", country);
    server.Post("/server/app_conf", [this](const httplib::Request& req, httplib::Response& res) {
      Reply(req.path, AppConf(Fields(req)), res);
    });
    server.Post(kLoginPath, [this](const httplib::Request& req, httplib::Response& res) {
      Reply(req.path, Login(Fields(req)), res);
    });
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
  }

  Answer Country() const {
    auto it = m_data.find("country");
    if (it == m_data.end()) return Json(404, {{"info", "no country data"}, {"status", 0}});
    return Json(200, *it);
  }

  Answer AppConf(const httplib::Params& form) const {
    const std::string secret = Field(form, "secret_key");
    if (!SameKey(secret, m_key)) return Json(403, {{"msg", "bad secret_key"}, {"status", 0}, {"data", ""}});
    const std::string key = Field(form, "event_key");
    if (key.empty()) return Json(400, {{"msg", "missing event_key"}, {"status", 0}, {"data", ""}});
    auto conf = m_data.find("app_conf");
    if (conf == m_data.end() || !conf->is_object() || !conf->contains(key))
      return Json(200, {{"msg", "no such key"}, {"status", 0}, {"data", ""}});
    const nlohmann::json& value = (*conf)[key];
    // Values are text; a number in the file is answered as its text.
    return Json(200, {{"msg", "success"}, {"status", 1}, {"data", value.is_string() ? value.get<std::string>() : value.dump()}});
  }

  Answer Login(const httplib::Params& form) const {
    static const char* kFields[] = {"appsflyer_id", "bundle_id", "timestamp", "nonce", "idfa", "version", "timezone"};
    for (const char* name : kFields)
      if (form.find(name) == form.end())
        return Json(400, {{"status", 0}, {"msg", std::string("missing ") + name}});
    auto it = m_data.find("login");
    return Json(200, it != m_data.end() ? *it : nlohmann::json{{"status", 1}, {"msg", "success"}});
  }

  // "METHOD /path name=value ..." with the secret masked.
  static std::string DescribeRequest(const httplib::Request& req) {
    std::string line = req.method + " " + req.path;
    for (const auto& [name, value] : Fields(req)) line += " " + name + "=" + (name == "secret_key" ? "***" : value);
    return line;
  }

 private:
  static httplib::Params Fields(const httplib::Request& req) {
    httplib::Params fields = req.params;
    for (const auto& [name, file] : req.files) fields.emplace(name, file.content);
    return fields;
  }

  static std::string Field(const httplib::Params& form, const char* name) {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
  }

  // Compares without stopping at the first difference, so timing tells nothing about the key.
  static bool SameKey(const std::string& a, const std::string& b) {
    unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i % (b.empty() ? 1 : b.size())]);
    return diff == 0 && !b.empty();
  }

  static Answer Json(int status, const nlohmann::json& body) { return Answer{status, body.dump(), "application/json"}; }

  const nlohmann::json* FaultFor(const std::string& path) const {
    auto faults = m_data.find("faults");
    if (faults == m_data.end() || !faults->is_object()) return nullptr;
    auto it = faults->find(path);
    return it == faults->end() || !it->is_object() ? nullptr : &*it;
  }

  void Reply(const std::string& path, Answer answer, httplib::Response& res) const {
    if (const nlohmann::json* fault = FaultFor(path)) {
      const std::string mode = fault->value("mode", "");
      if (mode == "delay") {
        std::this_thread::sleep_for(std::chrono::duration<double>(fault->value("seconds", 1.0)));
      } else if (mode == "garbage") {
        answer = Answer{200, "<html>\x01\x02 this is not json {{{", "text/html"};
      } else if (mode == "oversized") {
        // Valid JSON with the expected fields, only far too long.
        const size_t bytes = fault->value("bytes", kDefaultOversizedBytes);
        std::string body = answer.body;
        if (!body.empty() && body.back() == '}') {
          body.pop_back();
          body += ",\"pad\":\"" + std::string(bytes, 'x') + "\"}";
        }
        answer.body = body;
      } else if (mode == "status") {
        answer = Answer{fault->value("status", 500), "{\"msg\":\"server error\",\"status\":0}", "application/json"};
      }
    }
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType.c_str());
  }

  void LogRequest(const httplib::Request& req, const httplib::Response& res) const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    std::fprintf(stderr, "[ADMIN] info: %s -> %d (%zu bytes)\n", DescribeRequest(req).c_str(), res.status,
                 res.body.size());
  }

  nlohmann::json m_data;
  std::string m_key;
  mutable std::mutex m_logMutex;
};

}  // namespace cubemerge_admin
