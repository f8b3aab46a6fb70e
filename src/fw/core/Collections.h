// Ordered object list and growable string array.
#pragma once

#include <list>
#include <string>
#include <vector>

class CObject;

// Ordered list of non-owning object pointers: add at head or tail, walk from the head.
// Owners destroy the elements themselves.
template <typename T> class CTypedPtrList {
public:
    using iterator = typename std::list<T *>::iterator;
    using const_iterator = typename std::list<T *>::const_iterator;

    void AddHead(T *item) { items.push_front(item); }
    void AddTail(T *item) { items.push_back(item); }
    int GetCount() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    T *GetHead() const { return items.empty() ? nullptr : items.front(); }
    T *GetTail() const { return items.empty() ? nullptr : items.back(); }
    void RemoveAll() { items.clear(); }
    // Inserts item so that it becomes the index-th element; past the end it joins the tail.
    void InsertAt(int index, T *item) {
        auto at = items.begin();
        for (int i = 0; i < index && at != items.end(); ++i)
            ++at;
        items.insert(at, item);
    }
    // Position of item from the head, or -1 when the list does not hold it.
    int IndexOf(const T *item) const {
        int index = 0;
        for (const T *element : items) {
            if (element == item)
                return index;
            ++index;
        }
        return -1;
    }
    bool Remove(T *item) {
        for (auto it = items.begin(); it != items.end(); ++it)
            if (*it == item) {
                items.erase(it);
                return true;
            }
        return false;
    }

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

private:
    std::list<T *> items;
};

using CObList = CTypedPtrList<CObject>;

// Growable array of strings.
class CStringArray {
public:
    int Add(const std::string &text) {
        items.push_back(text);
        return static_cast<int>(items.size()) - 1;
    }
    int GetSize() const { return static_cast<int>(items.size()); }
    // An index out of range answers an empty string rather than throwing.
    const std::string &GetAt(int index) const {
        static const std::string none;
        return index >= 0 && index < GetSize() ? items[static_cast<std::size_t>(index)] : none;
    }
    const std::string &operator[](int index) const { return GetAt(index); }
    void RemoveAll() { items.clear(); }
    const std::vector<std::string> &Items() const { return items; }

private:
    std::vector<std::string> items;
};
