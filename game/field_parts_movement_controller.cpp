#include "game/field_parts_movement_controller.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "game/sound_effect.h"
#include "utilities/transform_utils.h"

namespace Game {
namespace {

int32_t Sign(int32_t c) { return c > 0 ? 1 : (c < 0 ? -1 : 0); }

}  // namespace

FieldPartsMovementController::FieldPartsMovementController(FieldEntity& field, std::span<FieldPart* const> parts)
    : field(&field) {
    movableParts.reserve(parts.size());
    for (FieldPart* part : parts) {
        if (!part) throw std::invalid_argument("a movable piece is null");
        if (Find(*part)) throw std::invalid_argument("the piece " + part->Name() + " is given twice");
        Entry& entry = movableParts.emplace_back();
        entry.part = part;
        entry.chain = Utilities::ChainCoroutine::Create();
        Utilities::ChainCoroutine* chain = entry.chain.get();
        chain->Add([this, part, chain] { return Step(*part, *chain); });
    }
}

FieldPartsMovementController::~FieldPartsMovementController() {
    for (Entry& entry : movableParts) {
        entry.chain->Stopped().Clear();
        entry.chain->StopCoroutine();
    }
}

Engine::Int2 FieldPartsMovementController::GetDirection(Engine::Int2 d) { return {Sign(d.x), Sign(d.y)}; }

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

bool FieldPartsMovementController::MovePartInternal(FieldPart& fieldPart, Engine::Int2 gridDirection, float speed,
                                                    FloatReference multiplier, bool continuously, Action callback) {
    Entry* entry = Find(fieldPart);
    if (!entry) {
        Engine::Log::Error("No such part found!");
        return false;
    }
    if (entry->chain->IsRunning()) {
        // A running move ends here, with its own callback. That end may report the piece as
        // outside the board and drop it; a piece that has left the rules is not taken back in.
        const std::shared_ptr<Utilities::ChainCoroutine> previous = entry->chain;
        previous->StopCoroutine();
        entry = Find(fieldPart);
        if (!entry) return false;
    }

    FieldPart* part = &fieldPart;
    entry->direction = gridDirection;
    entry->speed = speed;
    entry->multiplier = std::move(multiplier);
    entry->callback = std::move(callback);
    const std::shared_ptr<Utilities::ChainCoroutine> chain = entry->chain;
    chain->Stopped().Subscribe([this, part] { OnMoveEnded(*part); });
    moveStarted.Raise(fieldPart, gridDirection);
    // The first step runs inside the start: by its end the first cell is under way or refused.
    if (continuously) {
        chain->StartLooped();
    } else {
        chain->Start();
    }
    entry = Find(fieldPart);
    return entry && entry->chain->IsRunning();
}

Engine::WaitInstruction FieldPartsMovementController::Step(FieldPart& fieldPart, Utilities::ChainCoroutine& chain) {
    const Entry* entry = Find(fieldPart);
    if (!entry) {
        chain.StopCoroutine();
        return {};
    }
    // Copies: the pushes of this step may drop other pieces and so move the entries.
    const Engine::Int2 direction = entry->direction;
    const float speed = entry->speed;
    const FloatReference multiplier = entry->multiplier;
    return MoveFieldPart(fieldPart, direction, speed, multiplier);
}

Engine::WaitInstruction FieldPartsMovementController::MoveFieldPart(FieldPart& fieldPart, Engine::Int2 d, float speed,
                                                                    const FloatReference& multiplier) {
    FieldEntity* board = field.Get();
    if (!board || (d.x == 0 && d.y == 0)) return StopRoutine(fieldPart);
    const Engine::Int2 from = fieldPart.PositionOnGrid();
    const Engine::Int2 next = from + d;
    if (!fieldPart.CanMoveOutSizeField() && !board->InGrid(next)) return StopRoutine(fieldPart);

    bool isOutsideField = false;
    Engine::Vec3 target = board->GetGridPosition(next, isOutsideField);
    // This is what stops the player block before a hole.
    if (isOutsideField && !fieldPart.CanMoveOutSizeField()) return StopRoutine(fieldPart);
    // A piece keeps its height while it slides.
    target.y = fieldPart.Position().y;

    FieldPart* blocking = nullptr;
    for (const Entry& entry : movableParts) {
        FieldPart* other = entry.part.Get();
        if (other && other->PositionOnGrid() == next) {
            blocking = other;
            break;
        }
    }
    if (blocking) {
        if (!fieldPart.CanMoveAnotherPart()) return StopRoutine(fieldPart);
        // The pushed piece's own step runs now, under its own flags: a refusal down the line
        // refuses every step behind it.
        if (!MovePartInternal(*blocking, GetDirection(next - from), speed, multiplier, false, {})) {
            return StopRoutine(fieldPart);
        }
        PlaySound(SoundEffect::Push);
    }

    fieldPart.SetPositionOnGrid(next);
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
    movableParts.clear();
}

}  // namespace Game
