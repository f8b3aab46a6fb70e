/*
 * Applies dialog template records to live widgets, turning template units into pixels.
 */
#include "fw/dialogs/ControlPlacement.h"

#include <QLabel>
#include <QString>

#include <algorithm>

namespace fw {

void PlaceDialog(QWidget *dialog, const res::DialogTemplate &frame) {
    dialog->setWindowTitle(QString::fromUtf8(frame.caption));
    dialog->setFixedSize(res::ToPixelsX(frame.width), res::ToPixelsY(frame.height));
}

void PlaceControl(QWidget *widget, const res::DialogControl &control, bool ownHeight) {
    const res::PixelRect r = res::ToPixels(control.rect);
    int width = r.width;
    // sizeHint depends on the label's text, so the text must be set before this call. A label 40
    // pixels wide in the template that asks for 52 gets 52; one that asks for 30 keeps 40.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        width = std::max(width, label->sizeHint().width());
    widget->setGeometry(r.x, r.y, width, ownHeight ? widget->sizeHint().height() : r.height);
    if (control.id != res::kNoControlId)
        widget->setObjectName(QString::number(control.id));
}

} // namespace fw
