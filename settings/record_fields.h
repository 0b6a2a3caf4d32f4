#pragma once
// The one door through which loaders reach a settings record's private fields. Every record lists
// its stored fields, in declared order, in a private VisitFields(visitor) that calls
// visitor(key, field) for each; nothing else may write them.

namespace Settings {

class RecordFields {
public:
    template <class Record, class Visitor>
    static void Visit(Record& record, Visitor& visitor) {
        record.VisitFields(visitor);
    }
};

}  // namespace Settings
