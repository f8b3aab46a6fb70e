// Child frame creation: the framework's, then the frame's place and the document icon.
#include "app/ChildFrm.h"

#include "app/VorpelanApp.h"
#include "ui/NewWindowPlacement.h"
#include "ui/ProgramResources.h"

#include <QIcon>
#include <QMdiSubWindow>

FW_IMPLEMENT_DYNCREATE(CChildFrm, CMDIChildWnd)

std::int32_t CChildFrm::PreCreateWindow(CreateStruct &cs) { return CMDIChildWnd::PreCreateWindow(cs); }

std::int32_t CChildFrm::OnCreate(CCreateContext *context) {
    if (CMDIChildWnd::OnCreate(context) == -1)
        return -1;
    QMdiSubWindow *sub = GetSubWindow();
    if (!sub)
        return 0;
    CWinApp *app = fw::GetApp();
    const QSize fixed = app && app->IsKindOf(FW_RUNTIME_CLASS(CVorpelanApp))
                            ? static_cast<CVorpelanApp *>(app)->newWindowSize
                            : QSize();
    if (fixed.isValid())
        SetWindowSize(fixed.width(), fixed.height());
    else
        ui::PlaceNewWindow(sub);
    sub->setWindowIcon(QIcon(QString::fromUtf8(ui::kDocumentIconPath)));
    return 0;
}
