#pragma once
// Holds no tuning values today; the aggregator names it so that game-wide values have a record to
// go to. Progress is reset by the game manager (--reset-progress), not from here.

namespace Settings {

class GameSettings {
private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor&) {}
};

}  // namespace Settings
