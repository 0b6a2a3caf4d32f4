#pragma once
// The web build's outbox for shared play data. The game hands over each record as it encoded it;
// the page's script keeps the queue and sends it, so the game's code holds no queue or sender.
//
// The queue lives in the page's local storage under "edgefall.playdata" (the records, one per
// line), so a closed or crashed tab keeps it and the next visit sends it. The page sends a batch
// once opened, after a level (SendSoon), every 30 s while the page is shown, when the network
// comes back, and when the page is hidden or closed: the game's Pause and its closing ask for a
// batch then, and a page that is no longer shown sends at once with keepalive (the request
// outlives the page), skipping the records already on their way. A batch goes gzip-compressed
// where the browser has CompressionStream, but when the page is leaving, which leaves no time to
// wait for the compression.
//
// A batch leaves the queue only on a 2xx answer. A 4xx other than 408 and 429 is about the batch
// itself and drops it with a warning; any other failure waits 2 s, then twice as long each time
// up to 5 min, or what the answer's Retry-After asks (where the endpoint lets the page read it).
// A batch on its way when the page closes stays queued and goes again with the next visit: every
// record's id lets the collector drop the repeat.
//
// The queue is kept smaller than on the desktop (MaxChars): it shares the origin's storage with the
// player's save, which must always find room. Without storage (private modes) the queue lives in the
// page's memory.

#include <string>

#include "engine/play_data_outbox.h"

namespace Web {

class PageOutbox final : public Engine::PlayDataOutbox {
public:
    static constexpr size_t MaxChars = 256 * 1024;

    // A collector on this machine named by the page's address (?analytics-endpoint=
    // http://127.0.0.1:4318), so that a build can be tried against a local collector without
    // rebuilding its content; empty when there is none. Nothing but a loopback address is taken
    // from the address: a link must not send a player's play data, or the key, elsewhere.
    static std::string LocalEndpointFromAddress();

    void Open(const std::string& endpoint, const Engine::Otlp::Envelope& envelope) override;
    size_t Push(const std::string& record) override;
    void SendSoon() override;
    void Discard() override;
};

}  // namespace Web
