#pragma once
// Reads the analytics application key from the text of its settings file:
//
//   {"applicationKey": "<20 upper-case letters and digits>"}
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

    std::optional<std::string> key;  // set unless the file cannot be read as a key (empty when missing)
    std::string place;               // where the error is ("/applicationKey", "byte 12"), or empty
    std::string error;               // why there is no key
    std::vector<std::string> warnings;

    static AnalyticsKeyRead FromText(std::string_view text);
};

}  // namespace Engine
