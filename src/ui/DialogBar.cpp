// The dialog bar's controls, placed as template 128 places them.
#include "ui/DialogBar.h"

#include "fw/dialogs/ControlPlacement.h"
#include "fw/dialogs/NumberEdit.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/MenuBuilder.h"
#include "res/DialogBarTemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

QLabel *MakeLabel(const res::DialogControl &control, QWidget *parent) {
    auto *label = new QLabel(QString::fromUtf8(control.text), parent);
    label->setTextFormat(Qt::PlainText); // no prefix character
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fw::PlaceControl(label, control);
    return label;
}

// The control's string, as a command's: the status bar shows its first part, the tooltip the rest.
void DescribeControl(QWidget *control, const res::DialogControl &placed) {
    const auto id = static_cast<unsigned>(placed.id);
    control->setToolTip(QString::fromStdString(fw::CommandTooltip(id)));
    control->setStatusTip(QString::fromStdString(fw::CommandPrompt(id)));
}

} // namespace

CDialogBar::~CDialogBar() {
    if (frame)
        frame->RemoveControlBar(widget);
    delete widget;
}

std::int32_t CDialogBar::Create(CMDIFrameWnd *owner, unsigned templateId, std::uint32_t, unsigned id) {
    namespace t = res::dialogbar;
    if (widget || !owner || !owner->GetWindow() || templateId != t::kDialog.id)
        return 0;
    frame = owner;
    widget = new QWidget(owner->GetWindow());
    widget->setObjectName(QStringLiteral("dialogbar%1").arg(id));

    selectionMode = new QComboBox(widget);
    for (const char *item : t::kSelectionModeItems)
        selectionMode->addItem(QString::fromUtf8(item));
    // A drop-down list: at most as many rows as the template's list height shows.
    const int rowHeight = std::max(1, selectionMode->fontMetrics().height());
    selectionMode->setMaxVisibleItems(std::max(1, res::ToPixelsY(t::kSelectionMode.rect.height) / rowHeight));
    fw::PlaceControl(selectionMode, t::kSelectionMode, true);

    slider = new QSlider(Qt::Horizontal, widget);
    slider->setTickPosition(QSlider::TicksBelow);
    // One tick per frame once a document's frames are on it.
    slider->setTickInterval(1);
    slider->setAccessibleName(QString::fromUtf8(t::kSlider.text));
    fw::PlaceControl(slider, t::kSlider);

    scrollBar = new QScrollBar(Qt::Horizontal, widget);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    fw::PlaceControl(scrollBar, t::kScrollBar);

    MakeLabel(t::kViewLabel, widget);
    MakeLabel(t::kStepsLabel, widget);

    steps = new QLineEdit(widget);
    steps->setAlignment(Qt::AlignRight);
    fw::SetDigitsOnly(steps);
    fw::PlaceControl(steps, t::kSteps);

    DescribeControl(selectionMode, t::kSelectionMode);
    DescribeControl(slider, t::kSlider);
    DescribeControl(scrollBar, t::kScrollBar);
    DescribeControl(steps, t::kSteps);

    // The tab stops in template order.
    QWidget::setTabOrder(selectionMode, slider);
    QWidget::setTabOrder(slider, steps);

    int right = 0;
    int bottom = 0;
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    widget->setFixedSize(std::max(res::ToPixelsX(t::kDialog.width), right),
                         std::max(res::ToPixelsY(t::kDialog.height), bottom));
    owner->AddControlBar(id, widget);
    return 1;
}
