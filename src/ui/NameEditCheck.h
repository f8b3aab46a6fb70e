// The check a dialog runs on a keyframe or run name typed into an edit before it takes it.
#pragma once

class QLineEdit;

namespace ui {

// True when edit holds a name an MD2 frame can carry (or is empty where emptyAllowed); else the
// message with id message is shown and the edit gets the focus with its text selected.
bool AcceptNameEdit(QLineEdit *edit, unsigned message, bool emptyAllowed);

} // namespace ui
