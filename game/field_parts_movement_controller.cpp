/*
 * Plays grid moves by keeping one reusable chain per piece in movableParts and filling that
 * piece's entry with the request before the chain runs. MovePartInternal is the single way in;
 * Step reads the entry back and goes on to PlannedStep for a planned move of the block or to
 * MoveFieldPart, while Push re-enters MovePartInternal for the next piece. A stopped chain ends in
 * OnMoveEnded, which can erase the entry and call out to code that starts another move. Entry
 * pointers therefore do not outlast a start, stop or push: they are looked up again, or copies are
 * used.
 */
#include "game/field_parts_movement_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/programmer_error.h"
#include "engine/stable_sort.h"
#include "game/sound_effect.h"
#include "rules/packed_state.h"
#include "utilities/transform_utils.h"

namespace Game {
namespace {

int32_t Sign(int32_t c) { return c > 0 ? 1 : (c < 0 ? -1 : 0); }

}  // namespace

FieldPartsMovementController::FieldPartsMovementController(FieldEntity& field, Rules::Board rules, FieldPart& block,
                                                           std::span<FieldPart* const> parts)
    : field(&field), rules(std::move(rules)), block(&block) {
    movableParts.reserve(parts.size());
    for (FieldPart* part : parts) {
        if (!part) Engine::ProgrammerError<std::invalid_argument>("a movable piece is null");
        // Find sees the entries added so far, so the second occurrence of a piece is the one that
        // throws.
        if (Find(*part))
            Engine::ProgrammerError<std::invalid_argument>("the piece " + part->Name() + " is given twice");
        Entry& entry = movableParts.emplace_back();
        entry.part = part;
        entry.chain = Utilities::ChainCoroutine::Create();
        // The step captures the chain as a raw pointer because the chain owns the step: a shared
        // pointer here would make the chain keep itself alive.
        Utilities::ChainCoroutine* chain = entry.chain.get();
        chain->Add([this, part, chain] { return Step(*part, *chain); });
    }
}

FieldPartsMovementController::~FieldPartsMovementController() {
    for (Entry& entry : movableParts) {
        // Clearing the subscribers first keeps the stop from reaching OnMoveEnded, which would run
        // callbacks and erase from the vector this loop walks.
        entry.chain->Stopped().Clear();
        entry.chain->StopCoroutine();
    }
}

// Keeps diagonals and drops lengths: (3, -2) becomes (1, -1), and (0, 0) stays zero, which
// MoveFieldPart refuses.
Engine::Int2 FieldPartsMovementController::GetDirection(Engine::Int2 d) { return {Sign(d.x), Sign(d.y)}; }

// The pointer returned leads into the vector, so erasing a piece in OnMoveEnded can leave it
// dangling or on another piece's entry. Null means the piece was not given, has been dropped, or
// its reference no longer holds.
FieldPartsMovementController::Entry* FieldPartsMovementController::Find(const FieldPart& fieldPart) {
    for (Entry& entry : movableParts) {
        if (entry.part.Raw() == &fieldPart && entry.part) return &entry;
    }
    return nullptr;
}

const FieldPartsMovementController::Entry* FieldPartsMovementController::Find(const FieldPart& fieldPart) const {
    return const_cast<FieldPartsMovementController*>(this)->Find(fieldPart);
}

bool FieldPartsMovementController::IsMovable(const FieldPart& fieldPart) const { return Find(fieldPart) != nullptr; }

bool FieldPartsMovementController::IsMoving(const FieldPart& fieldPart) const {
    const Entry* entry = Find(fieldPart);
    return entry && entry->chain->IsRunning();
}

bool FieldPartsMovementController::MovePart(FieldPart& fieldPart, Engine::Int2 gridPos, float speed, Action callback) {
    return MovePartInternal(fieldPart, gridPos, speed, nullptr, false, std::move(callback));
}

bool FieldPartsMovementController::MovePart(FieldPart& fieldPart, Engine::Int2 gridPos, float speed,
                                            FloatReference multiplier, Action callback) {
    return MovePartInternal(fieldPart, gridPos, speed, std::move(multiplier), false, std::move(callback));
}

bool FieldPartsMovementController::MovePartContinuously(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed,
                                                        FloatReference multiplier, Action callback) {
    return MovePartInternal(fieldPart, GetDirection(gridDirection), speed, std::move(multiplier), true,
                            std::move(callback));
}

bool FieldPartsMovementController::MovePartContinuously(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed,
                                                        Action callback) {
    return MovePartContinuously(fieldPart, gridDirection, speed, nullptr, std::move(callback));
}

// Ends a running move, writes the new request into the entry and runs the chain. The true result
// that Push relies on means the first step was accepted and its wait is still under way.
bool FieldPartsMovementController::MovePartInternal(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed,
                                                    FloatReference multiplier, bool continuously, Action callback,
                                                    std::vector<FieldPart*> ahead, bool refused) {
    Entry* entry = Find(fieldPart);
    if (!entry) {
        Engine::Log::Error("No such part found!");
        return false;
    }
    if (entry->chain->IsRunning()) {
        // A running move ends here, with its own callback. That end may report the piece as
        // outside the board and drop it; a piece that has left the rules is not taken back in.
        const std::shared_ptr<Utilities::ChainCoroutine> previous = entry->chain;
        // The local shared pointer keeps the chain alive through its own stop, since OnMoveEnded
        // may erase the entry that holds it.
        previous->StopCoroutine();
        entry = Find(fieldPart);
        if (!entry) return false;
    }

    FieldPart* part = &fieldPart;
    entry->direction = gridDirection;
    entry->speed = speed;
    entry->multiplier = std::move(multiplier);
    entry->callback = std::move(callback);
    entry->ahead = std::move(ahead);
    entry->refused = refused;
    entry->plan.reset();
    entry->nextStep = 0;
    // A plan is made just for the block, and just when the offset is one the rules read as a
    // swipe; otherwise the plan stays unset and Step moves the piece as told.
    if (const std::optional<Rules::Swipe> swipe = Rules::SwipeAlong(gridDirection);
        swipe && &fieldPart == block.Get()) {
        const Rules::Position current = CurrentPosition();
        if (auto problem = Rules::PackedState::Problem(rules, current)) {
            Engine::Log::Error("The pieces stand where the rules cannot read them: " + *problem);
            // An empty plan, unlike no plan, makes the first step stop at once, so the move still
            // starts, ends and calls back without moving anything.
            entry->plan.emplace();
        } else {
            entry->plan = Rules::PlanSwipe(rules, current, *swipe);
        }
        // A once-move is the plan's first step; a push refused further on is none of its business.
        if (!continuously && !entry->plan->steps.empty()) {
            entry->plan->steps.resize(1);
            entry->plan->refusedPush.reset();
        }
    }
    const std::shared_ptr<Utilities::ChainCoroutine> chain = entry->chain;
    // Subscribed after the previous run has been stopped, so that stop cannot end this move.
    chain->Stopped().Subscribe([this, part] { OnMoveEnded(*part); });
    moveStarted.Raise(fieldPart, gridDirection);
    // The first step runs inside the start: by its end the first cell is under way or refused.
    if (continuously) {
        chain->StartLooped();
    } else {
        chain->Start();
    }
    // The first step may already have ended the move and dropped the piece, so the entry is looked
    // up afresh; the local chain pointer keeps the chain alive until then.
    entry = Find(fieldPart);
    return entry && entry->chain->IsRunning();
}

Engine::WaitInstruction FieldPartsMovementController::Step(FieldPart& fieldPart, Utilities::ChainCoroutine& chain) {
    Entry* entry = Find(fieldPart);
    if (!entry) {
        // Without an entry StopRoutine would find no chain, so the chain passed in is stopped
        // directly.
        chain.StopCoroutine();
        return {};
    }
    if (entry->plan) return PlannedStep(fieldPart, *entry);
    if (entry->refused) return StopRoutine(fieldPart);
    // Copies: the pushes of this step may drop other pieces and so move the entries.
    const Engine::Int2 direction = entry->direction;
    const float speed = entry->speed;
    const FloatReference multiplier = entry->multiplier;
    // Moving the line out leaves the entry's own list empty, so the rest of the line is pushed
    // once. If that push is refused this piece stops too, and the refusal travels back to whoever
    // pushed it.
    std::vector<FieldPart*> ahead = std::move(entry->ahead);
    if (!ahead.empty() && !Push(std::move(ahead), direction, speed, multiplier)) return StopRoutine(fieldPart);
    return MoveFieldPart(fieldPart, direction, speed, multiplier);
}

// Runs one step of the block's plan, or ends the move when the steps are used up. The entry and
// the plan inside it must not be touched after Push, which can erase entries and shift the others.
Engine::WaitInstruction FieldPartsMovementController::PlannedStep(FieldPart& mover, Entry& entry) {
    const Engine::Int2 direction = entry.direction;
    const float speed = entry.speed;
    const FloatReference multiplier = entry.multiplier;
    const Rules::SwipePlan& plan = *entry.plan;
    if (entry.nextStep >= plan.steps.size()) {
        // The refused push is still tried, so that the cube's move is announced as it was asked.
        if (plan.refusedPush) {
            if (FieldPart* cube = PieceAt(*plan.refusedPush)) Push({cube}, direction, speed, multiplier, true);
        }
        return StopRoutine(mover);
    }
    // Every pushed cube is found at its cell before any of them moves.
    std::vector<FieldPart*> line;
    for (const Engine::Int2 cell : plan.steps[entry.nextStep].pushed) {
        if (FieldPart* cube = PieceAt(cell)) line.push_back(cube);
    }
    // Advanced before the push because the entry reference may no longer be valid after it.
    ++entry.nextStep;
    if (!line.empty() && !Push(std::move(line), direction, speed, multiplier)) return StopRoutine(mover);
    return MoveFieldPart(mover, direction, speed, multiplier);
}

// Needs a non-empty line. For cubes A, B, C it starts A with B and C ahead, A's step starts B with
// C ahead, and B's starts C; the tweens then begin in the order C, B, A, and the pusher's own
// comes last. The sound is requested once per pushed cube, and not at all for a refused push.
bool FieldPartsMovementController::Push(std::vector<FieldPart*> line, Engine::Int2 direction, float speed,
                                        const FloatReference& multiplier, bool refused) {
    FieldPart& first = *line.front();
    std::vector<FieldPart*> rest(line.begin() + 1, line.end());
    // The pushed piece's own step runs now and pushes the rest of the line first.
    if (!MovePartInternal(first, direction, speed, multiplier, false, {}, std::move(rest), refused)) return false;
    PlaySound(SoundEffect::Push);
    return true;
}

Rules::Position FieldPartsMovementController::CurrentPosition() const {
    Rules::Position position;
    const FieldPart* mover = block.Get();
    if (mover) position.player = mover->PositionOnGrid();
    for (const Entry& entry : movableParts) {
        const FieldPart* part = entry.part.Get();
        if (!part || part == mover) continue;
        const Engine::Int2 cell = part->PositionOnGrid();
        // A cube already claimed by a hole or the outside is falling, and is no longer in play.
        if (rules.IsFloor(cell) && cell != position.player) position.cubes.push_back(cell);
    }
    // Orders the cubes by cell, so the position does not depend on the order in which the pieces
    // were given.
    Engine::StableSort(position.cubes, Rules::GridOrderLess);
    return position;
}

FieldPart* FieldPartsMovementController::PieceAt(Engine::Int2 cell) const {
    for (const Entry& entry : movableParts) {
        FieldPart* part = entry.part.Get();
        if (part && part->PositionOnGrid() == cell) return part;
    }
    return nullptr;
}

// Claims the destination cell and returns the wait for the tween. A missing board or a zero offset
// ends the move instead.
Engine::WaitInstruction FieldPartsMovementController::MoveFieldPart(FieldPart& fieldPart, Engine::Int2 d, float speed,
                                                                    const FloatReference& multiplier) {
    FieldEntity* board = field.Get();
    if (!board || (d.x == 0 && d.y == 0)) return StopRoutine(fieldPart);
    const Engine::Int2 next = fieldPart.PositionOnGrid() + d;
    bool isOutsideField = false;
    // Whether the cell is outside does not matter yet: the piece slides there first, and
    // OnMoveEnded asks again when the move is over.
    Engine::Vec3 target = board->GetGridPosition(next, isOutsideField);
    // A piece keeps its height while it slides.
    target.y = fieldPart.Position().y;
    fieldPart.SetPositionOnGrid(next);
    // With a part size of 1 and a speed of 4 the tween lasts 0.25. The length of the offset plays
    // no part, so a move of three cells takes as long as a move of one.
    const float time = board->FieldPartSize() / speed;
    return Utilities::TransformUtils::MovePosition(fieldPart, target, time, Action(), multiplier);
}

Engine::WaitInstruction FieldPartsMovementController::StopRoutine(FieldPart& fieldPart) {
    // The step runs inside the piece's chain: stopping it ends the move, callback included. The
    // empty wait returned holds only the ended run, for at most a frame.
    if (Entry* entry = Find(fieldPart)) {
        const std::shared_ptr<Utilities::ChainCoroutine> chain = entry->chain;
        chain->StopCoroutine();
    }
    return {};
}

void FieldPartsMovementController::OnMoveEnded(FieldPart& fieldPart) {
    Entry* entry = Find(fieldPart);
    if (!entry) return;
    // Taken out of the entry before anything is raised, because the entry may be erased below and
    // the callback may start a new move that stores its own.
    const Action callback = std::move(entry->callback);
    entry->callback = nullptr;
    if (FieldEntity* board = field.Get()) {
        bool isOutsideField = false;
        board->GetGridPosition(fieldPart.PositionOnGrid(), isOutsideField);
        if (isOutsideField) {
            partMovedOutsideField.Raise(fieldPart);
            std::erase_if(movableParts, [&fieldPart](const Entry& e) { return e.part.Raw() == &fieldPart; });
        }
    }
    // Runs last, so the caller already sees a piece that left the board as not movable.
    if (callback) callback();
}

void FieldPartsMovementController::Dispose() {
    // The ends that the stops run may drop entries: stop from a snapshot.
    std::vector<std::shared_ptr<Utilities::ChainCoroutine>> chains;
    chains.reserve(movableParts.size());
    for (const Entry& entry : movableParts) {
        if (entry.chain->IsRunning()) chains.push_back(entry.chain);
    }
    for (const auto& chain : chains) chain->StopCoroutine();
    // With the list empty, a later move request finds no entry, logs the error and returns false.
    movableParts.clear();
}

}  // namespace Game
