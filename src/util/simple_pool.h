#pragma once
// A pool of reusable objects of one sort (bullets, impact effects, placed props). The
// pool only keeps track: the owner's callbacks make and dispose of objects, and
// callers deactivate and reset what they get back.
//
// T is pointer-like (BulletCtl*, a handle): default-constructed means "none".
// TData is what a caller passes to Get and the create callback receives: the
// resource name, or the material of an impact effect.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ricochet {

template <typename T, typename TData = std::string>
class SimplePool {
 public:
  // (data, template) -> new object or none; the template is the oldest object handed
  // out by this pool (none when nothing is out), to copy from.
  using CreateFunc = std::function<T(const TData& data, T templateObject)>;
  using DestroyFunc = std::function<void(T object)>;

  static constexpr int kDefaultPoolCount = 20;

  // Forgets both lists without destroying anything, then takes the new callbacks.
  void Reset(CreateFunc createFunc, DestroyFunc destroyFunc, int poolCount) {
    SimpleClear();
    mCreateFunc = std::move(createFunc);
    mDestroyFunc = std::move(destroyFunc);
    mPoolCount = poolCount;
    // Room for a full pool, so handing out and taking back never allocates in play.
    const size_t room = static_cast<size_t>(std::max(poolCount, 0)) + 1;
    mEnableObjList.reserve(room);
    mDisableObjList.reserve(room);
  }

  // Hands out the longest-idle object, else a new one. At capacity, forceRecycle takes
  // back the oldest handed-out object and hands it out again; without it a new object
  // is made that this pool does not track.
  T Get(bool forceRecycle, const TData& data) {
    if (!mDisableObjList.empty()) {
      T object = mDisableObjList.front();
      mDisableObjList.erase(mDisableObjList.begin());
      mEnableObjList.push_back(object);
      return object;
    }
    if (static_cast<int>(mEnableObjList.size()) >= mPoolCount) {
      // With nothing handed out (a capacity of 0) there is nothing to take back.
      if (forceRecycle && !mEnableObjList.empty()) {
        Recycle(mEnableObjList.front());
        return Get(true, data);
      }
      if (!mCreateFunc) return T{};
      return mCreateFunc(data, OldestHandedOut());
    }
    if (!mCreateFunc) return T{};
    T object = mCreateFunc(data, OldestHandedOut());
    if (object == T{}) return T{};
    mEnableObjList.push_back(object);
    return object;
  }

  void Recycle(T object) {
    auto out = std::find(mEnableObjList.begin(), mEnableObjList.end(), object);
    if (out != mEnableObjList.end()) mEnableObjList.erase(out);
    if (std::find(mDisableObjList.begin(), mDisableObjList.end(), object) != mDisableObjList.end()) return;
    if (!mKeepAll && static_cast<int>(mDisableObjList.size() + mEnableObjList.size()) > mPoolCount) {
      if (mDestroyFunc) mDestroyFunc(object);
    } else {
      mDisableObjList.push_back(object);
    }
  }

  // Takes back every handed-out object, newest first.
  void RecycleAll() {
    while (!mEnableObjList.empty()) Recycle(mEnableObjList.back());
  }

  // Destroys everything the pool tracks: handed-out objects first, then idle ones.
  void Clear() {
    if (mDestroyFunc) {
      for (T object : mEnableObjList) mDestroyFunc(object);
      for (T object : mDisableObjList) mDestroyFunc(object);
    }
    SimpleClear();
  }

  void SimpleClear() {
    mEnableObjList.clear();
    mDisableObjList.clear();
  }

  // While set, objects handed back beyond the capacity are kept idle instead of
  // destroyed, to be handed out again before anything new is made.
  void KeepAll(bool keep) { mKeepAll = keep; }

  int PoolCount() const { return mPoolCount; }
  const std::vector<T>& EnableObjList() const { return mEnableObjList; }
  const std::vector<T>& DisableObjList() const { return mDisableObjList; }

 private:
  T OldestHandedOut() const { return mEnableObjList.empty() ? T{} : mEnableObjList.front(); }

  int mPoolCount = kDefaultPoolCount;
  bool mKeepAll = false;
  std::vector<T> mEnableObjList;   // handed out, oldest first
  std::vector<T> mDisableObjList;  // idle, oldest first
  CreateFunc mCreateFunc;
  DestroyFunc mDestroyFunc;
};

}  // namespace ricochet
