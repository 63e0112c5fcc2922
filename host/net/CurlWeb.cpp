/*
 * Performs HTTP GETs on one libcurl multi handle, moved forward only by poll(). get() ties an easy
 * handle, its header list and the shared request together in a Transfer and adds it to the multi
 * handle. While poll() runs, body bytes reach the request through onBody(), finish() turns
 * libcurl's result into a status and error text, and drop() releases the handles. A request that
 * is refused or can't start is returned already finished.
 */
#include "host/net/CurlWeb.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace host {

// Lives behind a unique_ptr so its address holds when the vector moves: libcurl keeps raw pointers
// to it and to errorText.
struct CurlWeb::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<WebRequest> request;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  // Returning less than was offered makes libcurl end the transfer with a write error.
  return request->append(data, size * count) ? size * count : 0;
}

// libcurl copies the URL but only points at the header list and errorText, so both must outlive
// the easy handle.
void configure(CURL* easy, const WebRequest& r, curl_slist* headers, char* errorText) {
  const WebLimits& l = r.limits();
  curl_easy_setopt(easy, CURLOPT_URL, r.url().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With a limit of 0 a 3xx response is itself the answer, not a redirect error.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, l.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, l.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

}  // namespace

CurlWeb::CurlWeb() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlWeb::~CurlWeb() {
  while (!transfers_.empty()) drop(transfers_.size() - 1);
  curl_multi_cleanup(multiOf(multi_));
}

std::shared_ptr<WebRequest> CurlWeb::get(const std::string& url, std::vector<WebHeader> headers,
                                         WebLimits limits) {
  // A cap only shortens: with a cap of 200, a limit of 5000 becomes 200 and one of 100 stays.
  if (connectCapMs_ > 0) limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, connectCapMs_);
  if (totalCapMs_ > 0) limits.totalTimeoutMs = std::min(limits.totalTimeoutMs, totalCapMs_);
  auto request = std::make_shared<WebRequest>(url, std::move(headers), limits);
  if (std::string why = request->refusal(); !why.empty()) {
    request->finish(0, why);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  t->request = request;
  for (const WebHeader& h : request->headers())
    t->headers = curl_slist_append(t->headers, (h.name + ": " + h.value).c_str());
  configure(t->easy, *request, t->headers, t->errorText);
  curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
  // The transfer isn't in transfers_ yet, so drop() can't release its handles.
  if (curl_multi_add_handle(multiOf(multi_), t->easy) != CURLM_OK) {
    request->finish(0, "the request could not be started");
    curl_slist_free_all(t->headers);
    curl_easy_cleanup(t->easy);
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

void CurlWeb::poll() {
  // Requests whose routine has ended (its object went) are not worth finishing.
  for (size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->request.use_count() == 1) drop(i);
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multiOf(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t) finish(*t, msg->data.result);
  }
  // Dropped only after the message loop, since removing a handle invalidates its message; going
  // backwards keeps the remaining indices right across erase().
  for (size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->request->done()) drop(i);
}

void CurlWeb::finish(Transfer& t, int curlCode) {
  long status = 0;
  // Stays 0 if no response arrived; a time-out halfway through a body can give 200 together with
  // an error.
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  std::string error;
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_FILESIZE_EXCEEDED) t.request->markOverLimit();
  if (code != CURLE_OK)
    error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
  t.request->finish(static_cast<int>(status), std::move(error));
}

// The easy handle leaves the multi handle before its cleanup, and the header list it points at
// goes last.
void CurlWeb::drop(size_t index) {
  Transfer& t = *transfers_[index];
  curl_multi_remove_handle(multiOf(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headers);
  transfers_.erase(transfers_.begin() + static_cast<long>(index));
}

}  // namespace host
