#pragma once
// One SimplePool per key (a resource name, or a material for impact effects), made on
// first use, plus a record of everything the group handed out, including objects made
// beyond a pool's capacity that the pool itself does not track.
#include <algorithm>
#include <map>
#include <vector>

#include "util/simple_pool.h"

namespace ricochet {

template <typename TKey, typename T, typename TData = TKey>
class SimplePoolGroup {
 public:
  using Pool = SimplePool<T, TData>;
  using CreateFunc = typename Pool::CreateFunc;
  using DestroyFunc = typename Pool::DestroyFunc;

  // Applies to the per-key pools made from now on; existing pools keep theirs.
  void Reset(CreateFunc createFunc, DestroyFunc destroyFunc, int poolCount) {
    mCreateFunc = std::move(createFunc);
    mDestroyFunc = std::move(destroyFunc);
    mPoolCount = poolCount;
  }

  T Get(const TKey& poolKey, bool forceRecycle, const TData& data) {
    auto found = mObjPoolDic.find(poolKey);
    if (found == mObjPoolDic.end()) {
      found = mObjPoolDic.emplace(poolKey, Pool{}).first;
      found->second.Reset(mCreateFunc, mDestroyFunc, mPoolCount);
      found->second.KeepAll(mKeepAll);
    }
    T object = found->second.Get(forceRecycle, data);
    if (object != T{}) {
      // An object handed out again after a forced recycle moves to the end of the
      // record instead of being listed twice: impact effects are reused this way all
      // game long and are never handed back, so duplicates would pile up for ever.
      auto listed = std::find(mEnableList.begin(), mEnableList.end(), object);
      if (listed != mEnableList.end()) mEnableList.erase(listed);
      mEnableList.push_back(object);
    }
    return object;
  }

  void Recycle(T object, const TKey& poolKey) {
    auto listed = std::find(mEnableList.begin(), mEnableList.end(), object);
    if (listed != mEnableList.end()) mEnableList.erase(listed);
    auto found = mObjPoolDic.find(poolKey);
    if (found != mObjPoolDic.end()) found->second.Recycle(object);
  }

  // SimplePool::KeepAll for every pool of the group.
  void KeepAll(bool keep) {
    mKeepAll = keep;
    for (auto& [key, pool] : mObjPoolDic) pool.KeepAll(keep);
  }

  void Clear() {
    for (auto& [key, pool] : mObjPoolDic) pool.Clear();
    mEnableList.clear();
  }

  const std::map<TKey, Pool>& ObjPoolDic() const { return mObjPoolDic; }
  const std::vector<T>& EnableList() const { return mEnableList; }

 private:
  std::map<TKey, Pool> mObjPoolDic;
  std::vector<T> mEnableList;  // everything handed out, in hand-out order
  int mPoolCount = Pool::kDefaultPoolCount;
  bool mKeepAll = false;
  CreateFunc mCreateFunc;
  DestroyFunc mDestroyFunc;
};

}  // namespace ricochet
