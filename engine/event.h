#pragma once
// A list of callbacks named by what happened. Callbacks run in subscription order; raising with
// no subscribers does nothing. A callback may unsubscribe itself or others while the event is
// being raised: the raise works on a snapshot, and skips callbacks removed in the meantime.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = ++lastId;
        entries.push_back({id, std::move(callback)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->id == id) {
                entries.erase(it);
                return;
            }
        }
    }

    void Clear() { entries.clear(); }
    bool HasSubscribers() const { return !entries.empty(); }
    size_t Count() const { return entries.size(); }

    void Raise(Args... args) const {
        if (entries.empty()) return;
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) {
            if (IsSubscribed(e.id)) e.callback(args...);
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Callback callback;
    };

    bool IsSubscribed(SubscriptionId id) const {
        for (const Entry& e : entries) {
            if (e.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> entries;
    SubscriptionId lastId = 0;
};

}  // namespace Engine
