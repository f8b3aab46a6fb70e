// The column of the program's modeless windows: their content above a Close button.
#include "ui/ModelessWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace ui {

void LayOutModelessWindow(QDialog *window, QWidget *content, int width, int height) {
    window->setModal(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::hide);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(content);
    layout->addWidget(buttons);
    window->resize(width, height);
}

} // namespace ui
