/*
 * Checks the text in stages and returns at the first problem, from blank text through bad JSON to
 * a value of the wrong type. Errors leave the key unset, while warnings come with a usable result.
 */
#include "engine/analytics_key_reader.h"

#include <nlohmann/json.hpp>

namespace Engine {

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
    const std::string pointer = std::string("/") + KeyName;
    const auto it = json.find(KeyName);
    if (it == json.end()) {
        // An engaged but empty string, so a missing member counts as a successful read, unlike the
        // error returns, which leave the optional unset.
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
    // The size includes the key itself, so an object with three members reports 2 ignored.
    if (json.size() > 1) {
        read.warnings.push_back(std::to_string(json.size() - 1) + " key(s) besides \"" + KeyName +
                                "\" are ignored (not named here: the file holds a secret)");
    }
    return read;
}

}  // namespace Engine
