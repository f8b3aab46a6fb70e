// Help page assembly: sections of lists, each entry named as the menus, keys and bars name it.
#include "ui/HelpContent.h"

#include "fw/docview/MenuBuilder.h"
#include "res/HelpText.h"

#include <QString>

namespace ui {

namespace {

// Assembles the help page as one string, section after section, from the fixed texts in res::help
// and from the menu, key and toolbar tables passed in. Text is escaped just before markup goes
// around it. Prompt already returns escaped text, so its result is appended as it is, while
// labels, tooltips and key names still need Escaped.
std::string Escaped(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

// What a command does, in the words of its status prompt.
std::string Prompt(unsigned id) { return Escaped(fw::CommandPrompt(id)); }

// Walks the menu tree depth first, with path holding the labels of the popups above. A popup gets
// no line of its own but lengthens the path: "T&imeline" under "&View" is listed as "View >
// Timeline". A null items pointer adds nothing.
void AddMenuItems(std::string &page, const res::MenuItem *items, int count, const std::string &path) {
    for (int i = 0; items && i < count; ++i) {
        const res::MenuItem &item = items[i];
        if (item.flags & res::kMenuSeparator)
            continue;
        const std::string name = path + MenuLabel(item.text);
        if (item.flags & res::kMenuPopup) {
            AddMenuItems(page, item.items, item.itemCount, name + " > ");
            continue;
        }
        // The name stays unescaped on its way down through path and is escaped once here. Escaping
        // it earlier would turn the "&" of an entity into "&amp;" at the next level.
        page += "<li><b>" + Escaped(name) + "</b>";
        const std::string prompt = Prompt(item.commandId);
        if (!prompt.empty())
            page += ": " + prompt;
        page += "</li>\n";
    }
}

// The key of command id in keys, or empty.
std::string KeyOf(const res::AcceleratorTable &keys, unsigned id) {
    // The first entry with key text wins, so a command with two keys shows one of them beside its
    // tool. The Keys section lists both.
    for (int i = 0; keys.entries && i < keys.entryCount; ++i)
        if (keys.entries[i].commandId == id && keys.entries[i].keys)
            return keys.entries[i].keys;
    return std::string();
}

} // namespace

std::string MenuLabel(const char *text) {
    std::string label;
    for (const char *c = text; c && *c && *c != '\t'; ++c) {
        if (*c == '&') {
            // A lone mark is dropped; of a pair, the first is skipped and the second appended.
            // "E&xit\tAlt+F4" gives "Exit" and "Cut && Paste" gives "Cut & Paste". Looking at c[1]
            // stays within the string, since at the last character it is the terminator.
            if (c[1] != '&')
                continue;
            ++c;
        }
        label += *c;
    }
    return label;
}

std::string BuildHelpPage(const res::MenuTable &menu, const res::AcceleratorTable &keys,
                          const res::ToolBarTable &tools) {
    std::string page = "<h2>" + Escaped(res::help::kTitle) + "</h2>\n<p>";
    for (const char *line : res::help::kIntroduction)
        page += Escaped(line) + "<br>\n";
    page += "</p>\n";

    page += "<h3>Editing</h3>\n<ul>\n";
    for (const char *line : res::help::kEditing)
        page += "<li>" + Escaped(line) + "</li>\n";
    page += "</ul>\n";

    page += "<h3>Rigging</h3>\n<ul>\n";
    for (const char *line : res::help::kRigging)
        page += "<li>" + Escaped(line) + "</li>\n";
    page += "</ul>\n";

    page += "<h3>Export</h3>\n<ul>\n";
    for (const char *line : res::help::kExport)
        page += "<li>" + Escaped(line) + "</li>\n";
    page += "</ul>\n";

    page += "<h3>Rendering</h3>\n<ul>\n";
    for (const char *line : res::help::kRendering)
        page += "<li>" + Escaped(line) + "</li>\n";
    page += "</ul>\n";

    page += "<h3>Selection modes</h3>\n<ul>\n";
    for (const res::help::ModeText &mode : res::help::kSelectionModes)
        page += "<li><b>" + Escaped(mode.mode) + "</b>: " + Escaped(mode.text) + "</li>\n";
    page += "</ul>\n";

    page += "<h3>Tools</h3>\n<ul>\n";
    for (int i = 0; tools.commands && i < tools.commandCount; ++i) {
        const unsigned id = tools.commands[i];
        if (id == res::kToolBarSeparator)
            continue;
        page += "<li><b>" + Escaped(fw::CommandTooltip(id)) + "</b>";
        // The key is looked up by command id, so a tool without an accelerator gets no brackets at
        // all.
        const std::string key = KeyOf(keys, id);
        if (!key.empty())
            page += " (" + Escaped(key) + ")";
        page += ": " + Prompt(id) + "</li>\n";
    }
    page += "</ul>\n<p>" + Escaped(res::help::kAxisLocks) + "</p>\n";

    page += "<h3>Keys</h3>\n<ul>\n";
    for (int i = 0; keys.entries && i < keys.entryCount; ++i) {
        const res::AcceleratorEntry &entry = keys.entries[i];
        page += "<li><b>" + Escaped(entry.keys ? entry.keys : "") + "</b>: " + Prompt(entry.commandId) + "</li>\n";
    }
    page += "</ul>\n";

    page += "<h3>Menus</h3>\n<ul>\n";
    // The empty path makes the top-level labels start the names without a leading " > ".
    AddMenuItems(page, menu.items, menu.itemCount, std::string());
    page += "</ul>\n";
    return page;
}

} // namespace ui
