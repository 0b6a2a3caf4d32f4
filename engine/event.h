#pragma once
// A list of callbacks named by what happened. Callbacks run in subscription order; raising with
// no subscribers does nothing. A callback may subscribe or unsubscribe (itself or others) while
// the event is raised: callbacks added during a raise wait until the outermost raise is over, and
// removed ones are skipped. An event allocates nothing until its first subscription, and raising
// allocates nothing: during a raise new entries wait in a list of their own, so the entries being
// called never move, and removals are only marked, then swept when the outermost raise ends.
// Both lists keep their room, so an event that is subscribed and emptied over and over settles.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/callback.h"

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = Engine::Callback<void(Args...)>;

    Event() = default;
    Event(const Event& other) : entries(other.entries), lastId(other.lastId), live(other.live), removed(other.removed) {
        entries.insert(entries.end(), other.added.begin(), other.added.end());
        Sweep();
    }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        entries = other.entries;
        entries.insert(entries.end(), other.added.begin(), other.added.end());
        added.clear();
        lastId = other.lastId;
        live = other.live;
        removed = other.removed;
        raising = 0;
        Sweep();
        return *this;
    }

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = ++lastId;
        (raising > 0 ? added : entries).push_back({id, std::move(callback), true});
        ++live;
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (std::vector<Entry>* list : {&entries, &added}) {
            for (Entry& e : *list) {
                if (e.id == id && e.active) {
                    Remove(e);
                    return;
                }
            }
        }
    }

    void Clear() {
        for (std::vector<Entry>* list : {&entries, &added}) {
            for (Entry& e : *list) {
                if (e.active) Remove(e);
            }
        }
    }

    // Trades subscribers with `other`, allocating nothing; neither may be raising. Each event
    // keeps its own id count, so that an id handed out before is never handed out again.
    void SwapSubscribers(Event& other) noexcept {
        entries.swap(other.entries);
        added.swap(other.added);
        std::swap(live, other.live);
        std::swap(removed, other.removed);
    }

    // Room for `count` subscribers, made now and kept: for an event that is subscribed and
    // emptied in play, so that its first subscription there allocates nothing either.
    void Reserve(size_t count) { entries.reserve(count); }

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
        ++removed;
        if (raising == 0) Sweep();
    }

    // Drops removed entries and lets those added during a raise join the others.
    void Sweep() const {
        if (removed > 0) {
            std::erase_if(entries, [](const Entry& e) { return !e.active; });
            removed = 0;
        }
        if (added.empty()) return;
        for (Entry& e : added) {
            if (e.active) entries.push_back(std::move(e));
        }
        added.clear();
    }

    // Mutable so a const raise can sweep what its callbacks removed.
    mutable std::vector<Entry> entries;
    mutable std::vector<Entry> added;  // subscribed during a raise
    SubscriptionId lastId = 0;
    size_t live = 0;
    mutable size_t removed = 0;  // marked, not yet swept
    mutable int raising = 0;
};

}  // namespace Engine
