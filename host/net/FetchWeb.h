#pragma once
#include <memory>
#include <vector>

#include "host/net/Web.h"

namespace host {

/// Web requests of the browser build, through the browser's own fetch: the browser moves them
/// on between frames, poll() hands the finished ones to their requests on the frame thread.
/// The browser follows redirects itself and, for a page, lets a request reach other sites only
/// where those sites allow it (CORS).
class FetchWeb : public WebClient {
 public:
  FetchWeb();
  ~FetchWeb() override;
  FetchWeb(const FetchWeb&) = delete;
  FetchWeb& operator=(const FetchWeb&) = delete;

  std::shared_ptr<WebRequest> get(const std::string& url, std::vector<WebHeader> headers,
                                  WebLimits limits) override;
  void poll() override;

  struct Transfer;

 private:
  void drop(size_t index);

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace host
