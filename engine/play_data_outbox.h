#pragma once
// Where shared play data waits for delivery: a bounded queue kept on the device (a file in the
// data folder, the page's storage) and sent to the studio's endpoint in batches. A batch leaves
// the queue only once the endpoint accepted it, so a crash, a closed page or a network that is
// down loses nothing the queue holds; failures are tried again with a growing delay.

#include <cstddef>
#include <string>

#include "engine/otlp_logs.h"

namespace Engine {

class PlayDataOutbox {
public:
    // Past either bound the oldest records go first.
    static constexpr size_t MaxRecords = 2000;
    static constexpr size_t MaxBytes = 1 << 20;

    virtual ~PlayDataOutbox() = default;

    // Starts delivering what is queued, and what comes, to `{endpoint}/v1/logs`; every request is
    // the envelope around records.
    virtual void Open(const std::string& endpoint, const Otlp::Envelope& envelope) = 0;
    // Queues one encoded record; returns how many of the oldest were dropped to make room.
    virtual size_t Push(const std::string& record) = 0;
    // A moment worth a batch (a level ended): sends unless a failure's delay is running.
    virtual void SendSoon() = 0;
    // The player stopped sharing: everything queued is deleted and nothing more is sent.
    virtual void Discard() = 0;
};

}  // namespace Engine
