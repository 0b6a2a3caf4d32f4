#pragma once
// The level list: the layouts in play order, and the rule that picks the layout of a level.
//
// A list may hold its layouts from the start, or read each one from its stored form when it is
// first wanted (LevelsLoader::Open): the game's start then pays for the level it opens on, not
// for the whole list. Either way a layout is rebuilt once, when it is first at hand, and keeps
// its place (and address) for as long as the list lives.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "settings/levels/level_setting.h"

namespace Settings::Levels {

// Where a list that reads its layouts on demand gets them.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual size_t Count() const = 0;
    // Layout `index` read now, with its messages logged; one that cannot be read comes back as
    // LevelSetting::Unreadable with the reader's message.
    virtual LevelSetting Read(size_t index) const = 0;
};

class LevelsSettings {
public:
    LevelsSettings() = default;
    // Every layout at hand: each is rebuilt now, in list order.
    explicit LevelsSettings(std::vector<LevelSetting> levelSettings);
    // Layouts read from the source when first wanted.
    explicit LevelsSettings(std::unique_ptr<const LayoutSource> source);

    size_t Count() const { return levelSettings.size(); }
    // Entry k is the layout of level k + 1 (k below Count()), read now if it was not yet.
    const LevelSetting& Layout(size_t index) const;
    // Where the layout stands in the list, found without reading any other; nothing for a layout
    // of no place in it.
    std::optional<size_t> IndexOf(const LevelSetting* layout) const;
    // Every layout, those not yet read read now: for what looks at the whole list (the designer's
    // tools and the tests).
    const std::vector<LevelSetting>& LevelSettings() const;

    // The layout to play for a 1-based level number. Levels 1 to N play the N layouts in order;
    // past the end each level plays a random layout other than the one played last in this run
    // (every layout is a candidate on the first call). With a single layout that layout repeats.
    // Nothing for a level number below 1 (the previous pick stays) or an empty list.
    //
    // A layout that cannot be played (LevelSetting::Validate) is still returned in order, for the
    // caller to skip, but it never counts as played and is never a random pick: otherwise each
    // skipped pick would take the place of the layout the player really saw last. A random pick
    // reads only the layouts it draws.
    const LevelSetting* GetLevelSetting(int32_t levelNumber);

private:
    enum class State : uint8_t { Unread, Playable, Unplayable };

    bool Playable(size_t index) const;

    std::unique_ptr<const LayoutSource> source;
    // Each layout once it is at hand; until then an empty one holds its place. Never resized after
    // construction, so a layout's address lasts.
    mutable std::vector<LevelSetting> levelSettings;
    // By position. Layouts never change once at hand.
    mutable std::vector<State> states;
    // The playable layout returned last, by position: positions are identities here, as the list never
    // changes after loading. In memory only, empty at every start of the game.
    std::optional<size_t> prevLevel;
};

}  // namespace Settings::Levels
