/*
 * Maps level numbers to chapters and back by adding up the chapters' level counts, and loads the
 * chapters with their palettes. No chapter stores its first level, so changing one count or the
 * order of the list shifts every later chapter.
 */
#include "settings/chapters.h"

#include "engine/bounded_file.h"
#include "settings/json_reader.h"

namespace Settings {

size_t Chapters::IndexOf(int64_t level) const {
    // The running number of the last level in the chapter at hand. With chapters of 12 and 10
    // levels it is 12, then 22: level 12 gives index 0, level 13 gives 1, and level 30 falls
    // through to the last index, 1.
    int64_t last = 0;
    for (size_t index = 0; index < list.size(); ++index) {
        last += list[index].levels;
        if (level <= last) return index;
    }
    // An empty list also gives 0, which is no valid index then, so a caller must check the list
    // before using it.
    return list.empty() ? 0 : list.size() - 1;
}

int64_t Chapters::FirstLevelOf(size_t index) const {
    int64_t first = 1;
    // With chapters of 12 and 10 levels, index 1 starts at 13. An index past the end gives the
    // level after the last chapter's counted levels, here 23.
    for (size_t k = 0; k < index && k < list.size(); ++k) first += list[k].levels;
    return first;
}

LoadResult<Chapters> Chapters::Load(const std::filesystem::path& file) {
    if (!Engine::BoundedFile::Exists(file)) return LoadResult<Chapters>::Loaded(Chapters{}, {});
    return JsonReader::Run<Chapters>(file.string(), [&](JsonReader& reader) {
        const Json json = reader.Parse(reader.ReadFile(file));
        ObjectReader fields(reader, json, "");
        Chapters chapters;
        fields.Array("chapters", [&](const Json& entry, const std::string& pointer) {
            ObjectReader chapter(reader, entry, pointer);
            Chapter c;
            chapter("name", c.name);
            chapter("levels", c.levels);
            chapter("floorColor", c.floorColor);
            chapter("floorOutlineColor", c.floorOutlineColor);
            chapter("slabColor", c.slabColor);
            chapter("backgroundTopColor", c.backgroundTopColor);
            chapter("backgroundBottomColor", c.backgroundBottomColor);
            chapter("cubeColor", c.cubeColor);
            chapter.Finish();
            if (c.levels < 1) {
                reader.Fail(JsonReader::Child(pointer, "levels"),
                            "a chapter holds at least one level, not " + std::to_string(c.levels));
            }
            chapters.list.push_back(std::move(c));
        });
        fields.Finish();
        // Only a missing file may mean no chapters; one that is present must name at least one.
        if (chapters.list.empty()) reader.Fail("/chapters", "names no chapter");
        return chapters;
    });
}

}  // namespace Settings
