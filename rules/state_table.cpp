/*
 * Stores fixed-size states back to back in words and finds them by linear probing over slots.
 * Insert, Find and Rehash must all start at the hash masked to the table's length and step forward
 * by one, or a stored state would be missed. Slots hold state numbers rather than addresses, so
 * they stay valid when words moves its storage.
 */
#include "rules/state_table.h"

#include <algorithm>

namespace Rules {
namespace {

uint64_t Mix(uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ull;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

}  // namespace

StateTable::StateTable(size_t wordsPerState) : stride(wordsPerState), slots(1024, 0) {}

size_t StateTable::Hash(std::span<const uint64_t> state) const {
    uint64_t hash = 0x9e3779b97f4a7c15ull;
    for (uint64_t word : state) hash = Mix(hash ^ word);
    return static_cast<size_t>(hash);
}

std::pair<uint32_t, bool> StateTable::Insert(std::span<const uint64_t> state) {
    // Keep the table at most half full so that probes stay short.
    if ((Size() + 1) * 2 > slots.size()) Rehash(slots.size() * 2);
    const size_t mask = slots.size() - 1;
    for (size_t slot = Hash(state) & mask;; slot = (slot + 1) & mask) {
        // Nothing is ever removed, so a free slot proves that the state is new; the half-full rule
        // ensures one is reached.
        if (slots[slot] == 0) {
            const auto index = static_cast<uint32_t>(Size());
            words.insert(words.end(), state.begin(), state.end());
            slots[slot] = index + 1;
            return {index, true};
        }
        auto stored = At(slots[slot] - 1);
        if (std::equal(stored.begin(), stored.end(), state.begin())) return {slots[slot] - 1, false};
    }
}

std::optional<uint32_t> StateTable::Find(std::span<const uint64_t> state) const {
    const size_t mask = slots.size() - 1;
    for (size_t slot = Hash(state) & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
        auto stored = At(slots[slot] - 1);
        if (std::equal(stored.begin(), stored.end(), state.begin())) return slots[slot] - 1;
    }
    return std::nullopt;
}

void StateTable::Reserve(size_t states) {
    words.reserve(states * stride);
    // Matches the growth test in Insert: 600 states need 1200 slots, so 1024 doubles to 2048.
    size_t slotCount = slots.size();
    while (slotCount < states * 2) slotCount *= 2;
    if (slotCount != slots.size()) Rehash(slotCount);
}

void StateTable::Rehash(size_t slotCount) {
    std::vector<uint32_t> grown(slotCount, 0);
    const size_t mask = grown.size() - 1;
    for (uint32_t entry : slots) {
        if (entry == 0) continue;
        // Stored states are distinct, so the first free slot will do and no words are compared.
        size_t slot = Hash(At(entry - 1)) & mask;
        while (grown[slot] != 0) slot = (slot + 1) & mask;
        grown[slot] = entry;
    }
    slots = std::move(grown);
}

}  // namespace Rules
