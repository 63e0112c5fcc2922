/*
 * Holds one GET request from its limits to its outcome, with the checks that surround it. A
 * backend asks refusal() whether the request may go out, feeds the body through append(), then
 * calls finish(), which settles on one error or none. Readers wait on done() and then look at
 * error().
 */
#include "host/net/Web.h"

#include <algorithm>

#include "host/core/Application.h"
#include "host/render/PictureSize.h"

namespace host {

namespace {
bool plainText(const std::string& s) {
  // Taken as unsigned, bytes of UTF-8 text from 0x80 up pass; line breaks, which would start
  // another header, do not.
  return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
}  // namespace

WebLimits WebLimits::picture() {
  WebLimits l;
  l.maxBodyBytes = 4 * 1024 * 1024;
  l.maxPictureSide = 2048;
  return l;
}

WebRequest::WebRequest(std::string url, std::vector<WebHeader> headers, WebLimits limits)
    : url_(std::move(url)), headers_(std::move(headers)), limits_(limits) {}

bool WebRequest::append(const void* data, size_t size) {
  // The kept body never exceeds the limit, so the subtraction cannot wrap, as adding a huge size
  // could. The flag sticks: later pieces are refused even if they would fit.
  if (overLimit_ || size > limits_.maxBodyBytes - body_.size()) {
    overLimit_ = true;
    return false;
  }
  auto* bytes = static_cast<const unsigned char*>(data);
  body_.insert(body_.end(), bytes, bytes + size);
  return true;
}

std::string WebRequest::refusal() const {
  // Addresses may come from downloaded documents: only the web's own schemes go out.
  if (!Application::isWebLink(url_)) return "not an http or https link";
  for (const WebHeader& h : headers_) {
    bool nameOk = !h.name.empty() && h.name.find(':') == std::string::npos &&
                  h.name.find(' ') == std::string::npos;
    if (!nameOk || !plainText(h.name) || !plainText(h.value)) return "a malformed request header";
  }
  return "";
}

void WebRequest::finish(int status, std::string transportError) {
  if (done_) return;
  done_ = true;
  status_ = status;
  int w = 0, h = 0;
  int side = limits_.maxPictureSide;
  // The size limit comes first, so its message wins over a transport error passed in with it.
  if (overLimit_) {
    error_ = "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
  } else if (!transportError.empty()) {
    error_ = std::move(transportError);
  } else if (status >= 400) {
    error_ = "HTTP " + std::to_string(status);
  } else if (side > 0 && !pictureDimensions(body_, w, h)) {
    error_ = "not a PNG or JPEG picture";
  } else if (side > 0 && (w <= 0 || h <= 0 || w > side || h > side)) {
    error_ = "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
             " pixels, more than " + std::to_string(side) + " on a side";
  }
  // A failed request keeps no partial body for bytes() or text() to return.
  if (!error_.empty()) body_.clear();
}

std::shared_ptr<WebRequest> NullWeb::get(const std::string& url, std::vector<WebHeader> headers,
                                         WebLimits limits) {
  auto request = std::make_shared<WebRequest>(url, std::move(headers), limits);
  request->finish(0, "no network in this run");
  return request;
}

}  // namespace host
