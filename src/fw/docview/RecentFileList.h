// Most-recently-used file list: newest first, no duplicates, a fixed number of entries.
#pragma once

#include <string>
#include <vector>

class CRecentFileList {
public:
    explicit CRecentFileList(int maxEntries);

    // Puts path first; an equal entry already in the list moves up instead of repeating,
    // and the oldest entry falls off when the list is full. Empty paths are ignored.
    void Add(const std::string &path);
    void Remove(int index);
    void RemoveAll() { entries.clear(); }

    int GetSize() const { return static_cast<int>(entries.size()); }
    int GetMaxSize() const { return maxSize; }
    bool IsEmpty() const { return entries.empty(); }
    // Entry index (0 newest); empty for an index out of range.
    std::string GetAt(int index) const;
    const std::vector<std::string> &Entries() const { return entries; }
    // Replaces the list by paths (newest first), keeping the rules above.
    void SetEntries(const std::vector<std::string> &paths);

    // The menu text of entry index: "&1 name" with the path shortened to its file name.
    std::string GetMenuText(int index) const;

private:
    int maxSize;
    std::vector<std::string> entries;
};
