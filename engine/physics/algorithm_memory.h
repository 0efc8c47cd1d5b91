#pragma once
// Collision algorithms of ours that hold one of Bullet's: their memory, which the
// dispatcher frees as it frees its own (from its pool while the algorithm fits the pool's
// elements, else from the heap: the dispatcher hands an address outside its pool back to
// the heap), and the create function that makes Bullet's with Bullet's own function and
// hands it to ours.
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btAlignedAllocator.h>

#include <new>

namespace engine {

template <typename Algorithm>
void* AlgorithmMemory(btDispatcher* dispatcher, int poolElementSize) {
  return static_cast<int>(sizeof(Algorithm)) <= poolElementSize
             ? dispatcher->allocateCollisionAlgorithm(static_cast<int>(sizeof(Algorithm)))
             : btAlignedAlloc(sizeof(Algorithm), 16);
}

// Lets go of an algorithm the dispatcher made, as the dispatcher lets go of its own.
inline void FreeAlgorithm(btDispatcher* dispatcher, btCollisionAlgorithm* algorithm) {
  algorithm->~btCollisionAlgorithm();
  dispatcher->freeCollisionAlgorithm(algorithm);
}

// Makes Bullet's algorithm with `bullet` and an `Algorithm(ci, made)` of ours holding it.
template <typename Algorithm>
struct HoldingCreateFunc : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithmCreateFunc* bullet = nullptr;
  int poolElementSize = 0;

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    btCollisionAlgorithm* made = bullet->CreateCollisionAlgorithm(ci, body0, body1);
    if (made == nullptr) return nullptr;
    return new (AlgorithmMemory<Algorithm>(ci.m_dispatcher1, poolElementSize)) Algorithm(ci, made);
  }
};

}  // namespace engine
