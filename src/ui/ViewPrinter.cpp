// The picture on the page: scaled to fit, centred, on the printer the user last set up.
#include "ui/ViewPrinter.h"

#include "fw/dialogs/WaitCursor.h"

#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

namespace ui {

QPrinter &SharedPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void RunPrintSetup(QWidget *parent) {
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    fw::WaitCursorPause pause;
    dialog.exec();
}

QRect FitPictureToPage(QSize picture, QRect page) {
    if (picture.isEmpty() || page.isEmpty())
        return QRect();
    const QSize fitted = picture.scaled(page.size(), Qt::KeepAspectRatio);
    const QPoint topLeft(page.x() + (page.width() - fitted.width()) / 2,
                         page.y() + (page.height() - fitted.height()) / 2);
    return QRect(topLeft, fitted);
}

std::int32_t PrintPicture(QPrinter &printer, const QImage &picture) {
    if (picture.isNull())
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is the paintable area's corner.
    const QRect target = FitPictureToPage(picture.size(), QRect(QPoint(0, 0), page.size()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end() ? 1 : 0;
}

} // namespace ui
