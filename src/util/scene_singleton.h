#pragma once
// A component with one globally reachable instance per scene: the newest wins, and the
// older component (not its object) is destroyed.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ricochet {

template <typename T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() { return mInstance; }
  static bool Exists() { return exists; }
  static void SetExists(bool value) { exists = value; }
  static bool IsActive() { return exists && mInstance != nullptr && mInstance->gameObject()->activeInHierarchy(); }

  void Awake() override { SingletonAwake(); }
  void OnDestroy() override { SingletonDestroy(); }

 protected:
  // The creation step; a subclass with its own Awake runs this within it.
  void SingletonAwake() {
    if (mInstance == nullptr) {
      mInstance = static_cast<T*>(this);
      exists = true;
    } else if (mInstance != this) {
      T* older = mInstance;
      mInstance = static_cast<T*>(this);
      engine::Destroy(older);  // only the component: its object stays
    }
  }
  void SingletonDestroy() {
    if (mInstance == this) {
      exists = false;
      mInstance = nullptr;
    }
  }

 private:
  static inline T* mInstance = nullptr;
  static inline bool exists = false;
};

}  // namespace ricochet
