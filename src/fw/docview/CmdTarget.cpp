// Command tables by number and the enable-then-execute rule every command source follows.
#include "fw/docview/CmdTarget.h"

// Handlers sit in two maps keyed by command number, one for carrying out and one for state, and
// HandleOwn answers each request from the matching map. OnCmdMsg is the virtual step that derived
// targets extend into a route. UpdateCommand and ExecuteCommand start at that step, so both see
// the whole route.
FW_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

void CCmdTarget::OnCommand(unsigned id, CommandHandler handler) { commands[id] = std::move(handler); }

void CCmdTarget::OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler) {
    // The second test stops a wrapped counter: from 5 to the largest unsigned value, ++id gives 0,
    // which is below 5.
    for (unsigned id = first; id <= last && id >= first; ++id)
        commands[id] = [handler, id]() { handler(id); };
}

void CCmdTarget::OnUpdateCommandUI(unsigned id, UpdateHandler handler) { updates[id] = std::move(handler); }

void CCmdTarget::OnUpdateCommandUIRange(unsigned first, unsigned last, std::function<void(CCmdUI &)> handler) {
    for (unsigned id = first; id <= last && id >= first; ++id)
        updates[id] = handler;
}

bool CCmdTarget::HandleOwn(unsigned id, CmdRequest request, CCmdUI *ui) {
    switch (request) {
    case CmdRequest::Execute: {
        auto it = commands.find(id);
        if (it == commands.end() || !it->second)
            return false;
        // A copy: the handler may replace its own entry while it runs.
        CommandHandler handler = it->second;
        handler();
        return true;
    }
    case CmdRequest::Update: {
        auto it = updates.find(id);
        if (it == updates.end() || !it->second || !ui)
            return false;
        UpdateHandler handler = it->second;
        handler(*ui);
        return true;
    }
    case CmdRequest::Probe: {
        auto it = commands.find(id);
        return it != commands.end() && it->second;
    }
    }
    return false;
}

bool CCmdTarget::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) { return HandleOwn(id, request, ui); }

namespace fw {

bool UpdateCommand(CCmdTarget &target, CCmdUI &ui) {
    // Set first, so an update handler that only sets a check mark or text leaves the command
    // enabled.
    ui.enabled = true;
    if (!target.OnCmdMsg(ui.id, CmdRequest::Update, &ui))
        ui.enabled = target.OnCmdMsg(ui.id, CmdRequest::Probe, nullptr);
    return ui.enabled;
}

bool ExecuteCommand(CCmdTarget &target, unsigned id) {
    CCmdUI ui(id);
    // The state is asked anew on each call, so a disabled command stays unexecuted whatever its
    // source.
    if (!UpdateCommand(target, ui))
        return false;
    return target.OnCmdMsg(id, CmdRequest::Execute, nullptr);
}

} // namespace fw
