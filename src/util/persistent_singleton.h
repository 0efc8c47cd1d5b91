#pragma once
// A component with one instance for the whole run: the first wins, survives scene
// loads, and later copies remove their whole object.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ricochet {

template <typename T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() { return mInstance; }
  static bool Exists() { return exists; }
  static void SetExists(bool value) { exists = value; }
  bool IsInit() const { return mIsInit; }

  void Awake() override { SingletonAwake(); }
  void OnDestroy() override { SingletonDestroy(); }

 protected:
  void SingletonAwake() {
    if (mInstance != nullptr) {
      engine::Destroy(gameObject());
      return;
    }
    exists = false;
    mInstance = static_cast<T*>(this);
    exists = true;
    transform()->root()->gameObject()->DontDestroyOnLoad();
    mIsInit = true;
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
  bool mIsInit = false;
};

}  // namespace ricochet
