// Layout of the About box and its OpenGL information lines.
#include "glview/AboutDlg.h"

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/ControlPlacement.h"
#include "res/DialogTemplates.h"

#include <GL/gl.h>

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The side of the application icon's picture, in pixels.
constexpr int kIconPixels = 32;

// A string of the current context; empty when no context is current and the query gives none.
std::string CurrentGLString(GLenum name) {
    const GLubyte *text = glGetString(name);
    return text ? reinterpret_cast<const char *>(text) : std::string();
}

QString InfoLine(unsigned formatId, GLenum name) {
    return QString::fromStdString(fw::Format(fw::LoadString(formatId).c_str(), CurrentGLString(name).c_str()));
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : CDialog(parent) {
    namespace t = res::about;
    setWindowTitle(QString::fromUtf8(t::kDialog.caption));
    setFixedSize(res::ToPixelsX(t::kDialog.width), res::ToPixelsY(t::kDialog.height));

    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconPixels, kIconPixels));
    fw::PlaceControl(icon, t::kIcon);
    auto *version = new QLabel(QString::fromUtf8(t::kVersionText.text), this);
    version->setTextFormat(Qt::PlainText);
    fw::PlaceControl(version, t::kVersionText);
    fw::PlaceControl(CreateOkButton(), t::kOk);
    fw::PlaceControl(new QLabel(QString::fromUtf8(t::kInfoCaption.text), this), t::kInfoCaption);
    infoList = new QListWidget(this);
    infoList->setSelectionMode(QAbstractItemView::NoSelection);
    infoList->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    fw::PlaceControl(infoList, t::kInfoList);
}

int CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Queried at every opening: the current context may have changed since the last one.
    infoList->clear();
    infoList->addItem(InfoLine(IDS_GL_VENDOR, GL_VENDOR));
    infoList->addItem(InfoLine(IDS_GL_RENDERER, GL_RENDERER));
    infoList->addItem(InfoLine(IDS_GL_VERSION, GL_VERSION));
    return 1;
}
