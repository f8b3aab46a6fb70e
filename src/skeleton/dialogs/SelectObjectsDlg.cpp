// Layout, filling and the OK and Cancel steps of the "Select objects" dialog.
#include "skeleton/dialogs/SelectObjectsDlg.h"

#include "fw/dialogs/ControlPlacement.h"
#include "res/DialogTemplates.h"

#include <QByteArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Each line keeps the name's own bytes, so that a name which is no valid UTF-8 comes back
// exactly as it was offered rather than as its displayed text.
constexpr int kNameRole = Qt::UserRole;

// The list's order: alphabetical regardless of case; equal names keep the order they came in.
void InsertSorted(QListWidget *list, const std::string &name) {
    const QString text = QString::fromStdString(name);
    int row = list->count();
    while (row > 0 && QString::compare(list->item(row - 1)->text(), text, Qt::CaseInsensitive) > 0)
        --row;
    auto *item = new QListWidgetItem(text);
    item->setData(kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    list->insertItem(row, item);
}

} // namespace

CSelectObjectsDlg::CSelectObjectsDlg(QWidget *parent) : CDialog(parent) {
    namespace t = res::selectobjects;
    fw::PlaceDialog(this, t::kDialog);

    fw::PlaceControl(CreateOkButton(), t::kOk);
    fw::PlaceControl(CreateCancelButton(), t::kCancel);
    fw::PlaceControl(new QLabel(QString::fromUtf8(t::kPrompt.text), this), t::kPrompt);
    objectList = new QListWidget(this);
    objectList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    objectList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fw::PlaceControl(objectList, t::kObjectList);
}

int CSelectObjectsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const std::string &name : offeredNames.Items())
        InsertSorted(objectList, name);
    offeredNames.RemoveAll();
    return 1;
}

void CSelectObjectsDlg::OnOK() {
    chosenNames.RemoveAll();
    for (int row = 0; row < objectList->count(); ++row) {
        const QListWidgetItem *item = objectList->item(row);
        if (item->isSelected()) {
            const QByteArray name = item->data(kNameRole).toByteArray();
            chosenNames.Add(std::string(name.constData(), static_cast<std::size_t>(name.size())));
        }
    }
    CDialog::OnOK();
}

void CSelectObjectsDlg::OnCancel() {
    chosenNames.RemoveAll();
    CDialog::OnCancel();
}
