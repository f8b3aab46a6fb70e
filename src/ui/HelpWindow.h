// The help window: one page on the menus, keys, tools and selection modes, beside the main window.
#pragma once

#include <QDialog>

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget *parent = nullptr);

    // Shows the window (modeless) in front, with the page at its top.
    void ShowHelp();
    QTextBrowser *Browser() const { return browser; }

private:
    QTextBrowser *browser;
};
