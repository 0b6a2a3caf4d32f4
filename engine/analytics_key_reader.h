#pragma once
// Reads the analytics settings from the text of their file:
//
//   {"applicationKey": "<20 upper-case letters and digits>", "endpoint": "https://collector.example"}
//
// "endpoint" (optional, "" when absent) is where shared play data goes, as OpenTelemetry logs to
// `{endpoint}/v1/logs`. It must be an https:// address, or http:// to this machine (localhost,
// 127.x.x.x, [::1]): the requests carry the application key. One that is not is an error of the
// file.
//
// The key is a secret of the game's account with the analytics service, so no message ever
// quotes the file: not the key, not the excerpt a JSON parse error carries, not a value or a key
// name found in it. A problem is told by its place and its kind only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnalyticsKeyRead {
    static constexpr const char* KeyName = "applicationKey";
    static constexpr const char* EndpointName = "endpoint";

    std::optional<std::string> key;  // set unless the file cannot be read as a key (empty when missing)
    std::string endpoint;            // without a trailing "/"; empty keeps play data on the device
    std::string place;               // where the error is ("/applicationKey", "byte 12"), or empty
    std::string error;               // why there is no key
    std::vector<std::string> warnings;

    static constexpr const char* EndpointRule =
        "expected an https:// address without a query (or http:// to localhost): play data carries the "
        "application key";

    static AnalyticsKeyRead FromText(std::string_view text);
    // The endpoint without its trailing "/", or nothing when it breaks EndpointRule.
    static std::optional<std::string> Endpoint(std::string url);
};

}  // namespace Engine
