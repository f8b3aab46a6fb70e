// Message boxes on QMessageBox, mapped from the style bits and back to the button answers.
#include "fw/dialogs/WindowMessageSink.h"

#include "fw/core/MessageText.h"
#include "fw/core/StringTable.h"
#include "fw/dialogs/WaitCursor.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace fw {

namespace {

constexpr unsigned kButtonMask = 0xF;
constexpr unsigned kIconMask = 0xF0;

QMessageBox::StandardButtons ButtonsFor(unsigned style) {
    switch (style & kButtonMask) {
    case kMbOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case kMbYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case kMbYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(unsigned style) {
    switch (style & kIconMask) {
    case kMbIconError:
        return QMessageBox::Critical;
    case kMbIconQuestion:
        return QMessageBox::Question;
    case kMbIconWarning:
        return QMessageBox::Warning;
    case kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int AnswerFor(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return kIdOk;
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    default:
        return kIdCancel;
    }
}

} // namespace

int WindowMessageSink::Show(const std::string &text, unsigned style) {
    // Without an application object no window can open: the text goes to standard error.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return kIdOk;
    }
    WaitCursorPause pause;
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // A path of any length shows its two ends; the whole of it is in the details.
    const FittedMessage fitted = FitMessage(text);
    QMessageBox box(IconFor(style), QString::fromStdString(LoadString(IDS_APP_TITLE)),
                    QString::fromStdString(fitted.shown), ButtonsFor(style), parent);
    box.setTextFormat(Qt::PlainText);
    if (!fitted.details.empty())
        box.setDetailedText(QString::fromStdString(fitted.details));
    box.setWindowModality(Qt::ApplicationModal);
    if (style & kMbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return AnswerFor(box.exec());
}

MessageSink *InstallWindowMessageSink() {
    static WindowMessageSink sink;
    return SetMessageSink(&sink);
}

} // namespace fw
