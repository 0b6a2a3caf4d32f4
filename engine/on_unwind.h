#pragma once
// A cleanup for a scope that an exception may leave: it runs then, and not when the scope ends
// normally and dismisses it first. Where exceptions are off it never runs, and costs nothing.

#include <utility>

namespace Engine {

template <class Cleanup>
class OnUnwind {
public:
    explicit OnUnwind(Cleanup cleanup) : cleanup(std::move(cleanup)) {}
    OnUnwind(const OnUnwind&) = delete;
    OnUnwind& operator=(const OnUnwind&) = delete;
    ~OnUnwind() {
        if (armed) cleanup();
    }

    void Dismiss() { armed = false; }

private:
    Cleanup cleanup;
    bool armed = true;
};

}  // namespace Engine
