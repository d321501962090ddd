#pragma once
// Writes the file has not taken yet (a full disk, a read-only save, a lock held too long),
// kept in memory so that reads see them and a later attempt can write them all at once.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eng::storage {

struct PendingValue {
  enum class Kind { Int, Float, String, Deleted };
  Kind kind = Kind::Deleted;
  std::int64_t i = 0;
  float f = 0;
  std::string s;
};

class PendingWrites {
 public:
  bool Empty() const { return values_.empty() && !deleteAll_; }
  /// Values waiting, counting a pending DeleteAll as one.
  std::size_t Size() const { return values_.size() + (deleteAll_ ? 1 : 0); }
  void Put(std::string_view key, PendingValue value) { values_.insert_or_assign(std::string(key), std::move(value)); }
  void DeleteAll() {
    values_.clear();
    deleteAll_ = true;
  }
  /// The newest value of `key` not yet in the file, or null when the file decides.
  const PendingValue* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  /// True when a DeleteAll is pending: keys without a pending value read as absent.
  bool DeletesAll() const { return deleteAll_; }
  const std::map<std::string, PendingValue, std::less<>>& Values() const { return values_; }
  void Clear() {
    values_.clear();
    deleteAll_ = false;
  }

 private:
  std::map<std::string, PendingValue, std::less<>> values_;
  bool deleteAll_ = false;
};

}  // namespace eng::storage
