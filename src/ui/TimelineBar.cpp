// Slider, scroll bar and "Steps" box: kept in step with the active document, and passing the user's choices on.
#include "ui/TimelineBar.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/dialogs/IntegerText.h"
#include "res/ResourceIds.h"
#include "ui/DialogBar.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <utility>

CTimelineBar::CTimelineBar(CDialogBar &bar, ActiveDocumentFinder activeDocument)
    : bar(bar), activeDocument(std::move(activeDocument)) {
    QObject::connect(bar.FrameSlider(), &QSlider::valueChanged, bar.FrameSlider(),
                     [this](int value) { OnFrameChosen(value); });
    QObject::connect(bar.FrameScrollBar(), &QScrollBar::valueChanged, bar.FrameScrollBar(),
                     [this](int value) { OnFrameChosen(value); });
    QObject::connect(bar.StepsEdit(), &QLineEdit::editingFinished, bar.StepsEdit(), [this] { OnStepsEntered(); });
    Sync();
}

CTimelineBar::~CTimelineBar() = default;

void CTimelineBar::Sync() {
    CVorpelanDoc *document = activeDocument();
    const int last = document ? std::max(document->timeline.FrameCount() - 1, 0) : 0;
    const int current = document ? document->timeline.CurrentFrame() : 0;
    const int page = document ? document->timeline.CurrentSteps() + 1 : 1;
    // Set from here, the controls' own signals must not show the frame again; and what stands
    // already is not set again (every drag's step ends here).
    syncing = true;
    for (QAbstractSlider *control :
         {static_cast<QAbstractSlider *>(bar.FrameSlider()), static_cast<QAbstractSlider *>(bar.FrameScrollBar())}) {
        if (control->minimum() != 0 || control->maximum() != last)
            control->setRange(0, last);
        if (control->pageStep() != page)
            control->setPageStep(page);
        if (control->value() != current)
            control->setValue(current);
    }
    QLineEdit *steps = bar.StepsEdit();
    const QString stepsText = document ? QString::number(document->timeline.CurrentSteps()) : QString();
    // What the user is typing stays until it is entered.
    if (steps->text() != stepsText && !(steps->hasFocus() && steps->isModified()))
        steps->setText(stepsText);
    syncing = false;
}

void CTimelineBar::OnFrameChosen(int frame) {
    if (syncing)
        return;
    CVorpelanDoc *document = activeDocument();
    if (!document || frame == document->timeline.CurrentFrame())
        return;
    document->timeline.StopPlayback();
    document->timeline.ShowFrame(frame);
}

void CTimelineBar::OnStepsEntered() {
    CVorpelanDoc *document = activeDocument();
    QLineEdit *steps = bar.StepsEdit();
    if (!document || checkingSteps || !steps->isModified())
        return;
    int typed = 0;
    if (!fw::ParseInteger(steps->text().toStdString(), typed) || typed < anim::kMinSteps || typed > anim::kMaxSteps) {
        // The message box takes the focus: the box must not check its text again meanwhile.
        checkingSteps = true;
        fw::MessageBox(fw::Format(fw::LoadString(IDS_PROMPT_INTEGER_RANGE).c_str(), anim::kMinSteps, anim::kMaxSteps),
                       fw::kMbOk | fw::kMbIconWarning);
        checkingSteps = false;
        steps->setText(QString::number(document->timeline.CurrentSteps()));
        steps->setFocus(Qt::OtherFocusReason);
        steps->selectAll();
        return;
    }
    steps->setModified(false);
    document->timeline.SetSteps(typed);
    Sync();
}
