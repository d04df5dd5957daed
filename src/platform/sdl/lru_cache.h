#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace torchward::sdl {

// A map that forgets the entries used longest ago once their summed cost passes a bound. The
// renderer keeps textures and rendered text in it, the audio output its pitched clips; the
// cost is what the entry holds (bytes, pixels). The entry just put in always stays, even when
// it alone is over the bound.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The entry for key, now the most recently used; null when absent.
  Value* Find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) {
      return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  // Stores (or replaces) the entry for key and evicts the least recently used past the bound.
  Value& Put(const Key& key, Value value, std::size_t cost = 1) {
    if (auto found = index_.find(key); found != index_.end()) {
      totalCost_ -= found->second->cost;
      entries_.erase(found->second);
      index_.erase(found);
    }
    entries_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, entries_.begin());
    totalCost_ += cost;
    while (totalCost_ > capacity_ && entries_.size() > 1) {
      Entry& oldest = entries_.back();
      totalCost_ -= oldest.cost;
      index_.erase(oldest.key);
      entries_.pop_back();
    }
    return entries_.front().value;
  }

  void Clear() {
    index_.clear();
    entries_.clear();
    totalCost_ = 0;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t TotalCost() const { return totalCost_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };

  std::size_t capacity_;
  std::size_t totalCost_ = 0;
  std::list<Entry> entries_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace torchward::sdl
