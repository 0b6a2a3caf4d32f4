#pragma once
// What a loader hands back: the loaded record, or the message of the load error that stopped it;
// never a half-filled record. The warnings found on the way come with either.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Settings {

template <class T>
class LoadResult {
public:
    static LoadResult Loaded(T value, std::vector<std::string> warnings) {
        LoadResult result;
        result.value.emplace(std::move(value));
        result.warnings = std::move(warnings);
        return result;
    }
    static LoadResult Failed(std::string error, std::vector<std::string> warnings) {
        LoadResult result;
        result.error = std::move(error);
        result.warnings = std::move(warnings);
        return result;
    }

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The record; throws std::bad_optional_access when the load failed.
    const T& Value() const& { return value.value(); }
    T& Value() & { return value.value(); }
    T&& Value() && { return std::move(value.value()); }

    // Empty when the load succeeded.
    const std::string& Error() const { return error; }
    const std::vector<std::string>& Warnings() const { return warnings; }

private:
    LoadResult() = default;

    std::optional<T> value;
    std::string error;
    std::vector<std::string> warnings;
};

}  // namespace Settings
