// Number edits: line edits that take only digits from the keyboard.
#pragma once

class QLineEdit;

namespace fw {

// Typed characters other than 0 to 9 are dropped (so no minus sign can be typed); text the
// program sets, a negative number included, is shown as it is.
void SetDigitsOnly(QLineEdit *edit);

} // namespace fw
