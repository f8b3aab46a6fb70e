// Layout and page of the Options dialog.
#include "ui/OptionsDlg.h"

#include "fw/StringTable.h"
#include "res/DialogTemplates.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Puts widget where the template has control; controls with an id are named by it. The
// template's widths suit its own font, so a label grows where ours needs more room.
void Place(QWidget *widget, const res::DialogControl &control) {
    const res::PixelRect r = res::ToPixels(control.rect);
    int width = r.width;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        width = std::max(width, label->sizeHint().width());
    widget->setGeometry(r.x, r.y, width, r.height);
    if (control.id != res::kNoControlId)
        widget->setObjectName(QString::number(control.id));
}

} // namespace

COptionsDlg::COptionsDlg(QWidget *parent) : CDialog(parent) {
    namespace t = res::options;
    setWindowTitle(QString::fromUtf8(t::kDialog.caption));
    setFixedSize(res::ToPixelsX(t::kDialog.width), res::ToPixelsY(t::kDialog.height));

    Place(CreateOkButton(), t::kOk);
    Place(CreateCancelButton(), t::kCancel);
    tabs = new QTabWidget(this);
    Place(tabs, t::kTabs);
    // Siblings of the tab control laid over its page, not children of the page.
    Place(new QGroupBox(QString::fromUtf8(t::kAnimationGroup.text), this), t::kAnimationGroup);
    auto *outputType = new QLabel(QString::fromUtf8(t::kOutputType.text), this);
    outputType->setTextFormat(Qt::PlainText);
    outputType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(outputType, t::kOutputType);
    // No handler: there is nothing to configure yet.
    Place(new QPushButton(QString::fromUtf8(t::kConfigure.text), this), t::kConfigure);
}

int COptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // An empty page: the page's controls are the dialog's own, laid over the tab control.
    tabs->insertTab(0, new QWidget, QString::fromStdString(fw::LoadString(IDS_OPTIONS_PAGE)));
    return 1;
}
