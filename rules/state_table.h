#pragma once
// The set of positions a search has seen, stored as packed states of one fixed size back to back
// in one array and found again through an open-addressing hash of their words. Positions keep the
// number they were inserted under, so a breadth-first search can use the table as its queue.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Rules {

class StateTable {
public:
    explicit StateTable(size_t wordsPerState);

    // The position's number and whether it was new. `state` must not point into the table.
    std::pair<uint32_t, bool> Insert(std::span<const uint64_t> state);
    // The position's number, or nothing when it was never inserted.
    std::optional<uint32_t> Find(std::span<const uint64_t> state) const;
    // Room for `states` positions, so that inserting them never stops to rehash the table (a
    // search that runs in slices of a frame must not take a whole rehash in one of them).
    void Reserve(size_t states);
    // Valid until the next Insert, which may move the storage.
    std::span<const uint64_t> At(uint32_t index) const { return {words.data() + index * stride, stride}; }
    size_t Size() const { return words.size() / stride; }

private:
    size_t Hash(std::span<const uint64_t> state) const;
    void Rehash(size_t slotCount);

    size_t stride;
    std::vector<uint64_t> words;
    // Position number + 1, or 0 for a free slot; the length is a power of two.
    std::vector<uint32_t> slots;
};

}  // namespace Rules
