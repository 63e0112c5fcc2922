#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace host {

/// Bounds of one web request; past any of them the request ends as an error.
struct WebLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  size_t maxBodyBytes = 64 * 1024;
  int maxRedirects = 3;
  /// When above 0 the body must be a PNG or JPEG picture no wider or taller than this.
  int maxPictureSide = 0;

  /// A small text document: 64 KB.
  static WebLimits text() { return {}; }
  /// A picture: 4 MB, 2048 × 2048 pixels at most.
  static WebLimits picture();
};

struct WebHeader {
  std::string name;
  std::string value;
};

/// One GET. The frame-loop thread reads it; a backend finishes it once, on that same thread,
/// from WebClient::poll(). Routines wait for it with `co_await host::until(*request)`.
class WebRequest {
 public:
  WebRequest(std::string url, std::vector<WebHeader> headers, WebLimits limits);

  bool done() const { return done_; }
  /// Why it failed; empty when the body arrived whole and within the limits.
  const std::string& error() const { return error_; }
  /// The HTTP status, 0 when no response came.
  int status() const { return status_; }
  const std::vector<unsigned char>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }

  const std::string& url() const { return url_; }
  const std::vector<WebHeader>& headers() const { return headers_; }
  const WebLimits& limits() const { return limits_; }

  // Backend side.
  /// Takes more of the body; false (and nothing kept) once it would pass the size limit.
  bool append(const void* data, size_t size);
  bool overLimit() const { return overLimit_; }
  /// The server announced a body past the size limit.
  void markOverLimit() { overLimit_ = true; }
  /// Ends the request: a transport error, else the status and the limits decide.
  void finish(int status, std::string transportError);
  /// Why the request cannot be sent at all (a link that is not http or https, a header that
  /// would break the request); empty when it can.
  std::string refusal() const;

 private:
  std::string url_;
  std::vector<WebHeader> headers_;
  WebLimits limits_;
  std::vector<unsigned char> body_;
  std::string error_;
  int status_ = 0;
  bool done_ = false;
  bool overLimit_ = false;
};

/// Web requests of the runtime. Nothing here waits: transfers move on in poll(), which the
/// world calls once a frame. A browser build puts its fetch behind the same two calls.
class WebClient {
 public:
  virtual ~WebClient() = default;
  /// Starts a GET. A request nobody holds any more is dropped by the backend.
  virtual std::shared_ptr<WebRequest> get(const std::string& url,
                                          std::vector<WebHeader> headers = {},
                                          WebLimits limits = WebLimits::text()) = 0;
  /// Moves the transfers on without blocking and finishes those that are over.
  virtual void poll() = 0;
};

/// No network: every request fails at once. Tests and scripted runs use it.
class NullWeb : public WebClient {
 public:
  std::shared_ptr<WebRequest> get(const std::string& url, std::vector<WebHeader> headers,
                                  WebLimits limits) override;
  void poll() override {}
};

}  // namespace host
