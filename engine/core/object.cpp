/*
 * Hands each object a numbered slot in one process-wide table and resolves ids back to pointers.
 * The constructor fills a slot, the destructor empties it and raises its generation, and Find
 * returns a pointer only while both halves of the id still match.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{1};  // slot 0 stays null
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  uint32_t index;
  // Freed slots are reused last-in first-out with the generation the destructor left: slot 5 freed
  // at generation 1 comes back as {5, 2}, so an old {5, 1} finds null.
  if (!table.freeList.empty()) {
    index = table.freeList.back();
    table.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  id_ = {index, table.slots[index].generation};
  ++table.live;
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& slot = table.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every Ref to this slot now reads as empty
  table.freeList.push_back(id_.index);
  --table.live;
}

Object* Object::Find(ObjectId id) {
  if (id.index == 0) return nullptr;
  SlotTable& table = Table();
  if (id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
