#pragma once
// Checked access to index-addressed lists of the game state. Indexes often
// come from saved data or designer data and may lie outside their list, so
// nothing indexes those lists directly:
// - a read outside the list gives the fallback (the element's zero value,
//   false or None) and logs a warning the first time it happens for that list
//   (later bad reads of the same list stay silent, so a reader that runs every
//   frame cannot flood the log);
// - a write outside the list changes nothing and logs a warning every time.
// The "already logged" marks go back to empty with engine::StaticReset.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace checked {

namespace detail {
void ReportBadRead(const char* listName, long long index, size_t size);
void ReportBadWrite(const char* listName, long long index, size_t size);
}  // namespace detail

template <class T>
bool InRange(const std::vector<T>& list, long long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Entry `index`, or `fallback` when the index lies outside the list.
template <class T>
T Get(const std::vector<T>& list, long long index, const char* listName, std::type_identity_t<T> fallback = T{}) {
    if (!InRange(list, index)) {
        detail::ReportBadRead(listName, index, list.size());
        return fallback;
    }
    return list[static_cast<size_t>(index)];
}

// Pointer to entry `index` for in-place changes, or null (reported like a
// read) when the index lies outside the list. Not for std::vector<bool>.
template <class T>
T* At(std::vector<T>& list, long long index, const char* listName) {
    static_assert(!std::is_same_v<T, bool>, "use Get/Set for lists of bool");
    if (!InRange(list, index)) {
        detail::ReportBadRead(listName, index, list.size());
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}
template <class T>
const T* At(const std::vector<T>& list, long long index, const char* listName) {
    static_assert(!std::is_same_v<T, bool>, "use Get/Set for lists of bool");
    if (!InRange(list, index)) {
        detail::ReportBadRead(listName, index, list.size());
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

// Stores `value` at `index`; returns false (and logs) when the index lies
// outside the list, which is then left unchanged.
template <class T, class V>
bool Set(std::vector<T>& list, long long index, V&& value, const char* listName) {
    if (!InRange(list, index)) {
        detail::ReportBadWrite(listName, index, list.size());
        return false;
    }
    list[static_cast<size_t>(index)] = std::forward<V>(value);
    return true;
}

}  // namespace checked
