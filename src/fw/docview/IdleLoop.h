// Idle counting between events: a hook called with 0, 1, 2, ... until it answers 0.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace fw {

// Watches the application's events; after each event that counts as the user's or the window
// system's, the count starts again at 0. The hook runs from a zero timer, which fires once the
// pending events are handled, so it sees an empty queue. No idle work while a modal window or
// a popup runs.
class IdleLoop : public QObject {
public:
    explicit IdleLoop(std::function<std::int32_t(long)> hook);
    ~IdleLoop() override;

    void Start();
    void Stop();
    bool IsWaitingForEvent() const { return !timer.isActive(); }
    // The count the next call receives.
    long NextCount() const { return count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool RestartsCount(const QEvent *event);
    void Tick();

    std::function<std::int32_t(long)> hook;
    QTimer timer;
    long count = 0;
    bool started = false;
    bool inHook = false;
    QPoint lastMousePosition;
};

} // namespace fw
