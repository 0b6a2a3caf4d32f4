#pragma once
// The desktop's and the headless game's outbox for shared play data: the queue is an OutboxFile
// in the data folder, and a thread of its own sends it to `{endpoint}/v1/logs` in batches, so the
// frame never waits on the network. It sends when opened, when a level ended (SendSoon), and every
// 30 s while records wait. A batch leaves the queue only on a 2xx answer; a failure waits 2 s, then
// twice as long each time up to 5 min (or what the answer's Retry-After asks), and a level's end
// does not cut that wait short. A batch the endpoint will never take (a 4xx other than 408 and 429:
// malformed, too large, not allowed) is dropped with a warning, so that it cannot hold up every
// record behind it.
//
// Closing (the destructor) gives a request on its way, or one last batch, at most 2 s; what is not
// delivered stays in the file for the next run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/play_data_outbox.h"
#include "frontends/native/outbox_file.h"

namespace Native {

class HttpOutbox final : public Engine::PlayDataOutbox {
public:
    struct Timing {
        std::chrono::milliseconds every{30000};
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds longestRetry{300000};
        std::chrono::milliseconds request{10000};
        std::chrono::milliseconds closing{2000};
    };
    // A request holds at most this much.
    static constexpr size_t BatchRecords = 500;
    static constexpr size_t BatchBytes = 512 * 1024;

    explicit HttpOutbox(std::filesystem::path queueFile, Timing timing);
    explicit HttpOutbox(std::filesystem::path queueFile) : HttpOutbox(std::move(queueFile), Timing{}) {}
    ~HttpOutbox() override;

    void Open(const std::string& endpoint, const Engine::Otlp::Envelope& envelope) override;
    size_t Push(const std::string& record) override;
    void SendSoon() override;
    void Discard() override;

    // Requests that got no 2xx answer so far.
    size_t FailedRequests() const { return failedRequests; }

    // What an answer's status means for its batch.
    enum class Verdict { Delivered, Again, Refused };
    static Verdict VerdictOf(int status);
    // The wait before the next attempt after one more failure: Retry-After where the answer gave one
    // (up to an hour), else the first delay, then twice the last one up to the longest.
    static std::chrono::milliseconds RetryDelay(std::chrono::milliseconds last, std::chrono::seconds retryAfter,
                                                const Timing& timing);

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void Stop();
    // One request with the oldest records; the answer's retry delay when it failed.
    std::optional<std::chrono::seconds> SendBatch(std::unique_lock<std::mutex>& lock);
    // Warnings come from the sending thread and are told on the frame thread, where the log lives.
    void TellWarnings();

    OutboxFile queue;
    Timing timing;
    std::string url;
    Engine::Otlp::Envelope envelope;
    std::mutex mutex;
    std::condition_variable wake;
    bool soon = false;
    bool closing = false;
    bool discarding = false;
    Clock::time_point giveUpAt = Clock::time_point::max();
    std::chrono::milliseconds retryDelay{0};
    Clock::time_point retryAt{};
    std::atomic<size_t> failedRequests{0};
    std::vector<std::string> warnings;
    std::thread sender;
};

}  // namespace Native
