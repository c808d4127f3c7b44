#pragma once
// The owning string list of the model: each entry a text and an object that
// the list owns ("Row" with a TRow in a table, a back panel's name with a
// TCell in a row).
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tableform {

template <class T>
class TObjectList {
  struct Entry {
    std::string text;
    std::unique_ptr<T> object;
  };

 public:
  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  int Count() const { return int(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  T* Objects(int index) const { return At(index).object.get(); }
  const std::string& Strings(int index) const { return At(index).text; }
  void SetStrings(int index, const std::string& text) { At(index).text = text; }

  // Appends and answers the new entry's index.
  int Add(const std::string& text, std::unique_ptr<T> object) {
    Require(object);
    entries_.push_back(Entry{text, std::move(object)});
    return Count() - 1;
  }
  // Inserts before index; index == Count() appends.
  void Insert(int index, const std::string& text, std::unique_ptr<T> object) {
    if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
    Require(object);
    entries_.insert(entries_.begin() + index, Entry{text, std::move(object)});
  }
  // Removes the entry and frees its object.
  void Delete(int index) {
    At(index);
    entries_.erase(entries_.begin() + index);
  }
  // Removes the entry and hands its object to the caller.
  std::unique_ptr<T> Extract(int index) {
    std::unique_ptr<T> object = std::move(At(index).object);
    entries_.erase(entries_.begin() + index);
    return object;
  }
  int IndexOfObject(const T* object) const {
    for (int i = 0; i < Count(); ++i)
      if (entries_[size_t(i)].object.get() == object) return i;
    return -1;
  }
  int IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
      if (entries_[size_t(i)].text == text) return i;
    return -1;
  }
  // Frees the objects from the last to the first.
  void Clear() {
    while (!entries_.empty()) entries_.pop_back();
  }

  // Iterates over the objects: for (TRow* row : table.Rows).
  class const_iterator {
   public:
    explicit const_iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
    T* operator*() const { return it_->object.get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    typename std::vector<Entry>::const_iterator it_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  // Every entry holds its object: a row always has its cells' objects.
  static void Require(const std::unique_ptr<T>& object) {
    if (!object) throw std::invalid_argument("list entry without an object");
  }
  const Entry& At(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    return entries_[size_t(index)];
  }
  Entry& At(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    return entries_[size_t(index)];
  }

  std::vector<Entry> entries_;
};

}  // namespace tableform
