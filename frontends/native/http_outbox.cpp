#include "frontends/native/http_outbox.h"

#include <algorithm>

#include "frontends/native/http_post.h"

namespace Native {

HttpOutbox::HttpOutbox(std::filesystem::path queueFile, Timing timing)
    : queue(std::move(queueFile), MaxRecords, MaxBytes), timing(timing) {}

HttpOutbox::~HttpOutbox() {
    {
        std::lock_guard lock(mutex);
        closing = true;
        giveUpAt = Clock::now() + timing.closing;
    }
    wake.notify_all();
    if (sender.joinable()) sender.join();
}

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

size_t HttpOutbox::Push(const std::string& record) { return queue.Push(record); }

void HttpOutbox::SendSoon() {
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

void HttpOutbox::Run() {
    std::unique_lock lock(mutex);
    Clock::time_point nextRegular = Clock::now() + timing.every;
    while (!discarding) {
        const bool failing = retryDelay.count() > 0;
        if (closing) {
            if (!failing || Clock::now() >= retryAt) SendBatch(lock);
            return;
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point due = failing ? retryAt : (soon ? now : nextRegular);
        if (now < due) {
            wake.wait_until(lock, due);
            continue;
        }
        soon = false;
        nextRegular = now + timing.every;
        if (queue.Size() == 0) continue;
        if (SendBatch(lock)) {
            retryDelay = std::chrono::milliseconds(0);
            soon = queue.Size() > 0;
        } else if (!discarding) {
            retryDelay = failing ? std::min(retryDelay * 2, timing.longestRetry) : timing.firstRetry;
            retryAt = Clock::now() + retryDelay;
        }
    }
}

bool HttpOutbox::SendBatch(std::unique_lock<std::mutex>& lock) {
    const OutboxFile::Batch batch = queue.Oldest(BatchRecords, BatchBytes);
    if (batch.records.empty()) return true;
    const std::string body = envelope.Wrap(batch.records);
    lock.unlock();
    const auto giveUp = [this] {
        std::lock_guard guard(mutex);
        return discarding || Clock::now() >= giveUpAt;
    };
    const int status = PostJson(url, body, timing.request, giveUp);
    lock.lock();
    if (status < 200 || status > 299 || discarding) {
        ++failedRequests;
        return false;
    }
    queue.Remove(batch);
    return true;
}

}  // namespace Native
