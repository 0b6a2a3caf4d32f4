#pragma once
// The pieces' moves on the board's grid, animated. What a move of the player block along a grid
// direction does is the rules' (Rules::PlanSwipe): which cells it takes, which cubes it pushes at
// each step, where it is refused. This plays that plan: each step of the block pushes the planned
// cubes with once-moves of their own (the nearest first announced, each pushing the next) and then
// moves the block one cell. Any other move (a cube's or an offset of more than one cell, which only
// code asks for) goes where it is told. A piece whose move ends outside the board is reported
// through PartMovedOutsideField and is never moved again.
//
// Each move is a chain routine on the global host whose one step moves the piece by one cell and
// waits for that cell's position tween. A once-move runs the step once; a continuous move runs it
// until a step is refused. A piece takes its destination cell at the start of a step, before it
// visibly moves, so during a step every other rule already sees it there.
//
// Within a frame, a pushed piece's chain completes (and reports leaving the board) before its
// pusher's chain takes its next step: the pushed piece's tween starts first with the same
// duration and multiplier, and the routine host resumes waiters in the order they began waiting.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/callback.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/field_entity.h"
#include "game/field_part.h"
#include "rules/board.h"
#include "rules/rules.h"
#include "utilities/chain_coroutine.h"
#include "utilities/coroutine_utils.h"

namespace Game {

class FieldPartsMovementController {
public:
    using Action = Engine::Callback<void()>;
    using FloatReference = Utilities::FloatReference;

    // The pieces that may move or be pushed, the block among them, in the order that picks the
    // piece on a cell; `rules` is the same board as the rules see it. Throws std::invalid_argument
    // when a piece is given twice (or is null).
    FieldPartsMovementController(FieldEntity& field, Rules::Board rules, FieldPart& block,
                                 std::span<FieldPart* const> movableParts);
    FieldPartsMovementController(const FieldPartsMovementController&) = delete;
    FieldPartsMovementController& operator=(const FieldPartsMovementController&) = delete;
    // Stops what still runs without calling anyone back: whoever wanted the ends called Dispose.
    ~FieldPartsMovementController();

    // A once-move by the grid offset, used as given. Without a multiplier the tween runs at 1.
    // Every move request returns whether the piece is moving after the call: false when the first
    // step was refused (the callback has run by then) or when the piece is not movable (the error
    // "No such part found!" is logged and the callback never runs). Starting a move of a moving
    // piece ends its running move first, with that move's callback.
    bool MovePart(FieldPart& fieldPart, Engine::Int2 gridPos, float speed, Action callback = {});
    bool MovePart(FieldPart& fieldPart, Engine::Int2 gridPos, float speed, FloatReference multiplier,
                  Action callback = {});
    // A move that steps in the direction (each component reduced to its sign) until a step is
    // refused. The callback runs once, when the move ends for any reason.
    bool MovePartContinuously(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed, FloatReference multiplier,
                              Action callback = {});
    bool MovePartContinuously(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed, Action callback = {});

    // Whether the rules may still move or push the piece.
    bool IsMovable(const FieldPart& fieldPart) const;
    // Whether the piece's current or last move is under way.
    bool IsMoving(const FieldPart& fieldPart) const;

    // Stops every move (each running move ends as usual, callback included) and drops the pieces.
    // No move may be requested afterwards. The pieces' objects are left alone.
    void Dispose();

    // Raised when a move ends with the piece outside the board, before the piece leaves the rules.
    Engine::Event<FieldPart&>& PartMovedOutsideField() { return partMovedOutsideField; }
    // Raised when a move of a movable piece starts, before its first step, with the grid offset of
    // each step (a continuous move's direction); also when that first step is then refused. A push
    // is a move of the pushed piece. Handlers only note the move: they must not move pieces.
    Engine::Event<FieldPart&, Engine::Int2>& MoveStarted() { return moveStarted; }

private:
    struct Entry {
        Engine::Ref<FieldPart> part;
        // The piece's chain, made with the board and run again by every move: a move is one run
        // of it, so play makes no chains. It runs while the piece moves.
        std::shared_ptr<Utilities::ChainCoroutine> chain;
        // What the current or last move asked for; the chain's step reads it.
        Engine::Int2 direction;
        float speed = 0;
        FloatReference multiplier;
        Action callback;
        // A move of the block: the plan of the rules made at its start, and the next step of it.
        std::optional<Rules::SwipePlan> plan;
        size_t nextStep = 0;
        // A push: the pieces this one pushes in turn (the rest of its line), or refused.
        std::vector<FieldPart*> ahead;
        bool refused = false;
    };

    static Engine::Int2 GetDirection(Engine::Int2 gridDirection);
    Entry* Find(const FieldPart& fieldPart);
    const Entry* Find(const FieldPart& fieldPart) const;
    bool MovePartInternal(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed, FloatReference multiplier,
                          bool continuously, Action callback, std::vector<FieldPart*> ahead = {}, bool refused = false);
    // Where the pieces stand as the rules see it; the cubes on their way off the floor are left out.
    Rules::Position CurrentPosition() const;
    FieldPart* PieceAt(Engine::Int2 cell) const;
    // The pushes of a step: the first of `line` is pushed, and pushes the rest in turn.
    bool Push(std::vector<FieldPart*> line, Engine::Int2 direction, float speed, const FloatReference& multiplier,
              bool refused = false);
    Engine::WaitInstruction PlannedStep(FieldPart& mover, Entry& entry);
    // The chain's one step: a step of the piece's current move.
    Engine::WaitInstruction Step(FieldPart& fieldPart, Utilities::ChainCoroutine& chain);
    Engine::WaitInstruction MoveFieldPart(FieldPart& fieldPart, Engine::Int2 gridPos, float speed,
                                          const FloatReference& multiplier);
    Engine::WaitInstruction StopRoutine(FieldPart& fieldPart);
    void OnMoveEnded(FieldPart& fieldPart);

    Engine::Ref<FieldEntity> field;
    Rules::Board rules;
    Engine::Ref<FieldPart> block;
    std::vector<Entry> movableParts;
    Engine::Event<FieldPart&> partMovedOutsideField;
    Engine::Event<FieldPart&, Engine::Int2> moveStarted;
};

}  // namespace Game
