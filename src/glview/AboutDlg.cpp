// Layout of the About box and its OpenGL information lines.
#include "glview/AboutDlg.h"

#include "fw/StringTable.h"
#include "fw/Text.h"
#include "res/DialogTemplates.h"

#include <GL/gl.h>

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// The side of the application icon's picture, in pixels.
constexpr int kIconPixels = 32;

// Puts widget where the template has control; controls with an id are named by it. The
// template's widths suit its own font, so a label grows where ours needs more room.
void Place(QWidget *widget, const res::DialogControl &control) {
    const res::PixelRect r = res::ToPixels(control.rect);
    int width = r.width;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        width = std::max(width, label->sizeHint().width());
    widget->setGeometry(r.x, r.y, width, r.height);
    if (control.id != res::kNoControlId)
        widget->setObjectName(QString::number(control.id));
}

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
    Place(icon, t::kIcon);
    auto *version = new QLabel(QString::fromUtf8(t::kVersionText.text), this);
    version->setTextFormat(Qt::PlainText);
    Place(version, t::kVersionText);
    Place(CreateOkButton(), t::kOk);
    Place(new QLabel(QString::fromUtf8(t::kInfoCaption.text), this), t::kInfoCaption);
    infoList = new QListWidget(this);
    infoList->setSelectionMode(QAbstractItemView::NoSelection);
    infoList->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Place(infoList, t::kInfoList);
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
