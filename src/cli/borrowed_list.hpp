#pragma once
// A list that is either a view of the caller's static storage or a vector of
// its own. A grammar that is rebuilt for every parse can hand a command its
// arguments as one constant array, which then costs nothing to "copy"; adding
// an entry to a borrowed list copies it into its own storage first.

#include <memory_resource>
#include <span>
#include <vector>

namespace cli::detail {

template <class T>
class BorrowedList {
 public:
  using allocator_type = std::pmr::polymorphic_allocator<>;

  explicit BorrowedList(allocator_type alloc) : owned_(alloc) {}
  BorrowedList(const BorrowedList& other, allocator_type alloc)
      : owned_(other.owned_, alloc), borrowed_(other.borrowed_), is_borrowed_(other.is_borrowed_) {}
  BorrowedList(BorrowedList&& other, allocator_type alloc)
      : owned_(std::move(other.owned_), alloc), borrowed_(other.borrowed_), is_borrowed_(other.is_borrowed_) {}
  BorrowedList(const BorrowedList&) = default;
  BorrowedList(BorrowedList&&) noexcept = default;
  BorrowedList& operator=(const BorrowedList&) = default;
  BorrowedList& operator=(BorrowedList&&) noexcept = default;
  ~BorrowedList() = default;

  // The entries are `items` themselves; they must outlive this list.
  void borrow(std::span<const T> items) {
    owned_.clear();
    borrowed_ = items;
    is_borrowed_ = true;
  }

  void push_back(const T& item) {
    own();
    owned_.push_back(item);
  }

  void append(std::span<const T> items) {
    own();
    owned_.insert(owned_.end(), items.begin(), items.end());
  }

  void reserve(std::size_t count) {
    own();
    owned_.reserve(count);
  }

  [[nodiscard]] std::span<const T> view() const { return is_borrowed_ ? borrowed_ : std::span<const T>(owned_); }

  [[nodiscard]] allocator_type get_allocator() const { return owned_.get_allocator(); }

 private:
  void own() {
    if (!is_borrowed_) return;
    owned_.assign(borrowed_.begin(), borrowed_.end());
    borrowed_ = {};
    is_borrowed_ = false;
  }

  std::pmr::vector<T> owned_;
  std::span<const T> borrowed_;
  bool is_borrowed_ = false;
};

}  // namespace cli::detail
