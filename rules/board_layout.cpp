/*
 * Holds a level's grid as a size plus one code per cell. Both ways of making one end in the same
 * constructor, which reports an empty side or a code count that does not fit the size; the route
 * from a level setting has that setting validated first. PlayerStart then looks cells up through
 * Code, so it does not depend on how they are stored.
 */
#include "rules/board_layout.h"

#include <stdexcept>
#include <string>

#include "engine/programmer_error.h"

namespace Rules {

BoardLayout::BoardLayout(Engine::Int2 size, std::vector<int32_t> codes) : size(size), codes(std::move(codes)) {
    if (size.x < 1 || size.y < 1) {
        Engine::ProgrammerError<std::invalid_argument>("grid size " + std::to_string(size.x) + "x" +
                                                       std::to_string(size.y) + " has an empty side");
    }
    // The parameter `codes` has been moved from and hides the member, so the count must come from
    // `this->codes`. The product is taken in 64 bits: in 32 bits, 65536x65536 would wrap to 0.
    if (static_cast<int64_t>(this->codes.size()) != static_cast<int64_t>(size.x) * size.y) {
        Engine::ProgrammerError<std::invalid_argument>("grid size " + std::to_string(size.x) + "x" +
                                                       std::to_string(size.y) + " needs " +
                                                       std::to_string(static_cast<int64_t>(size.x) * size.y) +
                                                       " cell codes, found " + std::to_string(this->codes.size()));
    }
}

BoardLayout BoardLayout::FromLevelSetting(const Settings::Levels::LevelSetting& layout) {
    if (auto reason = layout.Validate()) Engine::ProgrammerError<std::invalid_argument>(*reason);
    // A valid layout's stored codes are in this type's order already, for its rebuilt size; so this
    // holds before the level list's rebuild and after.
    return BoardLayout(Settings::Levels::LevelSetting::RebuiltSize(layout.FieldSize()), layout.SerializedField());
}

std::optional<Engine::Int2> BoardLayout::PlayerStart() const {
    for (int32_t i = 0; i < size.x; ++i) {
        for (int32_t j = 0; j < size.y; ++j) {
            if (Code({i, j}) == Settings::Levels::CellCode::Player) return Engine::Int2{i, j};
        }
    }
    return std::nullopt;
}

}  // namespace Rules
