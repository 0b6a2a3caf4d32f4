/*
 * Turns the text of a settings file into a key and an endpoint, or into an error with its place.
 * FromText stops at the first error, checking the text, the JSON, the top-level type, the endpoint
 * and then the key. Endpoint does the address check on its own, so it can also be called without a
 * file.
 */
#include "engine/analytics_key_reader.h"

#include "engine/json.h"

namespace Engine {
namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// An http:// address may only name this machine.
bool IsLoopbackHttp(std::string_view url) {
    if (!StartsWith(url, "http://")) return false;
    std::string_view host = url.substr(7);
    host = host.substr(0, host.find_first_of("/?#"));
    // The IPv6 form goes first because the cut at ':' below would break it: "[::1]:4318" would
    // become "[".
    if (StartsWith(host, "[::1]")) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    return host == "localhost" ||
           (StartsWith(host, "127.") && host.find_first_not_of("0123456789.") == std::string_view::npos);
}

bool HasUnsafeCharacter(std::string_view url) {
    for (const char c : url) {
        // Without the cast, bytes above 127 would be negative where char is signed and would be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 127 || c == '"' || c == '\\') return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> AnalyticsKeyRead::Endpoint(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url.empty()) return url;
    if (HasUnsafeCharacter(url) || !(StartsWith(url, "https://") || IsLoopbackHttp(url)) ||
        url.find_first_of("?#") != std::string::npos) {
        return std::nullopt;
    }
    return url;
}

AnalyticsKeyRead AnalyticsKeyRead::FromText(std::string_view text) {
    AnalyticsKeyRead read;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        read.error = "the file is empty";
        return read;
    }
    JsonParseError parseError;
    const std::optional<Json> parsed = Json::Parse(text, parseError);
    if (!parsed) {
        // Only where: what the reader found there would quote the file.
        read.place = "byte " + std::to_string(parseError.byte + 1);
        read.error = "malformed JSON (its text is not shown: the file holds a secret)";
        return read;
    }
    const Json& json = *parsed;
    if (!json.IsObject()) {
        read.place = "top level";
        read.error = "expected an object";
        return read;
    }
    // Starts at 1 for the key, which is sure to be present where the count is used: with both
    // names and one more, 3 - 2 = 1 is reported.
    size_t known = 1;
    if (const Json* endpoint = json.Find(EndpointName)) {
        ++known;
        const std::string where = std::string("/") + EndpointName;
        if (!endpoint->IsString()) {
            read.place = where;
            read.error = "expected a string";
            return read;
        }
        std::optional<std::string> url = Endpoint(endpoint->AsString());
        if (!url) {
            read.place = where;
            read.error = EndpointRule;
            return read;
        }
        read.endpoint = std::move(*url);
    }
    const std::string pointer = std::string("/") + KeyName;
    const Json* it = json.Find(KeyName);
    if (!it) {
        // A missing key becomes an empty string with a warning, not an error; the return also
        // skips the count of ignored keys.
        read.key.emplace();
        read.warnings.push_back(pointer + ": missing; reads as empty");
        return read;
    }
    if (!it->IsString()) {
        read.place = pointer;
        read.error = "expected a string";
        return read;
    }
    read.key = it->AsString();
    if (json.Size() > known) {
        read.warnings.push_back(std::to_string(json.Size() - known) + " key(s) besides \"" + KeyName + "\" and \"" +
                                EndpointName + "\" are ignored (not named here: the file holds a secret)");
    }
    return read;
}

}  // namespace Engine
