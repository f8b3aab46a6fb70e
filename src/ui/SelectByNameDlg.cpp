// Select by Name: a filter over the names, a list to choose from, and the choice to add or replace.
#include "ui/SelectByNameDlg.h"

#include "fw/core/Messages.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr const char *kCaption = "Select by Name";
constexpr const char *kAddText = "&Add to the selection (Shift)";
constexpr int kListMinimumHeight = 240;

bool IsAcceptKey(const QKeyEvent &key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

} // namespace

CSelectByNameDlg::CSelectByNameDlg(std::vector<std::string> names, std::vector<std::string> labels, bool addAtFirst,
                                   QWidget *parent)
    : CDialog(parent), names(std::move(names)) {
    setWindowTitle(QString::fromUtf8(kCaption));
    filterEdit = new QLineEdit(this);
    filterEdit->setPlaceholderText("part of a name, or a pattern with * and ?");
    filterEdit->setClearButtonEnabled(true);
    nameList = new QListWidget(this);
    nameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    nameList->setMinimumHeight(kListMinimumHeight);
    for (std::size_t i = 0; i < this->names.size(); ++i)
        nameList->addItem(QString::fromStdString(i < labels.size() ? labels[i] : this->names[i]));
    addBox = new QCheckBox(QString::fromUtf8(kAddText), this);
    addBox->setChecked(addAtFirst);
    auto *filterLabel = new QLabel("&Filter:", this);
    filterLabel->setBuddy(filterEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterLabel);
    layout->addWidget(filterEdit);
    layout->addWidget(nameList);
    layout->addWidget(addBox);
    AddOkCancelRow(layout);
    connect(filterEdit, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    // Shift on the key or the click that accepts is read from that event itself.
    filterEdit->installEventFilter(this);
    nameList->installEventFilter(this);
    nameList->viewport()->installEventFilter(this);
}

bool CSelectByNameDlg::Passes(const std::string &name, const std::string &filter) {
    const QString text = QString::fromStdString(name);
    const QString pattern = QString::fromStdString(filter).trimmed();
    if (pattern.isEmpty())
        return true;
    if (pattern.contains('*') || pattern.contains('?')) {
        const QRegularExpression wildcard(
            QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        return QRegularExpression(QRegularExpression::anchoredPattern(wildcard.pattern()), wildcard.patternOptions())
            .match(text)
            .hasMatch();
    }
    return text.contains(pattern, Qt::CaseInsensitive);
}

void CSelectByNameDlg::ApplyFilter() {
    const std::string filter = filterEdit->text().toStdString();
    for (int i = 0; i < nameList->count(); ++i)
        nameList->item(i)->setHidden(!Passes(names[static_cast<std::size_t>(i)], filter));
}

bool CSelectByNameDlg::eventFilter(QObject *watched, QEvent *event) {
    // The dialog's own Return takes no modifier: Shift+Return is accepted here as well.
    if (event->type() == QEvent::KeyPress && IsAcceptKey(*static_cast<QKeyEvent *>(event))) {
        shiftOnAccept = static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier;
        OnOK();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == nameList->viewport()) {
        shiftOnAccept = static_cast<QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier;
        // The double-clicked name is chosen with whatever else is selected.
        if (QListWidgetItem *item = nameList->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            item->setSelected(true);
        OnOK();
        return true;
    }
    return CDialog::eventFilter(watched, event);
}

void CSelectByNameDlg::OnOK() {
    chosen.clear();
    for (int i = 0; i < nameList->count(); ++i) {
        const QListWidgetItem *item = nameList->item(i);
        if (item->isSelected() && !item->isHidden())
            chosen.push_back(i);
    }
    add = addBox->isChecked() || shiftOnAccept;
    EndDialog(fw::kIdOk);
}
