// Recent-file list rules: newest first, one entry per path, the oldest dropped when full.
#include "fw/docview/RecentFileList.h"

#include <algorithm>

CRecentFileList::CRecentFileList(int maxEntries) : maxSize(maxEntries > 0 ? maxEntries : 0) {}

void CRecentFileList::Add(const std::string &path) {
    if (path.empty() || maxSize == 0)
        return;
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    if (static_cast<int>(entries.size()) > maxSize)
        entries.resize(static_cast<std::size_t>(maxSize));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetSize())
        entries.erase(entries.begin() + index);
}

std::string CRecentFileList::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? entries[static_cast<std::size_t>(index)] : std::string();
}

void CRecentFileList::SetEntries(const std::vector<std::string> &paths) {
    entries.clear();
    // Oldest first, so the first path ends up newest.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        Add(*it);
}

std::string CRecentFileList::GetMenuText(int index) const {
    if (index < 0 || index >= GetSize())
        return std::string();
    std::string text = "&" + std::to_string(index + 1) + " ";
    // A "&" in the path is a literal one, not a mnemonic.
    for (char c : entries[static_cast<std::size_t>(index)]) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}
