// Lock-key state from the X keyboard extension's named indicators.
#include "fw/docview/KeyLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace fw {

namespace {

// Reads the lock keys through a replaceable query, which by default asks the X server for three
// named keyboard indicators.
KeyLockQuery currentQuery;

bool IndicatorOn(Display *display, const char *name) {
    // True means look up only: a name the server does not know gives None and counts as off, and
    // no atom is created.
    Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on == True;
}

KeyLockState QueryWindowSystem() {
    KeyLockState state;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Null without an application or on a platform other than X11; all three locks then read as
    // off.
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    state.caps = IndicatorOn(display, "Caps Lock");
    state.num = IndicatorOn(display, "Num Lock");
    state.scroll = IndicatorOn(display, "Scroll Lock");
    return state;
}

} // namespace

KeyLockState QueryKeyLocks() { return currentQuery ? currentQuery() : QueryWindowSystem(); }

KeyLockQuery SetKeyLockQuery(KeyLockQuery query) {
    KeyLockQuery previous = std::move(currentQuery);
    currentQuery = std::move(query);
    return previous;
}

} // namespace fw
