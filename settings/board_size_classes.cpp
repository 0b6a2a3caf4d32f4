/*
 * Finds the size class a board is framed in and reads the classes from their file, refusing a
 * width or depth under one cell, so that a loaded list holds positive sizes only.
 */
#include "settings/board_size_classes.h"

#include <string>
#include <system_error>

#include "settings/json_reader.h"

namespace Settings {

std::optional<Engine::Int2> BoardSizeClasses::ClassOf(Engine::Int2 cells) const {
    for (const Engine::Int2 size : list) {
        // Both sides must fit and the board is not turned: with classes 6 x 8 and 8 x 10, a board
        // of 6 x 9 takes 8 x 10. A large class listed early also takes the boards that would fit a
        // smaller one after it.
        if (cells.x <= size.x && cells.y <= size.y) return size;
    }
    return std::nullopt;
}

LoadResult<BoardSizeClasses> BoardSizeClasses::Load(const std::filesystem::path& file) {
    std::error_code missing;
    // The overload with an error code returns false instead of throwing, so a path that cannot be
    // examined also reads as no classes.
    if (!std::filesystem::exists(file, missing)) return LoadResult<BoardSizeClasses>::Loaded(BoardSizeClasses{}, {});
    return JsonReader::Run<BoardSizeClasses>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        ObjectReader fields(reader, json, "");
        BoardSizeClasses classes;
        fields.Array("sizeClasses", [&](const Json& entry, const std::string& pointer) {
            ObjectReader sizeClass(reader, entry, pointer);
            Engine::Int2 size{0, 0};
            sizeClass("width", size.x);
            sizeClass("depth", size.y);
            sizeClass.Finish();
            if (size.x < 1) {
                reader.Fail(JsonReader::Child(pointer, "width"),
                            "a size class is at least one cell wide, not " + std::to_string(size.x));
            }
            if (size.y < 1) {
                reader.Fail(JsonReader::Child(pointer, "depth"),
                            "a size class is at least one cell deep, not " + std::to_string(size.y));
            }
            classes.list.push_back(size);
        });
        fields.Finish();
        return classes;
    });
}

}  // namespace Settings
