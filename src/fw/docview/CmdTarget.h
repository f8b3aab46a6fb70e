// Command targets: handlers and update handlers by command number, and the routing hook.
#pragma once

#include "fw/core/Object.h"

#include <functional>
#include <map>
#include <string>

// What an update handler sets for one command: enabled state, check mark, text.
class CCmdUI {
public:
    explicit CCmdUI(unsigned commandId) : id(commandId) {}

    void Enable(bool on = true) { enabled = on; }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1) {
        checked = check;
        hasCheck = true;
    }
    void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    void SetText(const std::string &newText) {
        text = newText;
        hasText = true;
    }

    unsigned id;
    bool enabled = true;
    int checked = 0;
    bool hasCheck = false; // an update handler set the check mark
    bool hasText = false;
    std::string text;
};

// Which kind of request travels along a route.
enum class CmdRequest {
    Execute, // carry the command out
    Update,  // ask the update handler for the command's state
    Probe,   // ask whether anybody carries the command out
};

using CommandHandler = std::function<void()>;
using UpdateHandler = std::function<void(CCmdUI &)>;

class CCmdTarget : public CObject {
    FW_DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget &) = delete;
    CCmdTarget &operator=(const CCmdTarget &) = delete;

    // Registers (or replaces) the handler of command id.
    void OnCommand(unsigned id, CommandHandler handler);
    // Registers handler for every id from first to last; it receives the id.
    void OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
    // Registers (or replaces) the update handler of command id.
    void OnUpdateCommandUI(unsigned id, UpdateHandler handler);
    void OnUpdateCommandUIRange(unsigned first, unsigned last, std::function<void(CCmdUI &)> handler);

    // Offers the request to this target's own table only; true when the table answered it.
    bool HandleOwn(unsigned id, CmdRequest request, CCmdUI *ui);

    // Offers the request along this target's route (derived classes add their links);
    // true when some target answered it. ui is used for Update and may be null otherwise.
    virtual bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui);

private:
    std::map<unsigned, CommandHandler> commands;
    std::map<unsigned, UpdateHandler> updates;
};

namespace fw {

// Asks target's route for the state of ui.id: the first update handler decides; without one the
// command is enabled exactly when someone carries it out. Answers ui.enabled.
bool UpdateCommand(CCmdTarget &target, CCmdUI &ui);
// Carries command id out along target's route unless its state says disabled; answers whether it ran.
bool ExecuteCommand(CCmdTarget &target, unsigned id);

} // namespace fw
