/*
 * Serves canned GET answers from a background thread and logs each request. A test sets answers by
 * path, lets the code under test fetch url(path), then inspects seen() or requested(). The server
 * thread and the test share the answers and the log, so both sides go through one mutex.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for tests of the web requests: each path answers what the
// test set for it, and every request is written down with its User-Agent.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game_test {

struct Answer {
  Answer() = default;
  Answer(int status, std::string body = "", std::string contentType = "text/plain",
         int delayMs = 0, std::string location = "")
      : status(status),
        body(std::move(body)),
        contentType(std::move(contentType)),
        delayMs(delayMs),
        location(std::move(location)) {}

  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  int delayMs = 0;
  std::string location;  ///< sent as Location (with a 302 status) when set
};

struct Seen {
  std::string path;
  // Tells a missing header from an empty one, since both give an empty userAgent.
  bool hasUserAgent = false;
  std::string userAgent;
};

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        // Held only while logging and copying the answer, so a delayed reply does not block the
        // test or other requests.
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(
            {req.path, req.has_header("User-Agent"), req.get_header_value("User-Agent")});
        auto it = answers_.find(req.path);
        if (it != answers_.end())
          a = it->second;
        else
          a.status = 404;
      }
      if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      res.status = a.status;
      // Only adds the header; the status sent is the one given in the Answer.
      if (!a.location.empty()) res.set_header("Location", a.location);
      res.set_content(a.body, a.contentType.c_str());
    });
    // Binding first fixes the port before the thread starts. The constructor then waits for the
    // server to run, so a request or a stop straight afterwards finds it listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // Stopping ends the listening call, which lets join() return before the members the handler
    // uses are destroyed.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void answer(const std::string& path, Answer a) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(a);
  }
  // Returns a copy, so the caller can walk it without the lock while requests still arrive.
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  bool requested(const std::string& path) {
    for (const Seen& s : seen())
      if (s.path == path) return true;
    return false;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<Seen> seen_;
};

}  // namespace game_test
