#include "engine/analytics_key_reader.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// An http:// address may only name this machine.
bool IsLoopbackHttp(std::string_view url) {
    if (!StartsWith(url, "http://")) return false;
    std::string_view host = url.substr(7);
    host = host.substr(0, host.find_first_of("/?#"));
    if (StartsWith(host, "[::1]")) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    return host == "localhost" ||
           (StartsWith(host, "127.") && host.find_first_not_of("0123456789.") == std::string_view::npos);
}

bool HasUnsafeCharacter(std::string_view url) {
    for (const char c : url) {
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
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        read.place = "byte " + std::to_string(e.byte);
        read.error = "malformed JSON (its text is not shown: the file holds a secret)";
        return read;
    } catch (const nlohmann::json::exception&) {
        read.error = "malformed JSON (its text is not shown: the file holds a secret)";
        return read;
    }
    if (!json.is_object()) {
        read.place = "top level";
        read.error = "expected an object";
        return read;
    }
    size_t known = 1;
    if (const auto endpoint = json.find(EndpointName); endpoint != json.end()) {
        ++known;
        const std::string where = std::string("/") + EndpointName;
        if (!endpoint->is_string()) {
            read.place = where;
            read.error = "expected a string";
            return read;
        }
        std::optional<std::string> url = Endpoint(endpoint->get<std::string>());
        if (!url) {
            read.place = where;
            read.error = EndpointRule;
            return read;
        }
        read.endpoint = std::move(*url);
    }
    const std::string pointer = std::string("/") + KeyName;
    const auto it = json.find(KeyName);
    if (it == json.end()) {
        read.key.emplace();
        read.warnings.push_back(pointer + ": missing; reads as empty");
        return read;
    }
    if (!it->is_string()) {
        read.place = pointer;
        read.error = "expected a string";
        return read;
    }
    read.key = it->get<std::string>();
    if (json.size() > known) {
        read.warnings.push_back(std::to_string(json.size() - known) + " key(s) besides \"" + KeyName + "\" and \"" +
                                EndpointName + "\" are ignored (not named here: the file holds a secret)");
    }
    return read;
}

}  // namespace Engine
