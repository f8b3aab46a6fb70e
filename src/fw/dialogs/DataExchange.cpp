// Data exchange for line edits, lists, combo boxes and tab controls, with the integer prompts.
#include "fw/dialogs/DataExchange.h"

#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/IntegerText.h"
#include "res/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <climits>

// Marks the pass as failed, which turns the remaining exchanges into no-ops, and drops the values
// already read so that Commit has nothing to write. The focus moves after the message box has
// closed, with the text selected for retyping.
void CDataExchange::Fail(QLineEdit *edit, const std::string &prompt) {
    failed = true;
    pendingWrites.clear();
    fw::MessageBox(prompt, fw::kMbOk | fw::kMbIconWarning);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CDataExchange::ExchangeInteger(QLineEdit *edit, int &value) {
    ExchangeCheckedInteger(edit, value, INT_MIN, INT_MAX, [] { return fw::LoadString(IDS_PROMPT_INTEGER); });
}

// The prompt resource is used as a printf format and must take two ints, the minimum first.
void CDataExchange::ExchangeInteger(QLineEdit *edit, int &value, int minValue, int maxValue) {
    ExchangeCheckedInteger(edit, value, minValue, maxValue, [minValue, maxValue] {
        return fw::Format(fw::LoadString(IDS_PROMPT_INTEGER_RANGE).c_str(), minValue, maxValue);
    });
}

// Shared path of both integer exchanges. With a range of 1 to 10, "12" parses but is refused, and
// "abc" is refused by the parser; either way value keeps its old content. The prompt is a callable
// so that its text is loaded only on a refusal.
void CDataExchange::ExchangeCheckedInteger(QLineEdit *edit, int &value, int minValue, int maxValue,
                                           const std::function<std::string()> &prompt) {
    if (failed)
        return;
    if (!saving) {
        edit->setText(QString::number(value));
        return;
    }
    int typed = 0;
    if (!fw::ParseInteger(edit->text().toStdString(), typed) || typed < minValue || typed > maxValue) {
        Fail(edit, prompt());
        return;
    }
    // Defer keeps a reference to the member, not a copy, so value must outlive the call to Commit.
    // The typed number itself is held by value.
    Defer(value, typed);
}

void CDataExchange::ExchangeText(QLineEdit *edit, std::string &value) {
    if (failed)
        return;
    if (saving)
        Defer(value, edit->text().toStdString());
    else
        edit->setText(QString::fromStdString(value));
}

void CDataExchange::ExchangeCheck(QCheckBox *box, bool &value) {
    if (failed)
        return;
    if (saving)
        Defer(value, box->isChecked());
    else
        box->setChecked(value);
}

void CDataExchange::ExchangeListIndex(QListWidget *list, int &index) {
    if (failed)
        return;
    if (saving) {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        // An empty selection is stored as -1, the same value that leaves the list unselected on
        // loading.
        Defer(index, selected.isEmpty() ? -1 : list->row(selected.first()));
        return;
    }
    // Cleared first, so that an index of -1 or one past the end leaves no row selected instead of
    // the previous one.
    list->clearSelection();
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void CDataExchange::ExchangeListSelection(QListWidget *list, std::vector<int> &rows) {
    if (failed)
        return;
    if (saving) {
        std::vector<int> selected;
        // Walking the rows from the top gives ascending order, whatever order the user selected
        // them in.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                selected.push_back(row);
        Defer(rows, selected);
        return;
    }
    list->clearSelection();
    // Rows outside the list are skipped, so a stored selection may be longer than the present
    // list.
    for (int row : rows)
        if (row >= 0 && row < list->count())
            list->item(row)->setSelected(true);
}

void CDataExchange::ExchangeComboIndex(QComboBox *combo, int &index) {
    if (failed)
        return;
    if (saving)
        Defer(index, combo->currentIndex());
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void CDataExchange::ExchangeTabIndex(QTabWidget *tabs, int &index) {
    if (failed)
        return;
    // Unlike the combo box, a tab control keeps its current page when the stored index is out of
    // range.
    if (saving)
        Defer(index, tabs->currentIndex());
    else if (index >= 0 && index < tabs->count())
        tabs->setCurrentIndex(index);
}

// A loading pass has nothing to write and answers 1. A saving pass runs the writes in exchange
// order, so if two fields are bound to one member the later field wins.
int CDataExchange::Commit() {
    if (!saving || failed)
        return failed ? 0 : 1;
    for (const std::function<void()> &write : pendingWrites)
        write();
    // Emptied so that a second Commit does not write the same values again.
    pendingWrites.clear();
    return 1;
}
