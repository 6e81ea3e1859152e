#pragma once
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map that iterates in insertion order (the order of the table's lines), for tables keyed by a
// code whose screens list them as written.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  // False, and nothing changes, when the key is already present.
  bool insert(K key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, items_.size());
    items_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // Throws std::out_of_range for an unknown key.
  const V& at(const K& key) const {
    const V* v = find(key);
    if (!v) throw std::out_of_range("no entry for code " + std::to_string(key));
    return *v;
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  void clear() {
    items_.clear();
    index_.clear();
  }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace game
