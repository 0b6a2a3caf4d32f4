/*
 * Queues records on the caller's thread and posts them in batches from a sender thread that Open
 * starts. The flags `soon`, `closing` and `discarding` are how the caller steers the sender; both
 * sides change them under `mutex` while it runs, and `wake` ends its sleep. Stop joins the sender,
 * so Open and Discard can then work on the url, the envelope and the queue without it. Warnings
 * take the opposite way: the sender collects them and the next call from outside logs them.
 */
#include "frontends/native/http_outbox.h"

#include <algorithm>

#include "engine/log.h"
#include "frontends/native/http_post.h"

namespace Native {
namespace {

// A collector asking for more than this is misconfigured; the records are better tried again.
constexpr std::chrono::seconds kLongestRetryAfter{3600};

}  // namespace

// Redirects, server errors and anything below 200 count as passing trouble, so the batch is kept.
HttpOutbox::Verdict HttpOutbox::VerdictOf(int status) {
    if (status >= 200 && status <= 299) return Verdict::Delivered;
    // A timeout or too many requests will pass; any other client error is about the batch itself.
    if (status >= 400 && status <= 499 && status != 408 && status != 429) return Verdict::Refused;
    return Verdict::Again;
}

// With the default timing, failures in a row wait 2, 4, 8 and so on to 256 s, then 300 s. A
// Retry-After of 7200 s is cut to 3600 s and is not bound by `longestRetry`; a `last` of 0 means
// that no failure came before.
std::chrono::milliseconds HttpOutbox::RetryDelay(std::chrono::milliseconds last, std::chrono::seconds retryAfter,
                                                 const Timing& timing) {
    if (retryAfter.count() > 0) return std::min(retryAfter, kLongestRetryAfter);
    if (last.count() == 0) return timing.firstRetry;
    return std::min(last * 2, timing.longestRetry);
}

HttpOutbox::HttpOutbox(std::filesystem::path queueFile, Timing timing)
    : queue(std::move(queueFile), MaxRecords, MaxBytes), timing(timing) {}

HttpOutbox::~HttpOutbox() {
    {
        std::lock_guard lock(mutex);
        closing = true;
        giveUpAt = Clock::now() + timing.closing;
    }
    // The lock is released before the join, because the sender needs it to finish. Warnings are
    // told after the join, so those of the last batch are included.
    wake.notify_all();
    if (sender.joinable()) sender.join();
    TellWarnings();
}

void HttpOutbox::TellWarnings() {
    std::vector<std::string> told;
    {
        std::lock_guard lock(mutex);
        told.swap(warnings);
    }
    for (const std::string& warning : told) Engine::Log::Warning(warning);
}

// Ends the sender without a last batch. A request on its way is broken off when its giveUp check
// next sees `discarding`. Does nothing to the queue, and is harmless when no sender was started.
void HttpOutbox::Stop() {
    {
        std::lock_guard lock(mutex);
        discarding = true;
    }
    wake.notify_all();
    if (sender.joinable()) sender.join();
}

void HttpOutbox::Open(const std::string& endpoint, const Engine::Otlp::Envelope& requestEnvelope) {
    Stop();
    queue.Load();
    url = endpoint + "/v1/logs";
    envelope = requestEnvelope;
    discarding = false;
    closing = false;
    soon = true;  // what an earlier run left goes first
    retryDelay = std::chrono::milliseconds(0);
    sender = std::thread([this] { Run(); });
}

size_t HttpOutbox::Push(const std::string& record) {
    TellWarnings();
    return queue.Push(record);
}

void HttpOutbox::SendSoon() {
    TellWarnings();
    {
        std::lock_guard lock(mutex);
        soon = true;
    }
    wake.notify_all();
}

void HttpOutbox::Discard() {
    Stop();
    queue.Clear();
}

// Holds the lock except while it sleeps or a request is on its way.
void HttpOutbox::Run() {
    std::unique_lock lock(mutex);
    Clock::time_point nextRegular = Clock::now() + timing.every;
    while (!discarding) {
        const bool failing = retryDelay.count() > 0;
        if (closing) {
            // One last batch, unless the wait after a failure is still running.
            if (!failing || Clock::now() >= retryAt) SendBatch(lock);
            return;
        }
        const Clock::time_point now = Clock::now();
        // A failure's wait outranks `soon`, so SendSoon cannot shorten it.
        const Clock::time_point due = failing ? retryAt : (soon ? now : nextRegular);
        if (now < due) {
            wake.wait_until(lock, due);
            continue;
        }
        soon = false;
        nextRegular = now + timing.every;
        if (queue.Size() == 0) continue;
        const std::optional<std::chrono::seconds> failed = SendBatch(lock);
        if (!failed) {
            retryDelay = std::chrono::milliseconds(0);
            // A backlog goes out without pauses: 1200 small records leave as 500, 500 and 200.
            soon = queue.Size() > 0;
        } else if (!discarding) {
            retryDelay = RetryDelay(retryDelay, *failed, timing);
            retryAt = Clock::now() + retryDelay;
        }
    }
}

// Called with the lock held and returns with it held. Nothing returned means there is no failure
// to wait for, which includes an empty queue and a refused batch; 0 seconds is still a failure,
// one without a Retry-After.
std::optional<std::chrono::seconds> HttpOutbox::SendBatch(std::unique_lock<std::mutex>& lock) {
    const OutboxFile::Batch batch = queue.Oldest(BatchRecords, BatchBytes);
    if (batch.records.empty()) return std::nullopt;
    const std::string body = envelope.Wrap(batch.records);
    // The lock must be open during the request: giveUp takes the same mutex on this thread, and
    // SendSoon would otherwise block the frame until the answer came.
    lock.unlock();
    const auto giveUp = [this] {
        std::lock_guard guard(mutex);
        return discarding || Clock::now() >= giveUpAt;
    };
    const PostAnswer answer = PostJson(url, body, timing.request, giveUp);
    lock.lock();
    const Verdict verdict = VerdictOf(answer.status);
    if (verdict != Verdict::Delivered) ++failedRequests;
    if (discarding || verdict == Verdict::Again) return answer.retryAfter;
    if (verdict == Verdict::Refused) {
        warnings.push_back("Play data: the endpoint refused " + std::to_string(batch.records.size()) +
                           " record(s) with status " + std::to_string(answer.status) +
                           ", which sending again would not change; they are dropped so that the records "
                           "after them can go.");
    }
    queue.Remove(batch);
    return std::nullopt;
}

}  // namespace Native
