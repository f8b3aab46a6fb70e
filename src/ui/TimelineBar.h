// The dialog bar's animation controls bound to the active document: slider, scroll bar and "Steps".
#pragma once

#include <functional>

class CDialogBar;
class CVorpelanDoc;

// The main frame tells it of every change of the active document's timeline (Sync). The slider and the scroll bar span
// the active document's frames and show its current one; moving either shows that frame in every view of the document.
// "Steps" shows the current segment's in-between count and takes a new one (0 to 99) when Enter is pressed or the box
// loses the focus.
class CTimelineBar {
public:
    using ActiveDocumentFinder = std::function<CVorpelanDoc *()>;
    CTimelineBar(CDialogBar &bar, ActiveDocumentFinder activeDocument);
    ~CTimelineBar();
    CTimelineBar(const CTimelineBar &) = delete;
    CTimelineBar &operator=(const CTimelineBar &) = delete;

    // The controls show the active document's frames (none: one frame, "Steps" empty).
    void Sync();

private:
    void OnFrameChosen(int frame);
    void OnStepsEntered();

    CDialogBar &bar;
    ActiveDocumentFinder activeDocument;
    bool syncing = false;
    bool checkingSteps = false;
};
