#pragma once
// One HTTP POST of a JSON body, through libcurl: what the desktop's play data sender needs and no
// more. Only http:// and https:// are spoken, redirects are not followed, and the answer's body is
// not kept.

#include <chrono>
#include <functional>
#include <string>

namespace Native {

// The answer's status (200, 503, ...), or 0 when no answer came (no network, refused, timed out,
// given up). `giveUp` is asked now and then while the request runs; true abandons it.
int PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
             const std::function<bool()>& giveUp);

}  // namespace Native
