// The rig that puts a test main frame in the application's place, and the hand-set clock.
#include "DocTestDoubles.h"

#include "fw/docview/WinApp.h"

namespace docdoubles {

namespace {

// The one application object of the test program.
CWinApp &TestApp() {
    static CWinApp app("Marovex document tests");
    return app;
}

std::int32_t ReadManualClock() { return ManualClock::now; }

} // namespace

ActiveViewRig::ActiveViewRig() { TestApp().SetMainWnd(&mainFrame); }

ActiveViewRig::~ActiveViewRig() {
    childFrame.SetActiveView(nullptr, false);
    TestApp().SetMainWnd(nullptr);
}

void ActiveViewRig::RemoveMainWindow() { TestApp().SetMainWnd(nullptr); }

void ActiveViewRig::Activate(CView *view) {
    mainFrame.activeFrame = &childFrame;
    childFrame.SetActiveView(view, false);
}

std::int32_t ManualClock::now = 0;

ManualClock::ManualClock() : previous(doc::SetRenderClock(&ReadManualClock)) {}

ManualClock::~ManualClock() { doc::SetRenderClock(previous); }

} // namespace docdoubles
