#pragma once
/// @file
/// A list that is either a view of the caller's static storage or an array of
/// its own. A grammar that is rebuilt for every parse can hand a command its
/// arguments as one constant array, which then costs nothing to "copy"; adding
/// an entry to a borrowed list copies it into its own storage first.
///
/// The list is three words and keeps no allocator: its owner (a Command) passes
/// its own to every call that may allocate or free, so that a command with
/// three lists stores one allocator rather than three.

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <type_traits>
#include <utility>

namespace cli::detail {

/// A list of trivially copyable entries, borrowed or owned (see the file's
/// comment); every call that may allocate or free takes the owner's allocator.
template <class T>
class BorrowedList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "entries are copied and dropped as bytes");

 public:
  /// The owner's allocator, passed to each call.
  using allocator_type = std::pmr::polymorphic_allocator<>;

  /// An empty list.
  BorrowedList() = default;
  /// Borrows `items` from the start, as borrow() does.
  explicit constexpr BorrowedList(std::span<const T> items) : items_(items.data()), size_(items.size()) {}
  /// Takes over `other`'s entries, leaving it empty.
  BorrowedList(BorrowedList&& other) noexcept
      : items_(std::exchange(other.items_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  /// Copies and assignments go through the owner, which knows the allocator.
  BorrowedList(const BorrowedList&) = delete;
  BorrowedList& operator=(const BorrowedList&) = delete;
  BorrowedList& operator=(BorrowedList&&) = delete;
  ~BorrowedList() = default;  ///< the owner calls release()

  /// Frees what this list owns; it is empty afterwards.
  void release(allocator_type alloc) {
    if (capacity_ > 0) alloc.deallocate_object(const_cast<T*>(items_), capacity_);
    items_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  /// Borrows what `other` borrows, copies what it owns.
  void assign_copy(const BorrowedList& other, allocator_type alloc) {
    release(alloc);
    if (other.capacity_ == 0) {
      items_ = other.items_;
      size_ = other.size_;
      return;
    }
    T* own = alloc.allocate_object<T>(other.size_);
    std::copy_n(other.items_, other.size_, own);
    items_ = own;
    size_ = other.size_;
    capacity_ = other.size_;
  }

  /// Takes over `other`'s entries.
  void assign_move(BorrowedList& other, allocator_type alloc) {
    release(alloc);
    items_ = std::exchange(other.items_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }

  /// The entries are `items` themselves; they must outlive this list.
  void borrow(std::span<const T> items, allocator_type alloc) {
    release(alloc);
    items_ = items.data();
    size_ = items.size();
  }

  /// Appends `item`, copying borrowed entries into own storage first.
  void push_back(const T& item, allocator_type alloc) {
    if (size_ >= capacity_) reserve(std::max<std::size_t>({size_ + 1, 2 * size_, 4}), alloc);
    const_cast<T*>(items_)[size_++] = item;
  }

  /// Appends `items`, copying borrowed entries into own storage first.
  void append(std::span<const T> items, allocator_type alloc) {
    if (size_ + items.size() > capacity_) reserve(std::max(size_ + items.size(), 2 * size_), alloc);
    std::copy(items.begin(), items.end(), const_cast<T*>(items_) + size_);
    size_ += items.size();
  }

  /// Room of its own for `count` entries, the present ones copied into it.
  void reserve(std::size_t count, allocator_type alloc) {
    if (count <= capacity_) return;
    count = std::max(count, size_);
    T* own = alloc.allocate_object<T>(count);
    std::copy_n(items_, size_, own);
    const std::size_t kept = size_;
    release(alloc);
    items_ = own;
    size_ = kept;
    capacity_ = count;
  }

  /// The entries, borrowed or owned.
  [[nodiscard]] std::span<const T> view() const { return {items_, size_}; }
  /// Whether the entries are this list's own, so release() has something to free.
  [[nodiscard]] bool owns() const { return capacity_ > 0; }

 private:
  const T* items_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // 0 while the entries are borrowed (or there are none)
};

}  // namespace cli::detail
