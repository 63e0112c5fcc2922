#include "host/net/FetchWeb.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string>

namespace host {

struct FetchWeb::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::shared_ptr<WebRequest> request;
  std::vector<std::string> headerText;  ///< name, value, ...: kept while the fetch reads them
  bool ended = false;
  int status = 0;
  std::string error;
};

namespace {

// Headers a page may not set: the browser sends its own (a User-Agent among them).
bool browserOwns(const std::string& name) {
  static const char* const owned[] = {"user-agent", "host",    "connection", "content-length",
                                      "cookie",     "referer", "origin",     "accept-encoding"};
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* o : owned)
    if (lower == o) return true;
  return lower.rfind("sec-", 0) == 0 || lower.rfind("proxy-", 0) == 0;
}

FetchWeb::Transfer* transferOf(emscripten_fetch_t* f) {
  return static_cast<FetchWeb::Transfer*>(f->userData);
}

void onSuccess(emscripten_fetch_t* f) {
  FetchWeb::Transfer* t = transferOf(f);
  if (!t || t->ended) return;
  t->ended = true;
  t->status = f->status;
  t->request->append(f->data, static_cast<size_t>(f->numBytes));
}

void onError(emscripten_fetch_t* f) {
  FetchWeb::Transfer* t = transferOf(f);
  if (!t || t->ended) return;
  t->ended = true;
  // A status the server sent is an answer; no status at all is a transport failure.
  if (f->status >= 100 && f->status < 600) {
    t->status = f->status;
    t->request->append(f->data, f->data ? static_cast<size_t>(f->numBytes) : 0);
  } else {
    t->error = f->statusText[0] ? std::string("the request failed: ") + f->statusText
                                : std::string("the request failed");
  }
}

// A body announced or arriving past the size limit ends the request early.
void onProgress(emscripten_fetch_t* f) {
  FetchWeb::Transfer* t = transferOf(f);
  if (!t || t->ended) return;
  size_t cap = t->request->limits().maxBodyBytes;
  if (f->totalBytes > cap || f->dataOffset + f->numBytes > cap) {
    t->request->markOverLimit();
    t->ended = true;
  }
}

}  // namespace

FetchWeb::FetchWeb() = default;

FetchWeb::~FetchWeb() {
  while (!transfers_.empty()) drop(transfers_.size() - 1);
}

std::shared_ptr<WebRequest> FetchWeb::get(const std::string& url, std::vector<WebHeader> headers,
                                          WebLimits limits) {
  auto request = std::make_shared<WebRequest>(url, std::move(headers), limits);
  if (std::string why = request->refusal(); !why.empty()) {
    request->finish(0, why);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  for (const WebHeader& h : request->headers()) {
    if (browserOwns(h.name)) continue;
    t->headerText.push_back(h.name);
    t->headerText.push_back(h.value);
  }
  std::vector<const char*> headerList;
  for (const std::string& s : t->headerText) headerList.push_back(s.c_str());
  headerList.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = headerList.data();
  attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
  attr.userData = t.get();
  attr.onsuccess = onSuccess;
  attr.onerror = onError;
  attr.onprogress = onProgress;
  t->fetch = emscripten_fetch(&attr, request->url().c_str());
  if (!t->fetch) {
    request->finish(0, "the request could not be started");
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

void FetchWeb::poll() {
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    // Requests whose routine has ended (its object went) are not worth finishing.
    if (t.request.use_count() == 1) {
      drop(i);
    } else if (t.ended) {
      t.request->finish(t.status, t.error);
      drop(i);
    }
  }
}

void FetchWeb::drop(size_t index) {
  Transfer& t = *transfers_[index];
  t.fetch->userData = nullptr;  // closing one under way reports it as failed: nobody listens
  emscripten_fetch_close(t.fetch);
  transfers_.erase(transfers_.begin() + static_cast<long>(index));
}

}  // namespace host
