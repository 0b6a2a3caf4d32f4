#pragma once
// What the game tells about play, kept on the device and, when the studio asks for it and the
// player agrees, shared. Both analytics services report through it:
// - the local record (analytics.jsonl in the data folder, where the platform has one) gets a line
//   per report, for a designer to read their own play;
// - when the studio set an endpoint and the player shares play data ("SharePlayData", on unless
//   the player turned it off), each report is also an OpenTelemetry log record in the outbox.
//
// Every record carries the event name and its parameters, the time, a random id of its own (so a
// collector can drop a repeat), the session (random for each run), and the build; the resource of
// each request names the game, the build, the platform, the install (a random id made once and
// kept with the player's settings, never taken from the device) and the studio's application key.
// The key goes nowhere else: not into a record, not into the local record, not into the log.
//
// Reports made before the endpoint is known (the game connects once its content is read) wait in
// memory and follow the player's choice then.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/otlp_logs.h"
#include "engine/play_data_outbox.h"

namespace Engine {

// One report as a line of the local record: {"service": ..., "event": ..., then the fields, flat,
// or with a group as one object under that name: "parameters": {"level": "1"}}.
struct PlayDataLine {
    const char* service;
    const std::string& event;
    const Otlp::Attributes& fields;
    const char* group = nullptr;
};

class PlayData {
public:
    static constexpr const char* InstallIdKey = "PlayDataInstallId";
    // int, 1 on, 0 off; on when absent.
    static constexpr const char* SharingKey = "SharePlayData";
    static constexpr const char* ScopeName = "edgefall.play";
    // Records held before the game connects; a game connects in its first frame.
    static constexpr size_t MaxWaiting = 256;

    // Writes a line of the local record (AnalyticsFile::Writer); empty where the platform keeps
    // none, and then the record's code is not even linked.
    using LocalRecord = Callback<void(const PlayDataLine& line)>;

    // A null outbox shares nothing.
    PlayData(std::string platform, LocalRecord localRecord, std::unique_ptr<PlayDataOutbox> outbox);

    // What a service reported: a line of the local record and, when sharing, a record for the
    // outbox with the service as "edgefall.service" and the fields as its attributes.
    void Report(const PlayDataLine& line);

    // The studio's endpoint ("" keeps play data on the device) and application key. Opens the
    // outbox when the player shares.
    void Connect(const std::string& endpoint, const std::string& applicationKey);
    // An endpoint that replaces the studio's (the headless game's --analytics-endpoint).
    void UseEndpoint(std::string url) { endpointOverride = std::move(url); }
    // An endpoint is set and the platform can deliver: the player has a choice.
    bool CanShare() const;
    bool Sharing() const;
    // Off deletes what waits and sends nothing more; on shares from the next report on.
    void SetSharing(bool on);
    // A level ended: a good moment for a batch.
    void SendSoon();

    const std::string& InstallId() const { return installId; }
    const std::string& SessionId() const { return sessionId; }

    // The build this game was made from: its source revision, or "dev".
    static std::string Build();
    // 2n random hexadecimal digits from the system's source of randomness.
    static std::string RandomHex(size_t bytes);

    static PlayData& Current();
    // An empty pointer installs one that keeps and shares nothing.
    static void SetCurrent(std::unique_ptr<PlayData> playData);

private:
    void Send(const std::string& eventName, Otlp::Attributes attributes);
    void Queue(const std::string& record);
    void OpenOutbox();
    std::string StoredInstallId();

    std::string platform;
    LocalRecord localRecord;
    std::unique_ptr<PlayDataOutbox> outbox;
    std::string sessionId;
    std::string installId;
    bool connected = false;
    bool open = false;
    std::string endpoint;
    std::string endpointOverride;
    std::string applicationKey;
    std::vector<std::string> waiting;
};

}  // namespace Engine
