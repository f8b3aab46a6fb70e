// Toolbar buttons: images cut from the strip, prompts and tooltips, state from the update handlers.
#include "fw/docview/ToolBar.h"

#include "fw/docview/MDIFrame.h"
#include "fw/docview/MenuBuilder.h"
#include "fw/docview/ResourceTables.h"
#include "res/MenuTable.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

namespace {

// Swallows tooltips of a bar that does not want them.
class NoTooltipFilter : public QObject {
public:
    using QObject::QObject;
    // Answering true stops the event from reaching the widget; other events pass through.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

CToolBar::~CToolBar() {
    if (frame) {
        // Both registrations go before the bar is deleted, so the frame is not left with pointers
        // to it.
        frame->RemoveToolBar(this);
        frame->RemoveControlBar(bar);
    }
    delete bar;
}

std::int32_t CToolBar::Create(CMDIFrameWnd *owner, unsigned id) {
    if (bar || !owner || !owner->GetWindow())
        return 0;
    frame = owner;
    barId = id;
    bar = new QToolBar(owner->GetWindow());
    // QMainWindow identifies toolbars by object name when it saves and restores its layout, so
    // each bar needs a distinct id: 7 gives "toolbar7".
    bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    bar->setFloatable(false);
    owner->GetWindow()->addToolBar(Qt::TopToolBarArea, bar);
    owner->AddToolBar(this);
    owner->AddControlBar(id, bar);
    return 1;
}

std::int32_t CToolBar::LoadToolBar(unsigned resourceId) {
    const res::ToolBarTable *table = fw::FindToolBar(resourceId);
    return table ? LoadToolBar(*table) : 0;
}

std::int32_t CToolBar::LoadToolBar(const res::ToolBarTable &table) {
    // The table is checked before anything is cleared, so a refused table leaves the present
    // buttons in place.
    if (!bar || table.commandCount < 0 || (table.commandCount > 0 && !table.commands))
        return 0;
    bar->clear();
    buttons.clear();
    QPixmap strip;
    if (table.imagePath)
        strip.load(QString::fromUtf8(table.imagePath));
    // A table without a usable size gets buttons of 16 by 15 pixels.
    int w = table.buttonWidth > 0 ? table.buttonWidth : 16;
    int h = table.buttonHeight > 0 ? table.buttonHeight : 15;
    bar->setIconSize(QSize(w, h));
    // Counts images, not table entries, since separators have none in the strip. For commands A,
    // separator, B at width 16, B takes image 1, cut from x = 16.
    int image = 0;
    for (int i = 0; i < table.commandCount; ++i) {
        unsigned id = table.commands[i];
        if (id == res::kToolBarSeparator) {
            bar->addSeparator();
            // A separator still takes an index, so button indexes match table positions. Its null
            // action is what the other methods test to skip it.
            buttons.push_back({0, kTbbsSeparator, nullptr});
            continue;
        }
        std::string tip = fw::CommandTooltip(id);
        auto *action = new QAction(QString::fromStdString(tip.empty() ? std::to_string(id) : tip), bar);
        // A strip too short for this button leaves it without an image (its text shows instead).
        if (!strip.isNull() && (image + 1) * w <= strip.width())
            action->setIcon(QIcon(strip.copy(image * w, 0, w, h)));
        // The count advances even when no image was cut, so later buttons keep their own offsets.
        // A strip 40 pixels wide with 16-pixel buttons serves images 0 and 1; image 2 would need
        // 48.
        ++image;
        action->setData(id);
        // The lambda captures the frame pointer and the id rather than this object. The action is
        // the connection's context, so the connection ends with the action, but the frame must
        // outlive it.
        CMDIFrameWnd *target = frame;
        QObject::connect(action, &QAction::triggered, action, [target, id] { target->ExecuteCommand(id); });
        bar->addAction(action);
        buttons.push_back({id, kTbbsButton, action});
    }
    // The style is applied last because a button's widget exists only once its action has been
    // added to the bar.
    ApplyBarStyle();
    return 1;
}

unsigned CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? buttons[static_cast<std::size_t>(index)].id : 0;
}

unsigned CToolBar::GetButtonStyle(int index) const {
    // Style 0 is also that of a plain button, so the answer alone does not reveal an index out of
    // range.
    return index >= 0 && index < GetCount() ? buttons[static_cast<std::size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, unsigned style) {
    if (index < 0 || index >= GetCount())
        return;
    Button &button = buttons[static_cast<std::size_t>(index)];
    if (!button.action)
        return; // separators stay separators
    // The separator bit is dropped because this entry has an action: a style of 3 is stored as 2.
    button.style = style & ~static_cast<unsigned>(kTbbsSeparator);
    // Only the check-box bit changes the Qt action; the group bit is merely stored and reported
    // back.
    button.action->setCheckable((button.style & kTbbsCheckBox) != 0);
}

void CToolBar::SetBarStyle(std::uint32_t style) {
    barStyle = style;
    ApplyBarStyle();
}

QAction *CToolBar::GetAction(int index) const {
    return index >= 0 && index < GetCount() ? buttons[static_cast<std::size_t>(index)].action : nullptr;
}

void CToolBar::ApplyBarStyle() {
    if (!bar)
        return;
    for (Button &button : buttons) {
        if (!button.action)
            continue;
        // Without the fly-by bit the tip is set to empty, so clearing the bit also removes a
        // prompt set earlier.
        button.action->setStatusTip((barStyle & kCbrsFlyBy) ? QString::fromStdString(fw::CommandPrompt(button.id))
                                                            : QString());
        QWidget *widget = bar->widgetForAction(button.action);
        if (!widget)
            continue;
        widget->setStatusTip(button.action->statusTip());
        auto *filter = widget->findChild<NoTooltipFilter *>(QString(), Qt::FindDirectChildrenOnly);
        if (!(barStyle & kCbrsTooltips) && !filter)
            widget->installEventFilter(new NoTooltipFilter(widget));
        else if ((barStyle & kCbrsTooltips) && filter)
            delete filter;
    }
}

void CToolBar::UpdateButtons(CMDIFrameWnd &routeFrom) {
    for (Button &button : buttons) {
        if (!button.action)
            continue;
        // Each button gets a fresh CCmdUI, so one handler's answer cannot carry over to the next
        // button.
        CCmdUI ui(button.id);
        fw::UpdateCommand(routeFrom, ui);
        button.action->setEnabled(ui.enabled);
        // Any non-zero checked value shows the button as pressed. setChecked does not emit
        // triggered, so this refresh never runs the command.
        if (button.action->isCheckable())
            button.action->setChecked(ui.checked != 0);
    }
}
