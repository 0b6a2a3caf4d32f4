/*
 * Takes reports from the game, writes them to the local record and passes them as encoded log
 * records to an outbox if the player shares. Until Connect is called, records wait in memory;
 * Connect then either queues them or drops them, depending on the endpoint, the outbox and the
 * stored choice. After that the open flag decides whether a report goes beyond the local record,
 * and SetSharing can switch it during the run.
 */
#include "engine/play_data.h"

#include <sys/random.h>

#include <array>
#include <utility>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs_store.h"

#ifndef EDGEFALL_BUILD
#define EDGEFALL_BUILD "dev"
#endif

namespace Engine {
namespace {

// Built on first use and never left null, so Current can dereference it without a check.
std::unique_ptr<PlayData>& CurrentPlayData() {
    static std::unique_ptr<PlayData> playData = std::make_unique<PlayData>("none", nullptr, nullptr);
    return playData;
}

// Accepts just the form RandomHex(16) produces; uppercase digits are refused.
bool IsInstallId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

PlayData::PlayData(std::string platform, LocalRecord record, std::unique_ptr<PlayDataOutbox> outbox)
    : platform(std::move(platform)),
      localRecord(std::move(record)),
      outbox(std::move(outbox)),
      sessionId(RandomHex(16)) {}

std::string PlayData::Build() { return EDGEFALL_BUILD; }

std::string PlayData::RandomHex(size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    std::array<unsigned char, 256> buffer{};
    while (bytes > 0) {
        // getentropy refuses more than 256 bytes per call, so 300 bytes are drawn as 256 and then
        // 44, giving 600 digits.
        const size_t n = std::min(bytes, buffer.size());
        if (getentropy(buffer.data(), n) != 0) {
            // No source of randomness: the clock and the address space still keep ids apart
            // between installs, which is all a collector needs of them.
            const auto seed = static_cast<uint64_t>(Clock::Current().UtcNow().time_since_epoch().count()) ^
                              reinterpret_cast<uintptr_t>(&text);
            // Repeats the eight seed bytes, shifted by position: bytes 0 and 8 use the same seed
            // byte but differ by 8 * 131, which is 24 modulo 256.
            for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<unsigned char>((seed >> ((i % 8) * 8)) + i * 131);
        }
        for (size_t i = 0; i < n; ++i) {
            text += kDigits[buffer[i] >> 4];
            text += kDigits[buffer[i] & 15];
        }
        bytes -= n;
    }
    return text;
}

void PlayData::Report(const PlayDataLine& line) {
    if (localRecord) localRecord(line);
    // The local record is written whatever the player chose. Before connecting, the choice is not
    // yet applied, so the report goes on and is held.
    if (connected && !open) return;
    Otlp::Attributes attributes = {{"edgefall.service", std::string(line.service)}};
    attributes.insert(attributes.end(), line.fields.begin(), line.fields.end());
    Send(line.event, std::move(attributes));
}

void PlayData::Send(const std::string& eventName, Otlp::Attributes attributes) {
    attributes.emplace_back("session.id", sessionId);
    attributes.emplace_back("edgefall.build", Build());
    attributes.emplace_back("log.record.uid", RandomHex(16));
    const std::string record = Otlp::EncodeRecord({eventName, Clock::Current().UtcNow(), std::move(attributes)});
    if (!connected) {
        // When the limit is reached the earliest records stay and newer ones are dropped.
        if (waiting.size() < MaxWaiting) waiting.push_back(record);
        return;
    }
    Queue(record);
}

// Needs an outbox: callers get here only once it has been opened.
void PlayData::Queue(const std::string& record) {
    size_t dropped = outbox->Push(record);
    // The count of records the queue had no room for travels as a record of its own.
    for (int tries = 0; dropped > 0 && tries < 2; ++tries) {
        const std::string note = Otlp::EncodeRecord({"dropped",
                                                     Clock::Current().UtcNow(),
                                                     {{"count", static_cast<int64_t>(dropped)},
                                                      {"session.id", sessionId},
                                                      {"edgefall.build", Build()},
                                                      {"log.record.uid", RandomHex(16)}}});
        dropped = outbox->Push(note);
    }
}

std::string PlayData::StoredInstallId() {
    PrefsStore& store = PrefsStore::Current();
    std::string id = store.GetString(InstallIdKey);
    if (IsInstallId(id)) return id;
    // A first run has no key and stays silent; only an unusable stored value is warned about.
    if (store.HasKey(InstallIdKey)) {
        Log::Warning(std::string("Play data: the stored \"") + InstallIdKey +
                     "\" is not 32 hexadecimal digits; a new install id is made.");
    }
    id = RandomHex(16);
    store.SetString(InstallIdKey, id);
    store.Save();
    return id;
}

void PlayData::Connect(const std::string& studioEndpoint, const std::string& studioKey) {
    connected = true;
    endpoint = endpointOverride.empty() ? studioEndpoint : endpointOverride;
    applicationKey = studioKey;
    // Moved out first, so the held records leave memory on both paths below. The clear gives the
    // moved-from vector a known state.
    std::vector<std::string> held = std::move(waiting);
    waiting.clear();
    // Reads the endpoint, so that must be set before this test. It is also false without an
    // outbox, hence the null check below.
    if (!Sharing()) {
        // What an earlier run queued goes too: the player said no, or the studio stopped asking.
        if (outbox) outbox->Discard();
        return;
    }
    OpenOutbox();
    for (const std::string& record : held) Queue(record);
}

void PlayData::OpenOutbox() {
    // The id is made only when sharing opens, and before the envelope that carries it; until then
    // InstallId() is empty.
    installId = StoredInstallId();
    const Otlp::Envelope envelope = Otlp::MakeEnvelope({{"service.name", "edgefall"},
                                                        {"service.version", Build()},
                                                        {"edgefall.platform", platform},
                                                        {"edgefall.install.id", installId},
                                                        {"edgefall.application_key", applicationKey}},
                                                       ScopeName, Build());
    outbox->Open(endpoint, envelope);
    open = true;
}

// The endpoint is filled in by Connect, so this is false before it, even with an override set.
bool PlayData::CanShare() const { return outbox && !endpoint.empty(); }

bool PlayData::Sharing() const {
    if (!CanShare()) return false;
    const PrefsStore& store = PrefsStore::Current();
    return !store.HasKey(SharingKey) || store.GetInt(SharingKey, 1) != 0;
}

void PlayData::SetSharing(bool on) {
    if (!CanShare()) return;
    PrefsStore::Current().SetInt(SharingKey, on ? 1 : 0);
    PrefsStore::Current().Save();
    // Closing makes Report stop after the local record. Turning sharing on again opens the outbox
    // with a new envelope but the same stored install id.
    if (!on && open) {
        outbox->Discard();
        open = false;
    } else if (on && !open && connected) {
        OpenOutbox();
    }
}

void PlayData::SendSoon() {
    if (open) outbox->SendSoon();
}

PlayData& PlayData::Current() { return *CurrentPlayData(); }

// The previous instance is destroyed here, so references obtained from Current must not be kept
// across this call.
void PlayData::SetCurrent(std::unique_ptr<PlayData> playData) {
    CurrentPlayData() = playData ? std::move(playData) : std::make_unique<PlayData>("none", nullptr, nullptr);
}

}  // namespace Engine
