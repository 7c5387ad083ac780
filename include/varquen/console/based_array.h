// Arrays with explicit first and last indexes, as the toolkit's tables are declared.
// An index outside the bounds is a caller error: debug builds stop with a message,
// other builds read a default value and ignore the write. Never undefined behaviour.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

namespace detail {
[[noreturn]] inline void IndexFault(const char* what, int index, int first, int last) {
  std::fprintf(stderr, "varquen: %s index %d outside %d..%d\n", what, index, first, last);
  std::abort();
}
}  // namespace detail

template <class T>
class BasedArray {
 public:
  BasedArray() = default;
  BasedArray(int first, int last) { Resize(first, last); }
  // Elements given in order from index `first`.
  BasedArray(int first, std::initializer_list<T> values) : first_(first), items_(values) {}

  // Creates the array anew with these bounds; every element is default.
  void Resize(int first, int last) {
    first_ = first;
    items_.assign(last >= first ? static_cast<std::size_t>(last - first + 1) : 0, T{});
  }

  // Takes `items` as the elements from index `first` on, without copying them.
  void Assign(int first, std::vector<T> items) {
    first_ = first;
    items_ = std::move(items);
  }

  int First() const { return first_; }
  int Last() const { return first_ + static_cast<int>(items_.size()) - 1; }
  int Size() const { return static_cast<int>(items_.size()); }
  bool Contains(int i) const { return i >= First() && i <= Last(); }

  T& operator()(int i) {
    if (!Contains(i)) return Fault(i);
    return items_[static_cast<std::size_t>(i - first_)];
  }
  const T& operator()(int i) const {
    if (!Contains(i)) return Fault(i);
    return items_[static_cast<std::size_t>(i - first_)];
  }

 private:
  T& Fault(int i) const {
#ifndef NDEBUG
    detail::IndexFault("array", i, First(), Last());
#else
    (void)i;
    scratch_ = T{};
    return scratch_;
#endif
  }

  int first_ = 1;
  std::vector<T> items_;
  mutable T scratch_{};  // what a bad index reads and writes in release builds
};

template <class T>
class BasedTable {
 public:
  BasedTable() = default;
  BasedTable(int first1, int last1, int first2, int last2) { Resize(first1, last1, first2, last2); }

  void Resize(int first1, int last1, int first2, int last2) {
    first1_ = first1, last1_ = last1 >= first1 ? last1 : first1 - 1;
    first2_ = first2, last2_ = last2 >= first2 ? last2 : first2 - 1;
    items_.assign(static_cast<std::size_t>((last1_ - first1_ + 1) * (last2_ - first2_ + 1)), T{});
  }

  int First1() const { return first1_; }
  int Last1() const { return last1_; }
  int First2() const { return first2_; }
  int Last2() const { return last2_; }
  bool Contains(int i, int j) const {
    return i >= first1_ && i <= last1_ && j >= first2_ && j <= last2_;
  }

  T& operator()(int i, int j) {
    if (!Contains(i, j)) return Fault(i, j);
    return items_[Index(i, j)];
  }
  const T& operator()(int i, int j) const {
    if (!Contains(i, j)) return Fault(i, j);
    return items_[Index(i, j)];
  }

 private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>((i - first1_) * (last2_ - first2_ + 1) + (j - first2_));
  }
  T& Fault(int i, int j) const {
#ifndef NDEBUG
    if (i < first1_ || i > last1_) detail::IndexFault("first", i, first1_, last1_);
    detail::IndexFault("second", j, first2_, last2_);
#else
    (void)i, (void)j;
    scratch_ = T{};
    return scratch_;
#endif
  }

  int first1_ = 0, last1_ = -1, first2_ = 0, last2_ = -1;
  std::vector<T> items_;
  mutable T scratch_{};  // what a bad index reads and writes in release builds
};

}  // namespace varquen
VARQUEN_PUBLIC_END
