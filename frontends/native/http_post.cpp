/*
 * Sends one JSON body by HTTP POST with libcurl and blocks until there is an answer, the timeout
 * passes or giveUp returns true. The body goes compressed when Gzip succeeds and plain otherwise.
 * An HTTP error such as 503 still comes back with its status; a request that libcurl could not
 * complete gives a default PostAnswer.
 */
#include "frontends/native/http_post.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "frontends/native/gzip.h"

namespace Native {
namespace {

// Claims to have taken every byte, since libcurl treats a smaller count as a write error and would
// fail the request.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// libcurl calls this repeatedly during the transfer, and a result other than 0 aborts it.
int Progress(void* giveUp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<const std::function<bool()>*>(giveUp))() ? 1 : 0;
}

}  // namespace

PostAnswer PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
                    const std::function<bool()>& giveUp) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {};
    const std::string compressed = Gzip(body);
    const std::string& sent = compressed.empty() ? body : compressed;
    // No "Expect: 100-continue": a collector answers the whole request at once.
    curl_slist* list = curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"), "Expect:");
    if (!compressed.empty()) list = curl_slist_append(list, "Content-Encoding: gzip");
    // libcurl uses the list without copying it, so it must live until the request is done.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(list, &curl_slist_free_all);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which matters because the request runs on a
    // thread other than the main one.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // The body is not copied either; `sent` refers to a string that outlives the request.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, sent.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
    // Without this the progress callback is not called and giveUp would go unasked.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::function<bool()>*>(&giveUp));
    if (curl_easy_perform(c) != CURLE_OK) return {};
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t retryAfter = 0;
    // 0 stands for an answer without a Retry-After.
    if (curl_easy_getinfo(c, CURLINFO_RETRY_AFTER, &retryAfter) != CURLE_OK || retryAfter < 0) retryAfter = 0;
    return {static_cast<int>(status), std::chrono::seconds(retryAfter)};
}

}  // namespace Native
