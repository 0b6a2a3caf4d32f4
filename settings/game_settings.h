#pragma once
// Holds no tuning values; carries the designers' reset action.

namespace Settings {

class GameSettings {
public:
    // Deletes every key of the persistent store (the saved level number, the recorded close time
    // and everything else) and saves the store. Tools and the command line call it; the game
    // never does. Returns false when the emptied store could not be saved.
    static bool DeleteAllPrefs();

private:
    friend class RecordFields;
    template <class Visitor>
    void VisitFields(Visitor&) {}
};

}  // namespace Settings
