// Status bar panes: a stretching message pane and fixed-width indicators.
#include "fw/docview/StatusBar.h"

#include "fw/core/MessageText.h"
#include "fw/core/StringTable.h"
#include "fw/docview/MDIFrame.h"
#include "res/ResourceIds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// Side room in an indicator pane around its text, in pixels.
constexpr int kIndicatorPadding = 8;

} // namespace

CStatusBar::~CStatusBar() {
    // Create sets frame and bar together, so a bar that was never created skips the unlinking. The
    // frame must outlive this object once Create has succeeded.
    if (frame) {
        // Another status bar may have been registered with the frame since; only this object's own
        // registration is cleared.
        if (frame->GetStatusBar() == this)
            frame->SetStatusBar(nullptr);
        // The frame lets go of the bar while the pointer is still valid, before either branch
        // below destroys it.
        frame->RemoveControlBar(bar);
    }
    if (bar && frame && frame->GetWindow() && frame->GetWindow()->statusBar() == bar)
        frame->GetWindow()->setStatusBar(nullptr); // deletes it
    else
        delete bar;
}

std::int32_t CStatusBar::Create(CMDIFrameWnd *owner, unsigned id) {
    // A second call fails here and leaves the first bar as it was.
    if (bar || !owner || !owner->GetWindow())
        return 0;
    frame = owner;
    bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("statusbar%1").arg(id));
    owner->GetWindow()->setStatusBar(bar);
    owner->SetStatusBar(this);
    owner->AddControlBar(id, bar);
    return 1;
}

std::int32_t CStatusBar::SetIndicators(const unsigned *ids, int count) {
    // A null ids is accepted with count 0, which simply removes the existing panes.
    if (!bar || count < 0 || (count > 0 && !ids))
        return 0;
    // Deleting a label also takes it off the bar. The list is emptied straight afterwards so that
    // no pane keeps a pointer to a deleted label.
    for (Pane &pane : panes)
        delete pane.label;
    panes.clear();
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(bar);
        if (ids[i] == ID_SEPARATOR) {
            label->setText(QString::fromStdString(fw::LoadString(IDS_IDLE_MESSAGE)));
            // Stretch 1 hands the spare width to the message pane. Indicators are permanent
            // widgets, which Qt keeps at the right end, so a pane's index follows ids and not
            // necessarily its place on screen.
            bar->addWidget(label, 1);
        } else {
            // Wide enough for the text, so the bar keeps its layout while the pane is blank.
            QString text = QString::fromStdString(fw::LoadString(ids[i]));
            label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(text) + kIndicatorPadding);
            label->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(label);
        }
        panes.push_back({ids[i], label});
    }
    // The labels for the lock keys were added blank; this gives them the current state at once.
    UpdateIndicators(fw::QueryKeyLocks());
    return 1;
}

int CStatusBar::CommandToIndex(unsigned id) const {
    // With duplicate ids the first pane wins.
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

void CStatusBar::SetPaneText(int index, const std::string &text) {
    if (index < 0 || index >= GetCount())
        return;
    QLabel *label = panes[static_cast<std::size_t>(index)].label;
    // One line: a long path shows its two ends, and the label's tip holds it whole.
    const std::string shown = fw::ShortenLongWords(text, fw::kShownWordLength);
    QString newText = QString::fromStdString(shown);
    // Unchanged text costs no repaint, which matters because UpdateIndicators writes its panes on
    // each call.
    if (label->text() == newText)
        return;
    label->setText(newText);
    // An empty tip clears the one a longer text may have left behind.
    label->setToolTip(shown == text ? QString()
                                    : QString::fromStdString(fw::ShortenLongWords(text, fw::kDetailWordLength)));
    // repaint draws now instead of waiting for the event loop, so a message shows even when long
    // work follows.
    if (label->isVisible())
        label->repaint();
}

std::string CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount())
        return std::string();
    // This is the text as displayed, so a long word comes back in its shortened form.
    return panes[static_cast<std::size_t>(index)].label->text().toStdString();
}

void CStatusBar::UpdateIndicators(const fw::KeyLockState &locks) {
    for (std::size_t i = 0; i < panes.size(); ++i) {
        bool on;
        switch (panes[i].id) {
        case ID_INDICATOR_CAPS:
            on = locks.caps;
            break;
        case ID_INDICATOR_NUM:
            on = locks.num;
            break;
        case ID_INDICATOR_SCRL:
            on = locks.scroll;
            break;
        default:
            // This continues the for loop, so panes without a lock key keep their text and on is
            // not read unset.
            continue;
        }
        SetPaneText(static_cast<int>(i), on ? fw::LoadString(panes[i].id) : std::string());
    }
}
