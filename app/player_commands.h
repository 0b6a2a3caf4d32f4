#pragma once
// Every command the player gives, from every frontend: swipes by direction, undo, restart, hint,
// mute, and the pointer's samples. A frontend only translates its keys, touches and clicks into
// these; when a swipe starts is decided here, once, for all of them.
//
// A swipe starts at once when the block can take it: a level is being played, its block rests,
// no asked hint is still being worked out, and no panel covers the board. A swipe asked while the
// block slides (or while a hint is worked out) waits, and the waiting swipes start one by one, in
// the order they were asked, each when the block rests again; so typing a known solution at any
// speed plays exactly that solution. At most MaxWaitingSwipes wait: one asked beyond them is
// dropped. The waiting swipes are dropped when the level ends, is restarted or built again (an
// undo), and a swipe asked when no level is being played (during the completion sequence, before
// the first level) or while a panel covers the board is dropped: nothing typed for one level is
// ever played on the next.
//
// Pointer samples go on to the game's polled pointer untouched; touch keeps its own rules (a drag
// of the minimum distance swipes, drags during a slide are ignored).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/event.h"
#include "engine/math_types.h"
#include "rules/swipe.h"

namespace App {

class GameScene;

enum class PlayerCommand { SwipeUp, SwipeDown, SwipeLeft, SwipeRight, Undo, Restart, Hint, Mute };

class PlayerCommands {
public:
    static constexpr size_t MaxWaitingSwipes = 3;

    // Follows the game's levels for as long as it lives; the game must outlive it.
    explicit PlayerCommands(GameScene& game);
    PlayerCommands(const PlayerCommands&) = delete;
    PlayerCommands& operator=(const PlayerCommands&) = delete;
    ~PlayerCommands();

    void Give(PlayerCommand command);
    void Swipe(Rules::Swipe swipe);
    // Undo, restart and hint act at once, as their buttons do; undo and restart drop the waiting
    // swipes.
    void Undo();
    void Restart();
    void Hint();
    void Mute();

    // A sample of the pointer (the mouse or the first touch): whether it is down and where, in
    // pixels from the screen's bottom-left corner.
    void Pointer(bool down, Engine::Vec2 position);
    // Wheel travel in pixels, positive towards the end of a list.
    void Wheel(float pixels);

    // Starts the waiting swipe whose turn it is, if the block can take it. Run before each frame.
    void BeforeFrame();

    // A swipe asked now would start at once: the block can take it and none waits.
    bool Ready() const;
    size_t WaitingSwipes() const { return waitingCount; }

private:
    bool BlockCanTakeSwipe() const;
    bool TakesSwipes() const;
    void StartSwipe(Rules::Swipe swipe);
    void DropWaitingSwipes() { waitingCount = 0; }

    GameScene& game;
    // A ring of the waiting swipes, oldest at `first`.
    std::array<Rules::Swipe, MaxWaitingSwipes> waiting{};
    size_t first = 0;
    size_t waitingCount = 0;
    // The level the waiting swipes were asked on.
    const void* waitingFor = nullptr;
    Engine::SubscriptionId runStartedSubscription = 0;
    Engine::SubscriptionId completedSubscription = 0;
};

}  // namespace App
