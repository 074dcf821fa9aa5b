/*
 * Runs downloads on libcurl's multi interface without a thread of its own. get checks the address,
 * sets up an easy handle and queues a Transfer; readInput then moves the transfers on a little
 * each frame, and finishTransfer hands status, body and error to the Download. A Transfer holds
 * its Download only weakly, so letting go of the handle is how a caller cancels. Each transfer
 * leaves through drop, whether finished, abandoned or cut off by the destructor.
 */
#include "engine/net/curl_web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#ifdef __ANDROID__
#include <optional>

#include "engine/files/content_reader.h"
#endif

namespace bay {

namespace {

class CurlDownload final : public Download {
public:
  using Download::Download;
  void end(int status, std::vector<std::uint8_t> body, std::string error) {
    finish(status, std::move(body), std::move(error));
  }
};

// Only `s` is lowered, so the prefix must be given in lower case. The cast matters because tolower
// is undefined for negative values.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == p;
         });
}

#ifdef __ANDROID__
// A phone gives the TLS library no certificate store to read: the APK packs the CA bundle curl
// publishes (Mozilla's) as the asset cacert.pem, and every HTTPS transfer checks against it.
const std::string& caBundle(Log& log) {
  // Read once, on the first call, and kept for the life of the program; get relies on that when it
  // passes the bytes to curl without a copy.
  static const std::string bundle = [&log] {
    std::string error;
    std::optional<std::string> text = ContentReader("").read("cacert.pem", error);
    if (!text) log.error("downloads: " + error + ": HTTPS downloads will fail");
    return text.value_or("");
  }();
  return bundle;
}
#endif

// 15000 gives "15 s" and 1500 gives "1500 ms".
std::string seconds(long ms) { return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms"; }

}  // namespace

// Curl keeps raw pointers to this object, its url and its errorText, so it must not move while the
// handle lives; that is why transfers_ holds it by unique_ptr.
struct CurlWeb::Transfer {
  CURL* easy = nullptr;
  std::weak_ptr<CurlDownload> download;
  std::string url;
  std::size_t maxBytes = 0;
  std::vector<std::uint8_t> body;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // The body never exceeds maxBytes, so the subtraction can't wrap. With a limit of 1000 and 900
    // bytes held, a chunk of 100 fits and one of 101 ends the transfer.
    if (n > t.maxBytes - t.body.size()) {
      t.overLimit = true;
      return 0;  // ends the transfer with a write error; the bytes so far are dropped with it
    }
    t.body.insert(t.body.end(), data, data + n);
    return n;
  }
};

CurlWeb::CurlWeb(Log& log, Options options) : log_(log), options_(options) {
  static std::once_flag once;
  // libcurl's global setup belongs to the process, so it runs once however many CurlWeb objects
  // are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) log_.error("downloads: libcurl could not start; every download will fail");
}

CurlWeb::~CurlWeb() {
  while (!transfers_.empty()) drop(transfers_.size() - 1);
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Returns "" for an address that may be fetched. The unsigned cast lets bytes from 0x80 up pass
// the blank check.
std::string CurlWeb::refusal(std::string_view url) {
  if (url.empty()) return "no address to download";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
      return "refused \"" + std::string(url) + "\": an address may not hold blanks or control characters";
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
    return "refused \"" + std::string(url) + "\": only http and https addresses are downloaded";
  return {};
}

// Never returns null: a failure to start gives a download that has already ended, with status 0
// and an error. Otherwise nothing is sent until readInput runs.
DownloadHandle CurlWeb::get(std::string_view url, DownloadLimits limits) {
  auto download = std::make_shared<CurlDownload>(std::string(url));
  // The caller logs the error with what it was fetching.
  if (std::string why = refusal(url); !why.empty()) {
    download->end(0, {}, why);
    return download;
  }
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    download->end(0, {}, "libcurl could not start a transfer for " + std::string(url));
    return download;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->download = download;
  t->url = std::string(url);
  t->maxBytes = limits.maxBytes;
  curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // refusal sees only the first address; this holds redirects to the same two schemes.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  // An answer that announces its size is refused before its body comes.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Bayline");
#ifdef __ANDROID__
  const std::string& ca = caBundle(log_);
  curl_blob blob{const_cast<char*>(ca.data()), ca.size(), CURL_BLOB_NOCOPY};
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
#endif
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    download->end(0, {}, "libcurl could not start a transfer for " + t->url);
    return download;
  }
  transfers_.push_back(std::move(t));
  return download;
}

void CurlWeb::readInput() {
  // Transfers nobody waits for any more stop here.
  for (std::size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->download.expired()) drop(i);
  // Also covers a failed curl_multi_init: with no multi handle, get adds no transfers, so the null
  // is never used below.
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  // Does what can be done now without waiting for the network, so a frame isn't held up by a slow
  // server.
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [t](auto& p) { return p.get() == t; });
    if (it == transfers_.end()) continue;
    // The message's result is read before drop, because removing the handle makes the message
    // invalid.
    finishTransfer(*t, msg->data.result);
    drop(std::size_t(it - transfers_.begin()));
  }
}

void CurlWeb::finishTransfer(Transfer& t, int curlResult) {
  auto download = t.download.lock();
  if (!download) return;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const CURLcode code = static_cast<CURLcode>(curlResult);
  std::string error;
  // The order of the tests matters: a body stopped by write ends as a plain write error, so
  // overLimit is asked first, and an unsupported protocol means a refused redirect only with a 3xx
  // status. An answer outside 200..299 is an error too, but its body is still handed over.
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
    error = "the answer from " + t.url + " is over the limit of " + std::to_string(t.maxBytes) + " bytes";
  else if (code == CURLE_OPERATION_TIMEDOUT)
    error = "timed out fetching " + t.url + " (connect " + seconds(options_.connectTimeoutMs) + ", whole " +
            seconds(options_.totalTimeoutMs) + ")";
  else if (code == CURLE_TOO_MANY_REDIRECTS)
    error = "more than " + std::to_string(options_.maxRedirects) + " redirects fetching " + t.url;
  else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status <= 399)
    error = "refused a redirect from " + t.url + " to an address that is not http or https";
  else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_WEIRD_SERVER_REPLY)
    error = "the answer from " + t.url + " is not HTTP (" +
            std::string(t.errorText[0] ? t.errorText : curl_easy_strerror(code)) + ")";
  else if (code != CURLE_OK)
    error = std::string(t.errorText[0] ? t.errorText : curl_easy_strerror(code)) + " (" + t.url + ")";
  else if (status < 200 || status > 299)
    error = "HTTP " + std::to_string(status) + " (" + t.url + ")";
  download->end(int(status), std::move(t.body), std::move(error));
}

// Takes the handle out of the multi before freeing it, and frees the Transfer last, since the
// handle points into it. Later indexes shift down by one, so readInput's sweep runs backwards.
void CurlWeb::drop(std::size_t index) {
  Transfer& t = *transfers_[index];
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  transfers_.erase(transfers_.begin() + std::ptrdiff_t(index));
}

}  // namespace bay
