// The editor view's "Select by Name": the document's names (and the selected figure's bones in Bones mode) to choose
// from.
#include "doc/NamedSelection.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "ui/EditorView.h"
#include "ui/SelectByNameDlg.h"

#include <QGuiApplication>
#include <QWidget>

#include <utility>

namespace {

// A bone is listed with the figure it belongs to.
std::string LabelOf(const doc::NamedEntry &entry) {
    return entry.isBone ? entry.name + "  (bone of " + entry.object->name + ")" : entry.name;
}

} // namespace

void CEditorView::SelectByName() {
    CVorpelanDoc *doc = GetDocument();
    if (!doc || dragging)
        return;
    const std::vector<doc::NamedEntry> entries =
        doc::NamedEntries(*doc, editContext.selectionMode == scene::SelectionMode::Bones);
    std::vector<std::string> names, labels;
    for (const doc::NamedEntry &entry : entries) {
        names.push_back(entry.name);
        labels.push_back(LabelOf(entry));
    }
    // Shift held on the command adds, as it does for the rectangle.
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    CSelectByNameDlg dialog(std::move(names), std::move(labels), shiftHeld,
                            GetWidget() ? GetWidget()->window() : nullptr);
    if (dialog.DoModal() != fw::kIdOk)
        return;
    std::vector<doc::NamedEntry> chosen;
    for (int index : dialog.chosen)
        chosen.push_back(entries[static_cast<std::size_t>(index)]);
    doc::SelectNamed(*doc, chosen, dialog.add);
}
