// Printing a view's picture: the shared printer, page placement, the print itself.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

class QImage;
class QPrinter;
class QWidget;

namespace ui {

// The printer the print commands and the print set-up share for the program's life.
QPrinter &SharedPrinter();
// The page set-up dialog on the shared printer.
void RunPrintSetup(QWidget *parent);
// Where a picture of size picture goes on page: as large as fits with its proportions kept,
// centred. An empty picture or page gives an empty rectangle.
QRect FitPictureToPage(QSize picture, QRect page);
// Paints picture on one page of printer. 1 on success; 0 for an empty picture or a printer
// that would not start (nothing is printed then).
std::int32_t PrintPicture(QPrinter &printer, const QImage &picture);

} // namespace ui
