/*
 * Runs the play data queue in the page's JavaScript. PlayDataOpen builds functions around one
 * shared state and leaves push, send and close in Module.playData, through which the C++ methods
 * at the end reach them. A push only stores the record; send reads the queue, posts the oldest
 * records that are not in `onTheWay`, and on the answer either removes them and sends the next
 * batch or has `wait` set a timer for another try. While Module.playData is not set, a push keeps
 * nothing and returns 0, and a send does nothing.
 */
#include "frontends/web/page_outbox.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/analytics_key_reader.h"

namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, PlayDataOpen, (const char* endpoint, const char* prefix, const char* suffix, int maxRecords,
                           int maxChars), {
    var key = "edgefall.playdata";
    var url = UTF8ToString(endpoint) + "/v1/logs";
    var head = UTF8ToString(prefix);
    var tail = UTF8ToString(suffix);
    // A page's keepalive requests may carry 64 KiB in all.
    var batchRecords = 200;
    var batchChars = 60000;
    if (Module.playData) Module.playData.close();
    var storage = null;
    try {
        storage = window.localStorage;
        // Reaching the storage or reading from it can throw, so one trial read decides whether
        // this queue lives in storage or in `memory`.
        storage.getItem(key);
    } catch (e) {
        storage = null;
    }
    var memory = "";
    var onTheWay = new Set();
    var open = true;
    var delay = 0;
    var retryAt = 0;
    var retry = 0;
    // One record a line; a line that is no record (a damaged queue) is left out.
    var read = function () {
        var text = memory;
        try {
            if (storage) text = storage.getItem(key) || "";
        } catch (e) {
        }
        // Only the first character is tested; the record is not parsed. Splitting an empty text
        // gives one empty string, which this drops as well.
        return text.split("\n").filter(function (r) { return r.charAt(0) === "{"; });
    };
    var write = function (list) {
        var text = list.join("\n");
        if (!storage) {
            memory = text;
            return true;
        }
        try {
            // An empty queue leaves no key behind.
            if (text) storage.setItem(key, text);
            else storage.removeItem(key);
            return true;
        } catch (e) {
            return false;
        }
    };
    var wait = function (asked) {
        // Without a wait asked for, repeated failures give 2 s, 4 s, 8 s and so on to 256 s, then
        // stay at 300 s. A wait asked for is capped at an hour and becomes the base of the next
        // doubling: after 10 s asked, a plain failure waits 20 s.
        delay = asked > 0 ? Math.min(asked, 3600000) : Math.min(delay ? delay * 2 : 2000, 300000);
        retryAt = Date.now() + delay;
        // Keeps at most one retry timer pending.
        clearTimeout(retry);
        retry = setTimeout(send, delay);
    };
    // Readable when the endpoint exposes it to the page (Access-Control-Expose-Headers).
    var retryAfter = function (response) {
        var text = (response.headers.get("Retry-After") || "").trim();
        if (!text) return 0;
        // "120" becomes 120000 ms, and a date becomes the time left until it. A past date is
        // negative and an unreadable one NaN; both fail the test below and give 0, which `wait`
        // takes as nothing asked.
        var ms = /^[0-9]+$/.test(text) ? Number(text) * 1000 : Date.parse(text) - Date.now();
        return ms > 0 ? ms : 0;
    };
    var post = function (body, gzip) {
        var headers = { "Content-Type": "application/json" };
        if (gzip) headers["Content-Encoding"] = "gzip";
        return fetch(url, { method: "POST", headers: headers, body: body, keepalive: true, credentials: "omit" });
    };
    var send = function () {
        if (!open) return;
        // A page no longer shown may be closed any moment: it sends at once, what is not on its way.
        var leaving = document.visibilityState === "hidden";
        // While the page is shown, one batch goes at a time and not before `retryAt`. A hidden
        // page passes over both limits, so several requests can then run at once.
        if (!leaving && (onTheWay.size || Date.now() < retryAt)) return;
        var list = read();
        var batch = [];
        var size = 0;
        for (var i = 0; i < list.length && batch.length < batchRecords; i++) {
            if (onTheWay.has(list[i])) continue;
            // Records of 40000 and 30000 characters come to 70002 with their separators, so the
            // second waits for the next batch. The first is taken whatever its size, or it would
            // block the queue for good.
            if (batch.length && size + list[i].length + 1 > batchChars) break;
            batch.push(list[i]);
            size += list[i].length + 1;
        }
        if (!batch.length) return;
        // Marked before the request starts, so that a send during it, as when the page is hidden,
        // does not take the same records again.
        batch.forEach(function (r) { onTheWay.add(r); });
        var settle = function () { batch.forEach(function (r) { onTheWay.delete(r); }); };
        var body = head + batch.join(",") + tail;
        var request;
        try {
            request = !leaving && typeof CompressionStream === "function"
                ? new Response(new Blob([body]).stream().pipeThrough(new CompressionStream("gzip"))).arrayBuffer()
                      .then(function (gzipped) { return post(gzipped, true); })
                : post(body, false);
        } catch (e) {
            // Made a rejection so that a throw while building the request also reaches `settle`
            // and `wait`; otherwise its records would stay marked as on their way and be skipped
            // from then on.
            request = Promise.reject(e);
        }
        request.then(function (response) {
            settle();
            var status = response.status;
            // A client error but a timeout or too many requests is about the batch itself.
            var refused = status >= 400 && status < 500 && status !== 408 && status !== 429;
            if (!response.ok && !refused) return wait(retryAfter(response));
            if (refused) {
                console.warn("Play data: the endpoint refused " + batch.length + " record(s) with status " + status +
                             ", which sending again would not change; they are dropped so that the records after " +
                             "them can go.");
            }
            var gone = new Set(batch);
            // The queue is read again instead of reusing `list`, because a push may have added or
            // dropped records while the request ran.
            write(read().filter(function (r) { return !gone.has(r); }));
            delay = 0;
            retryAt = 0;
            // Goes on batch by batch until `send` finds nothing left to take.
            send();
        }, function () {
            settle();
            wait(0);
        });
    };
    var onOnline = function () {
        // Only the waiting time is lifted; `delay` stays, so another failure goes on from the
        // longer wait.
        retryAt = 0;
        send();
    };
    var every = setInterval(function () { if (document.visibilityState !== "hidden") send(); }, 30000);
    window.addEventListener("online", onOnline);
    Module.playData = {
        push: function (record) {
            var list = read();
            list.push(record);
            var chars = 0;
            list.forEach(function (r) { chars += r.length + 1; });
            var dropped = 0;
            // The newest record stays even when it alone is over maxChars.
            while (list.length > 1 && (list.length > maxRecords || chars > maxChars)) {
                chars -= list.shift().length + 1;
                dropped++;
            }
            // Storage too full for the queue: the oldest half goes, the player's save keeps its room.
            while (!write(list)) {
                // Rounded up so that a lone record can go too: 5 records become 2, then 1, then
                // none. The count returned then includes the record just pushed.
                var half = Math.ceil(list.length / 2);
                list = list.slice(half);
                dropped += half;
            }
            return dropped;
        },
        send: send,
        close: function () {
            // A request under way is not aborted. Its answer is still handled, but the send that
            // follows, at once or from a timer, stops at the test of `open`.
            open = false;
            clearInterval(every);
            clearTimeout(retry);
            window.removeEventListener("online", onOnline);
        }
    };
    send();
});
// clang-format on

// clang-format off
EM_JS(char*, AddressEndpoint, (), {
    var url = new URLSearchParams(window.location.search).get("analytics-endpoint");
    if (!url) return 0;
    var size = lengthBytesUTF8(url) + 1;
    var pointer = _malloc(size);
    stringToUTF8(url, pointer, size);
    return pointer;
});
// clang-format on

// clang-format off
EM_JS(int, PlayDataPush, (const char* record), {
    return Module.playData ? Module.playData.push(UTF8ToString(record)) : 0;
});
// clang-format on

// clang-format off
EM_JS(void, PlayDataSend, (), {
    if (Module.playData) Module.playData.send();
});
// clang-format on

// clang-format off
EM_JS(void, PlayDataDiscard, (), {
    if (Module.playData) Module.playData.close();
    Module.playData = null;
    try {
        // Removed by name and not through Module.playData, so a queue left by an earlier visit
        // goes even if none was opened in this one.
        window.localStorage.removeItem("edgefall.playdata");
    } catch (e) {
    }
});
// clang-format on

}  // namespace

namespace Web {

std::string PageOutbox::LocalEndpointFromAddress() {
    // The script allocated the text with _malloc, so it is released with free on each way out.
    const std::unique_ptr<char, void (*)(void*)> text(AddressEndpoint(), &std::free);
    if (!text) return "";
    const std::optional<std::string> url = Engine::AnalyticsKeyRead::Endpoint(text.get());
    if (!url || url->rfind("http://", 0) != 0) return "";  // Endpoint takes http:// only to this machine
    return *url;
}

void PageOutbox::Open(const std::string& endpoint, const Engine::Otlp::Envelope& envelope) {
    // The pointers need to last only for this call: the script copies the texts into strings of
    // its own. Opening again closes the earlier queue first, which stops its timers.
    PlayDataOpen(endpoint.c_str(), envelope.prefix.c_str(), envelope.suffix.c_str(), static_cast<int>(MaxRecords),
                 static_cast<int>(MaxChars));
}

size_t PageOutbox::Push(const std::string& record) { return static_cast<size_t>(PlayDataPush(record.c_str())); }

void PageOutbox::SendSoon() { PlayDataSend(); }

void PageOutbox::Discard() { PlayDataDiscard(); }

}  // namespace Web
