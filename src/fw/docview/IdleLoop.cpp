// Idle counting: which events restart the count, and the zero timer that runs the hook.
#include "fw/docview/IdleLoop.h"

#include <QApplication>
#include <QMouseEvent>

namespace fw {

IdleLoop::IdleLoop(std::function<std::int32_t(long)> idleHook) : hook(std::move(idleHook)) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
}

IdleLoop::~IdleLoop() { Stop(); }

void IdleLoop::Start() {
    if (!started && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    started = true;
    count = 0;
    timer.start();
}

void IdleLoop::Stop() {
    if (started && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    started = false;
    timer.stop();
}

bool IdleLoop::RestartsCount(const QEvent *event) {
    // Only what comes from the window system (input, exposure, focus, window changes) counts;
    // repainting and timers do not, nor do moves of the mouse that leave it where it was.
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::Timer:
        return false;
    case QEvent::MouseMove: {
        QPoint position = static_cast<const QMouseEvent *>(event)->globalPosition().toPoint();
        if (position == lastMousePosition)
            return false;
        lastMousePosition = position;
        return true;
    }
    default:
        return true;
    }
}

bool IdleLoop::eventFilter(QObject *, QEvent *event) {
    if (started && !inHook && RestartsCount(event)) {
        count = 0;
        if (!timer.isActive())
            timer.start();
    }
    return false;
}

void IdleLoop::Tick() {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        timer.stop(); // closing the window is an event, which starts counting again
        return;
    }
    inHook = true;
    std::int32_t more = hook ? hook(count) : 0;
    inHook = false;
    ++count;
    if (!more)
        timer.stop();
}

} // namespace fw
