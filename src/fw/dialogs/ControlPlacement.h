// Sizes a dialog and places its controls as its template has them.
#pragma once

#include "res/DialogTemplates.h"

class QWidget;

namespace fw {

// The template's caption and its fixed size in pixels.
void PlaceDialog(QWidget *dialog, const res::DialogTemplate &frame);

// Puts widget where the template has control, converted to pixels; controls with an id are named by
// it. The template's widths suit its own font, so a label grows where ours needs more room. With
// ownHeight the widget keeps the height it asks for (combo boxes, edits in a bar).
void PlaceControl(QWidget *widget, const res::DialogControl &control, bool ownHeight = false);

} // namespace fw
