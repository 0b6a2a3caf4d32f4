#include "engine/play_data_analytics.h"

#include "engine/play_data.h"

namespace Engine {
namespace {

constexpr const char* kServiceKey = "edgefall.service";

nlohmann::ordered_json Plain(const Otlp::Value& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

void PlayDataProgressionAnalytics::Initialize() {
    PlayData& data = PlayData::Current();
    data.Record({{"service", "progression"}, {"event", "initialize"}});
    data.Send("initialize", {{kServiceKey, "progression"}});
}

void PlayDataProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    const std::string event(ProgressionStatusName(status));
    PlayData& data = PlayData::Current();
    data.Record({{"service", "progression"}, {"event", event}, {"progression", progression}});
    data.Send(event, {{kServiceKey, "progression"}, {"progression", progression}});
}

void PlayDataEventAnalytics::StartSession(const std::string&, bool errorReporting) {
    PlayData& data = PlayData::Current();
    data.Record({{"service", "events"}, {"event", "session_start"}, {"error_reporting", errorReporting}});
    data.Send("session_start", {{kServiceKey, "events"}, {"error_reporting", errorReporting}});
}

void PlayDataEventAnalytics::AddEvent(const std::string& name, const EventParameters& parameters) {
    PlayData& data = PlayData::Current();
    data.Record({{"service", "events"}, {"event", name}, {"parameters", parameters}});
    Otlp::Attributes attributes = {{kServiceKey, "events"}};
    for (const auto& [key, value] : parameters) attributes.emplace_back(key, value);
    data.Send(name, std::move(attributes));
}

void PlayDataEventAnalytics::AddDesignEvent(const std::string& name, const Otlp::Attributes& fields) {
    PlayData& data = PlayData::Current();
    nlohmann::ordered_json plain = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields) plain[key] = Plain(value);
    data.Record({{"service", "events"}, {"event", name}, {"fields", plain}});
    Otlp::Attributes attributes = {{kServiceKey, "events"}};
    attributes.insert(attributes.end(), fields.begin(), fields.end());
    data.Send(name, std::move(attributes));
}

}  // namespace Engine
