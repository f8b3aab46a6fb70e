// Name edits refused with their message, the text selected for typing again.
#include "ui/NameEditCheck.h"

#include "anim/KeyframeRules.h"
#include "fw/core/Messages.h"

#include <QLineEdit>

#include <string>

namespace ui {

bool AcceptNameEdit(QLineEdit *edit, unsigned message, bool emptyAllowed) {
    const std::string text = edit->text().toStdString();
    if ((emptyAllowed && text.empty()) || anim::CheckKeyframeName(text) == anim::NameProblem::None)
        return true;
    fw::MessageBoxById(message, fw::kMbOk | fw::kMbIconWarning);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

} // namespace ui
