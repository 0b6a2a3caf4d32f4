#pragma once
// Frame-stepped routines on C++20 coroutines.
//
// A Routine starts suspended: a factory's routine has not run yet. It runs when it is started on a
// host, waited on as a nested routine, or added to a chain. Each step ends with
// `co_yield <WaitInstruction>`; `co_return` or falling off the end finishes the routine.
// Coroutine parameters are copied into the frame, so pass by value, and never write coroutine
// lambdas with captures (the captures die with the lambda object): write a named function.

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/coroutine_compat.h"
#include "engine/frame_allocator.h"

namespace Engine {

struct RoutineState;

// Identifies one started routine on its host. Empty when the routine ended within its first step.
// Handles compare by identity.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineState* state, uint64_t serial) : state(state), serial(serial) {}

    bool Empty() const { return state == nullptr; }
    explicit operator bool() const { return state != nullptr; }
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;

    RoutineState* State() const { return state; }
    uint64_t Serial() const { return serial; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    RoutineState* state = nullptr;
    uint64_t serial = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle); }
    // Hands the coroutine frame to a scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Anything that can stand as a wait: asked at once, then once per frame, until it says false.
class WaitCondition {
public:
    virtual ~WaitCondition() = default;
    virtual bool StillWaiting() const = 0;
};

struct PlainWait;

// What a step waits for before the next step runs.
class WaitInstruction {
public:
    enum class Kind : uint8_t { NextFrame, Seconds, FixedStep, RoutineEnd, NestedRoutine, Condition };

    // The empty instruction: the next step runs in the next frame.
    WaitInstruction() = default;
    WaitInstruction(PlainWait wait);
    // Waiting on a routine handle waits for its end; an empty handle waits like NextFrame.
    WaitInstruction(RoutineHandle h) : kind(h.Empty() ? Kind::NextFrame : Kind::RoutineEnd), handle(h) {}

    static WaitInstruction NextFrame() { return {}; }
    static WaitInstruction Seconds(float seconds) {
        WaitInstruction w;
        w.kind = Kind::Seconds;
        w.seconds = seconds;
        return w;
    }
    static WaitInstruction FixedStep() {
        WaitInstruction w;
        w.kind = Kind::FixedStep;
        return w;
    }
    static WaitInstruction RoutineEnd(RoutineHandle h) { return WaitInstruction(h); }
    static WaitInstruction Nested(Routine routine) {
        WaitInstruction w;
        w.kind = Kind::NestedRoutine;
        w.nested = std::move(routine);
        return w;
    }
    static WaitInstruction Condition(std::shared_ptr<const WaitCondition> condition) {
        WaitInstruction w;
        w.kind = Kind::Condition;
        w.condition = std::move(condition);
        return w;
    }

    Kind GetKind() const { return kind; }
    float GetSeconds() const { return seconds; }
    RoutineHandle GetHandle() const { return handle; }
    Routine TakeNested() { return std::move(nested); }
    std::shared_ptr<const WaitCondition> TakeCondition() { return std::move(condition); }

private:
    friend struct Routine::promise_type;

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    RoutineHandle handle;
    Routine nested;
    std::shared_ptr<const WaitCondition> condition;
};

// A wait that holds no routine, handle or condition: the next frame, a fixed step, or seconds.
// Yielding one sets two fields of the promise instead of building, moving and destroying a whole
// WaitInstruction, which counts in routines that step every frame (tweens, ramps).
struct PlainWait {
    WaitInstruction::Kind kind = WaitInstruction::Kind::NextFrame;
    float seconds = 0;
};

inline WaitInstruction::WaitInstruction(PlainWait wait) : kind(wait.kind), seconds(wait.seconds) {}

namespace Wait {
constexpr PlainWait NextFrame() { return {WaitInstruction::Kind::NextFrame, 0}; }
constexpr PlainWait FixedStep() { return {WaitInstruction::Kind::FixedStep, 0}; }
constexpr PlainWait Seconds(float seconds) { return {WaitInstruction::Kind::Seconds, seconds}; }
}  // namespace Wait

struct Routine::promise_type {
    WaitInstruction pending;
#if defined(__cpp_exceptions)
    // An error out of the routine's body, let out of the scheduler's call that resumed it.
    std::exception_ptr exception;
#endif

    static void* operator new(size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* frame, size_t size) noexcept { FrameAllocator::Deallocate(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    coro::suspend_always yield_value(WaitInstruction wait) noexcept {
        pending = std::move(wait);
        return {};
    }
    // The scheduler has taken any routine or condition out of the last instruction, so a plain
    // wait only needs its kind and seconds.
    coro::suspend_always yield_value(PlainWait wait) noexcept {
        pending.kind = wait.kind;
        pending.seconds = wait.seconds;
        return {};
    }
    void return_void() noexcept {}
#if defined(__cpp_exceptions)
    void unhandled_exception() noexcept { exception = std::current_exception(); }
    bool Threw() const { return exception != nullptr; }
#else
    void unhandled_exception() noexcept {}  // nothing is thrown where exceptions are off
    static constexpr bool Threw() { return false; }
#endif
};

}  // namespace Engine
