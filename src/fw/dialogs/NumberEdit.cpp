// Keyboard filter of the number edits.
#include "fw/dialogs/NumberEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace fw {

namespace {

// Filters single keystrokes rather than validating the whole text: a validator would also
// refuse digits typed into a field that shows a negative value.
class DigitsOnlyFilter : public QObject {
public:
    explicit DigitsOnlyFilter(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && TypesNonDigit(static_cast<QKeyEvent *>(event)->text()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // Editing and shortcut keys carry no printable text and pass.
    static bool TypesNonDigit(const QString &text) {
        for (QChar c : text)
            if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
                return true;
        return false;
    }
};

} // namespace

void SetDigitsOnly(QLineEdit *edit) {
    if (edit)
        edit->installEventFilter(new DigitsOnlyFilter(edit));
}

} // namespace fw
