#pragma once
// One HTTP POST of a JSON body, through libcurl: what the desktop's play data sender needs and no
// more. The body goes gzip-compressed (Content-Encoding: gzip), which every collector takes. Only
// http:// and https:// are spoken, redirects are not followed, and the answer's body is not kept.

#include <chrono>
#include <functional>
#include <string>

namespace Native {

struct PostAnswer {
    // 200, 503, ..., or 0 when no answer came (no network, refused, timed out, given up).
    int status = 0;
    // What the answer's Retry-After asked for (in seconds or as a date); zero without one.
    std::chrono::seconds retryAfter{0};
};

// `giveUp` is asked now and then while the request runs; true abandons it.
PostAnswer PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
                    const std::function<bool()>& giveUp);

}  // namespace Native
