// Help window: a text browser on the page built from the program's tables.
#include "ui/HelpWindow.h"

#include "res/HelpText.h"
#include "res/ProgramTables.h"
#include "ui/HelpContent.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Room for the longest lines of the page without wrapping most of them.
constexpr int kHelpWidth = 640;
constexpr int kHelpHeight = 560;

} // namespace

CHelpWindow::CHelpWindow(QWidget *parent) : QDialog(parent), browser(new QTextBrowser(this)) {
    setWindowTitle(QString::fromUtf8(res::help::kTitle));
    setModal(false);
    browser->setHtml(
        QString::fromStdString(ui::BuildHelpPage(res::kDocumentMenu, res::kMainFrameKeys, res::kToolsToolBar)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    resize(kHelpWidth, kHelpHeight);
}

void CHelpWindow::ShowHelp() {
    browser->moveCursor(QTextCursor::Start);
    show();
    raise();
    activateWindow();
}
