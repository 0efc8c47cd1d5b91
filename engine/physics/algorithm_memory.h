#pragma once
// Memory for a collision algorithm of ours that the dispatcher frees as it frees its own:
// from its pool while the algorithm fits the pool's elements, else from the heap (the
// dispatcher hands an address outside its pool back to the heap).
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <LinearMath/btAlignedAllocator.h>

namespace engine {

template <typename Algorithm>
void* AlgorithmMemory(btDispatcher* dispatcher, int poolElementSize) {
  return static_cast<int>(sizeof(Algorithm)) <= poolElementSize
             ? dispatcher->allocateCollisionAlgorithm(static_cast<int>(sizeof(Algorithm)))
             : btAlignedAlloc(sizeof(Algorithm), 16);
}

}  // namespace engine
