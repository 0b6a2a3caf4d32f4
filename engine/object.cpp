/*
 * Gives each object a fresh id and a slot in a process-wide table of generation counters.
 * Construction and destruction each advance the slot's counter, so an old slot and generation pair
 * stops matching even once the slot is reused.
 */
#include "engine/object.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/programmer_error.h"

namespace Engine {
namespace {

struct LifeTable {
    std::vector<uint32_t> generations;  // odd: alive, even: free
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    uint64_t destroyed = 0;
    InstanceId lastId = 0;
};

LifeTable& Table() {
    static LifeTable table;
    return table;
}

}  // namespace

struct LifeTableView {
    static void Refresh(const LifeTable& t) {
        Object::generations = t.generations.data();
        Object::generationCount = t.generations.size();
    }
};

Object::Object() { Register(); }

Object::Object(const Object&) { Register(); }

void Object::Register() {
    LifeTable& t = Table();
    if (t.lastId == std::numeric_limits<InstanceId>::max())
        Engine::ProgrammerError<std::overflow_error>("instance ids exhausted");
    instanceId = ++t.lastId;
    if (t.freeSlots.empty()) {
        slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
        // push_back may move the array, so the pointer IsAlive reads must be renewed; counter
        // changes in place need no refresh.
        LifeTableView::Refresh(t);
    } else {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
        // A slot's first object has generation 1, its destruction makes that 2, and the next
        // object there gets 3.
        ++t.generations[slot];
    }
    generation = t.generations[slot];
    ++t.live;
}

Object::~Object() {
    LifeTable& t = Table();
    // Runs after derived destructors, so the object still reads as alive during them.
    ++t.generations[slot];
    t.freeSlots.push_back(slot);
    --t.live;
    ++t.destroyed;
}

size_t Object::LiveCount() { return Table().live; }

uint64_t Object::DestroyedCount() { return Table().destroyed; }

}  // namespace Engine
