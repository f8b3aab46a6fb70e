// Rebar bands on the main window's top tool bar area.
#include "ui/ReBar.h"

#include "fw/docview/MDIFrame.h"

#include <QMainWindow>
#include <QToolBar>

CReBar::~CReBar() {
    for (Band &band : bands)
        if (band.ownBand) {
            // The bar inside belongs to its own owner, who deletes it.
            if (band.child)
                band.child->setParent(frame && frame->GetWindow() ? frame->GetWindow() : nullptr);
            delete band.band;
        }
}

std::int32_t CReBar::Create(CMDIFrameWnd *owner, std::uint32_t, unsigned barId) {
    if (frame || !owner || !owner->GetWindow())
        return 0;
    frame = owner;
    id = barId;
    return 1;
}

std::int32_t CReBar::AddBar(QWidget *bar, std::uint32_t bandStyle) {
    QMainWindow *window = frame ? frame->GetWindow() : nullptr;
    if (!window || !bar)
        return 0;
    auto *toolBar = qobject_cast<QToolBar *>(bar);
    const bool ownBand = toolBar == nullptr;
    if (ownBand) {
        toolBar = new QToolBar(window);
        toolBar->addWidget(bar);
        bar->show();
    }
    toolBar->setObjectName(QStringLiteral("rebar%1band%2").arg(id).arg(bands.size()));
    toolBar->setWindowTitle(QString()); // bands carry no text
    toolBar->setFloatable(false);
    // The gripper is the toolbar's handle, shown while it may be moved.
    toolBar->setMovable((bandStyle & kRbbsGripperAlways) != 0);
    // Added again at the end of the area, so the bands stand in the order they were added.
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    bands.push_back({toolBar, bar, ownBand});
    return 1;
}

QToolBar *CReBar::GetBand(int index) const {
    return index >= 0 && index < GetBandCount() ? bands[static_cast<std::size_t>(index)].band : nullptr;
}

QWidget *CReBar::GetBandChild(int index) const {
    return index >= 0 && index < GetBandCount() ? bands[static_cast<std::size_t>(index)].child : nullptr;
}
