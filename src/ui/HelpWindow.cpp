// Help window: a text browser on the page built from the program's tables.
#include "ui/HelpWindow.h"

#include "res/HelpText.h"
#include "res/ProgramTables.h"
#include "ui/HelpContent.h"
#include "ui/ModelessWindow.h"

#include <QPushButton>
#include <QTextBrowser>

namespace {

// Room for the longest lines of the page without wrapping most of them.
constexpr int kHelpWidth = 640;
constexpr int kHelpHeight = 560;

} // namespace

CHelpWindow::CHelpWindow(QWidget *parent) : QDialog(parent), browser(new QTextBrowser(this)) {
    setWindowTitle(QString::fromUtf8(res::help::kTitle));
    browser->setHtml(
        QString::fromStdString(ui::BuildHelpPage(res::kDocumentMenu, res::kMainFrameKeys, res::kToolsToolBar)));
    ui::LayOutModelessWindow(this, browser, kHelpWidth, kHelpHeight);
}

void CHelpWindow::ShowHelp() {
    browser->moveCursor(QTextCursor::Start);
    show();
    raise();
    activateWindow();
}
