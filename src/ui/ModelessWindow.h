// The column of the program's modeless windows: their content above a Close button.
#pragma once

class QDialog;
class QWidget;

namespace ui {

// Lays window out as a modeless window of width x height pixels: content above a Close button
// that only hides it, so that showing it again brings it back as it was.
void LayOutModelessWindow(QDialog *window, QWidget *content, int width, int height);

} // namespace ui
