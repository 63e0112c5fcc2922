#pragma once
#include <memory>
#include <vector>

#include "host/net/Web.h"

namespace host {

/// Web requests on libcurl's multi interface: poll() lets every transfer read or write what is
/// ready and returns at once, so a slow or silent server never holds up a frame.
class CurlWeb : public WebClient {
 public:
  CurlWeb();
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  std::shared_ptr<WebRequest> get(const std::string& url, std::vector<WebHeader> headers,
                                  WebLimits limits) override;
  void poll() override;
  /// Caps every request's time-outs (milliseconds, 0 leaves them): tests use short ones.
  void capTimeouts(long connectMs, long totalMs) {
    connectCapMs_ = connectMs;
    totalCapMs_ = totalMs;
  }
  /// Transfers still under way.
  size_t active() const { return transfers_.size(); }

 private:
  struct Transfer;
  void finish(Transfer& t, int curlCode);
  void drop(size_t index);

  void* multi_ = nullptr;  ///< CURLM*
  long connectCapMs_ = 0, totalCapMs_ = 0;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace host
