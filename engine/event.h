#pragma once
// A list of callbacks named by what happened. Callbacks run in subscription order; raising with
// no subscribers does nothing. A callback may subscribe or unsubscribe (itself or others) while
// the event is raised: callbacks added during a raise wait for the next one, and removed ones
// are skipped. Raising allocates nothing: entries live in a deque (stable under push_back) and
// removals during a raise are only marked, then swept when the outermost raise ends.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : entries(other.entries), lastId(other.lastId), live(other.live) { Sweep(); }
    Event& operator=(const Event& other) {
        entries = other.entries;
        lastId = other.lastId;
        live = other.live;
        raising = 0;
        Sweep();
        return *this;
    }

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = ++lastId;
        entries.push_back({id, std::move(callback), true});
        ++live;
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (Entry& e : entries) {
            if (e.id == id && e.active) {
                Remove(e);
                return;
            }
        }
    }

    void Clear() {
        for (Entry& e : entries) {
            if (e.active) Remove(e);
        }
    }

    // Trades subscribers with `other`, allocating nothing; neither may be raising. Each event
    // keeps its own id count, so that an id handed out before is never handed out again.
    void SwapSubscribers(Event& other) noexcept {
        entries.swap(other.entries);
        std::swap(live, other.live);
    }

    bool HasSubscribers() const { return live > 0; }
    size_t Count() const { return live; }

    // Const like a call: raising changes no subscription of its own accord.
    void Raise(Args... args) const {
        if (live == 0) return;
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries[i];
            if (e.active) e.callback(args...);
        }
        if (--raising == 0) Sweep();
    }

private:
    struct Entry {
        SubscriptionId id;
        Callback callback;
        bool active;
    };

    void Remove(Entry& e) {
        e.active = false;
        --live;
        if (raising == 0) Sweep();
    }

    void Sweep() const {
        if (live == entries.size()) return;
        std::erase_if(entries, [](const Entry& e) { return !e.active; });
    }

    // Mutable so a const raise can sweep what its callbacks removed.
    mutable std::deque<Entry> entries;
    SubscriptionId lastId = 0;
    size_t live = 0;
    mutable int raising = 0;
};

}  // namespace Engine
