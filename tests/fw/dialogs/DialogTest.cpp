// Modal dialogs with data exchange: loading, the integer checks on OK, Cancel, number edits.
#include "fw/dialogs/Dialog.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/ControlPlacement.h"
#include "fw/dialogs/NumberEdit.h"

#include "MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The range prompt spells this number out, so the two have to change together.
constexpr int kMaxDegrees = 359;
const char kRangePrompt[] = "Please enter an integer between 0 and 359.";
const char kIntegerPrompt[] = "Please enter an integer.";

// Two ranged fields and one free one, in that exchange order, then text, lists, combo and tabs.
class SampleDlg : public CDialog {
public:
    // The layout and the controls are children of the dialog, which deletes them. The edits are
    // created first, and firstEdit before the others, which puts it at the head of the focus
    // chain; eachRunStartsWithFocusOnFirstField relies on that.
    SampleDlg() {
        auto *form = new QFormLayout(this);
        for (QLineEdit **edit : {&firstEdit, &secondEdit, &thirdEdit, &nameEdit}) {
            *edit = new QLineEdit(this);
            form->addRow(*edit);
        }
        // This restricts typing only. setText still puts in "abc" or "-1", which is how the tests
        // get bad values past it to the check on OK. thirdEdit is left unrestricted for
        // comparison.
        fw::SetDigitsOnly(firstEdit);
        fw::SetDigitsOnly(secondEdit);
        const QStringList names = {"alpha", "beta", "gamma"};
        extendedList = new QListWidget(this);
        extendedList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        extendedList->addItems(names);
        singleList = new QListWidget(this);
        singleList->addItems(names);
        combo = new QComboBox(this);
        combo->addItems(names);
        tabs = new QTabWidget(this);
        for (const QString &name : names)
            tabs->addTab(new QWidget, name);
        form->addRow(extendedList);
        form->addRow(singleList);
        form->addRow(combo);
        form->addRow(tabs);
        okButton = CreateOkButton();
        cancelButton = CreateCancelButton();
        form->addRow(okButton, cancelButton);
    }

    // These starting values are repeated in ExpectMembersUntouched and in the opening test. second
    // starts outside 0 to 359 on purpose: loading has to show it as it is, and only handing back
    // checks the range.
    int first = 12;
    int second = -30;
    int third = 7;
    std::string name = "root";
    std::vector<int> extendedRows = {2};
    int singleRow = 1;
    int comboIndex = 1;
    int tabIndex = 0;

    QLineEdit *firstEdit, *secondEdit, *thirdEdit, *nameEdit;
    QListWidget *extendedList, *singleList;
    QComboBox *combo;
    QTabWidget *tabs;
    QPushButton *okButton, *cancelButton;

    // Moves the controls that are not numbers away from their loaded values, so that a write-back
    // after a refused OK or a Cancel shows up in the members. The number fields are left to the
    // tests, which fill them with good or bad text.
    void ChangeEveryControl() {
        nameEdit->setText("pelvis");
        extendedList->clearSelection();
        extendedList->item(0)->setSelected(true);
        extendedList->item(1)->setSelected(true);
        singleList->setCurrentRow(2);
        combo->setCurrentIndex(2);
        tabs->setCurrentIndex(1);
    }

protected:
    // The same calls serve both directions, members to controls and controls to members. Their
    // order matters: with several bad numbers, the first one exchanged is the one reported.
    void DoDataExchange(CDataExchange &dx) override {
        dx.ExchangeInteger(firstEdit, first, 0, kMaxDegrees);
        dx.ExchangeInteger(secondEdit, second, 0, kMaxDegrees);
        dx.ExchangeInteger(thirdEdit, third);
        dx.ExchangeText(nameEdit, name);
        dx.ExchangeListSelection(extendedList, extendedRows);
        dx.ExchangeListIndex(singleList, singleRow);
        dx.ExchangeComboIndex(combo, comboIndex);
        dx.ExchangeTabIndex(tabs, tabIndex);
    }
};

// A column laid out in code: one edit, then the OK and Cancel row.
class ColumnDlg : public CDialog {
public:
    // The edit has to go into the column before the button row, since okCancelRowEndsTheColumn
    // looks for the row at index 1.
    ColumnDlg() {
        edit = new QLineEdit(this);
        column = new QVBoxLayout(this);
        column->addWidget(edit);
        AddOkCancelRow(column);
    }

    QLineEdit *edit;
    QVBoxLayout *column;
};

// A failing QCOMPARE returns from this helper only, not from the test that called it, though the
// test is still marked as failed. It is therefore called last.
void ExpectMembersUntouched(const SampleDlg &dlg) {
    QCOMPARE(dlg.first, 12);
    QCOMPARE(dlg.second, -30);
    QCOMPARE(dlg.third, 7);
    QCOMPARE(dlg.name, std::string("root"));
    QCOMPARE(dlg.extendedRows, std::vector<int>{2});
    QCOMPARE(dlg.singleRow, 1);
    QCOMPARE(dlg.comboIndex, 1);
    QCOMPARE(dlg.tabIndex, 0);
}

// Runs dlg modally; answer is called once the dialog is on screen. A dialog the answer left
// open is cancelled, so that a failing check cannot hang the test.
int RunAnswered(SampleDlg &dlg, const std::function<void(SampleDlg &)> &answer) {
    // The hook holds answer by reference, which is valid because DoModal does not return until the
    // dialog has ended. The cast below holds as long as dlg is the only dialog shown during the
    // run.
    fw::SetDialogShownHook([&answer](CDialog &shown) {
        answer(static_cast<SampleDlg &>(shown));
        // A dialog the answer has already closed is left alone, so that DoModal returns the result
        // of that closing.
        if (shown.isVisible())
            shown.reject();
    });
    const int result = dlg.DoModal();
    // Without this reset, the next dialog shown would call a lambda whose reference to answer is
    // dead.
    fw::SetDialogShownHook(nullptr);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name without that ending, which then runs once per row.
class DialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheMembersValues() {
        SampleDlg dlg;
        // The checks sit inside the callback, so a hook that was never called would let the test
        // pass without checking anything. The flag rules that out.
        bool answered = false;
        RunAnswered(dlg, [&answered](SampleDlg &shown) {
            answered = true;
            QCOMPARE(shown.firstEdit->text(), QStringLiteral("12"));
            QCOMPARE(shown.secondEdit->text(), QStringLiteral("-30")); // shown although it cannot be typed
            QCOMPARE(shown.thirdEdit->text(), QStringLiteral("7"));
            QCOMPARE(shown.nameEdit->text(), QStringLiteral("root"));
            QCOMPARE(shown.extendedList->selectedItems().size(), 1);
            QVERIFY(shown.extendedList->item(2)->isSelected());
            QCOMPARE(shown.singleList->selectedItems().size(), 1);
            QVERIFY(shown.singleList->item(1)->isSelected());
            QCOMPARE(shown.combo->currentIndex(), 1);
            QCOMPARE(shown.tabs->currentIndex(), 0);
        });
        QVERIFY(answered);
    }

    // The first run leaves the focus on thirdEdit, so the second run can start on firstEdit only
    // if showing the dialog again resets the focus.
    void eachRunStartsWithFocusOnFirstField() {
        SampleDlg dlg;
        QWidget *focusedFirstRun = nullptr;
        QWidget *focusedSecondRun = nullptr;
        RunAnswered(dlg, [&](SampleDlg &shown) {
            focusedFirstRun = shown.focusWidget();
            shown.thirdEdit->setFocus();
        });
        RunAnswered(dlg, [&](SampleDlg &shown) { focusedSecondRun = shown.focusWidget(); });
        QCOMPARE(focusedFirstRun, dlg.firstEdit);
        QCOMPARE(focusedSecondRun, dlg.firstEdit);
    }

    void badIntegerKeepsDialogOpen_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("prompt");
        // Index of the edit expected to have the focus afterwards: 0 for first, 1 for second, 2
        // for third.
        QTest::addColumn<int>("badField");

        QTest::newRow("text in a ranged field") << "abc"
                                                << "5"
                                                << "1" << kRangePrompt << 0;
        QTest::newRow("below the range") << "-1"
                                         << "5"
                                         << "1" << kRangePrompt << 0;
        QTest::newRow("above the range") << "360"
                                         << "5"
                                         << "1" << kRangePrompt << 0;
        QTest::newRow("second field bad") << "0"
                                          << "400"
                                          << "1" << kRangePrompt << 1;
        // Two bad fields still give one message, for the field that comes first in the exchange
        // order.
        QTest::newRow("both ranged bad, first reported") << "360"
                                                         << "abc"
                                                         << "1" << kRangePrompt << 0;
        QTest::newRow("first and third bad, first reported") << "abc"
                                                             << "5"
                                                             << "x" << kRangePrompt << 0;
        QTest::newRow("text in a free field") << "5"
                                              << "359"
                                              << "x1" << kIntegerPrompt << 2;
        QTest::newRow("empty free field") << "5"
                                          << "5"
                                          << "" << kIntegerPrompt << 2;
        // One more than the largest 32-bit int, 2147483647. A free field has no range of its own,
        // but its value still has to fit an int.
        QTest::newRow("beyond 32 bits") << "5"
                                        << "5"
                                        << "2147483648" << kIntegerPrompt << 2;
    }
    void badIntegerKeepsDialogOpen() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, third);
        QFETCH(QString, prompt);
        QFETCH(int, badField);

        testsupport::MessageRecorder recorder;
        SampleDlg dlg;
        bool stayedOpen = false;
        QWidget *focused = nullptr;
        const int result = RunAnswered(dlg, [&](SampleDlg &shown) {
            shown.firstEdit->setText(first);
            shown.secondEdit->setText(second);
            shown.thirdEdit->setText(third);
            shown.ChangeEveryControl();
            shown.okButton->click();
            // Both observations have to be made before Cancel is clicked, because that click
            // closes the dialog.
            stayedOpen = shown.isVisible();
            // The dialog's own focus widget is asked, not the application's, so the result does
            // not depend on the window being active on the desktop.
            focused = shown.focusWidget();
            shown.cancelButton->click();
        });

        QVERIFY(stayedOpen);
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(recorder.messages[0].text), prompt);
        // Only the low four bits of the style are compared; whatever other bits the message
        // carries do not matter here.
        QCOMPARE(recorder.messages[0].style & 0xFu, unsigned(fw::kMbOk));
        // In the same order as the badField numbers of the data rows.
        QLineEdit *const fields[] = {dlg.firstEdit, dlg.secondEdit, dlg.thirdEdit};
        QCOMPARE(focused, fields[badField]);
        // The refused OK handed nothing back, not even the good fields before the bad one.
        QCOMPARE(result, int(fw::kIdCancel));
        ExpectMembersUntouched(dlg);
    }

    void goodFormClosesWithOk_data() {
        QTest::addColumn<bool>("byEnterKey");
        QTest::newRow("OK button") << false;
        QTest::newRow("Enter key") << true;
    }
    void goodFormClosesWithOk() {
        QFETCH(bool, byEnterKey);
        testsupport::MessageRecorder recorder;
        SampleDlg dlg;
        const int result = RunAnswered(dlg, [byEnterKey](SampleDlg &shown) {
            // 0 and 359 are the two ends of the range, and both have to be accepted.
            shown.firstEdit->setText("0");
            shown.secondEdit->setText("359");
            // The smallest int, with a space on either side: surrounding blanks do not make a
            // number bad.
            shown.thirdEdit->setText(" -2147483648 ");
            shown.ChangeEveryControl();
            // The key goes to an edit, not to the button, so this row also proves that Enter in a
            // field triggers OK.
            if (byEnterKey)
                QTest::keyClick(shown.thirdEdit, Qt::Key_Return);
            else
                shown.okButton->click();
        });
        QCOMPARE(result, int(fw::kIdOk));
        QVERIFY(recorder.messages.empty());
        QCOMPARE(dlg.first, 0);
        QCOMPARE(dlg.second, 359);
        // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
        // have a wider type, and QCOMPARE wants both sides of the same type.
        QCOMPARE(dlg.third, -2147483647 - 1);
        QCOMPARE(dlg.name, std::string("pelvis"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(dlg.extendedRows, (std::vector<int>{0, 1}));
        QCOMPARE(dlg.singleRow, 2);
        QCOMPARE(dlg.comboIndex, 2);
        QCOMPARE(dlg.tabIndex, 1);
    }

    // A refused OK must not block a later one. The first click stops at 360 and gives the single
    // message; after the correction the second click closes the dialog and hands the values back.
    void correctedFieldThenOkCloses() {
        testsupport::MessageRecorder recorder;
        SampleDlg dlg;
        const int result = RunAnswered(dlg, [](SampleDlg &shown) {
            shown.firstEdit->setText("360");
            shown.okButton->click();
            shown.firstEdit->setText("45");
            // second was loaded as -30, which is out of range too, so correcting firstEdit alone
            // would lead to another refusal.
            shown.secondEdit->setText("90");
            shown.okButton->click();
        });
        QCOMPARE(result, int(fw::kIdOk));
        QCOMPARE(recorder.messages.size(), std::size_t(1));
        QCOMPARE(dlg.first, 45);
        QCOMPARE(dlg.second, 90);
    }

    void cancelLeavesMembersUnchanged_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelLeavesMembersUnchanged() {
        QFETCH(QString, how);
        testsupport::MessageRecorder recorder;
        SampleDlg dlg;
        bool closed = false;
        const int result = RunAnswered(dlg, [&](SampleDlg &shown) {
            // The numbers are good ones, and 100 and 200 are within the range, so the members stay
            // unchanged because of the cancel and not because of a failed check.
            shown.firstEdit->setText("100");
            shown.secondEdit->setText("200");
            shown.thirdEdit->setText("300");
            shown.ChangeEveryControl();
            if (how == "button")
                shown.cancelButton->click();
            else if (how == "escape")
                QTest::keyClick(shown.firstEdit, Qt::Key_Escape);
            else
                shown.close();
            // Read inside the callback, because RunAnswered rejects a dialog that is still open.
            // Without this, the Cancel result would look the same even if the button, key or close
            // had done nothing.
            closed = !shown.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(result, int(fw::kIdCancel));
        QVERIFY(recorder.messages.empty());
        ExpectMembersUntouched(dlg);
    }

    // Typed keys are filtered one by one: of "-12a 3+" only 1, 2 and 3 get into the ranged field,
    // while the free field takes "-12a" whole.
    void numberEditTakesOnlyDigits() {
        SampleDlg dlg;
        QString typedRanged, typedFree;
        RunAnswered(dlg, [&](SampleDlg &shown) {
            shown.firstEdit->clear();
            QTest::keyClicks(shown.firstEdit, "-12a 3+");
            typedRanged = shown.firstEdit->text();
            // Digits typed after a negative value the program put there are kept.
            shown.secondEdit->setCursorPosition(shown.secondEdit->text().size());
            // The loaded "-30" with a 5 typed at its end becomes "-305": the filter judges the new
            // key and does not clear the minus already there.
            QTest::keyClicks(shown.secondEdit, "5");
            shown.thirdEdit->clear();
            QTest::keyClicks(shown.thirdEdit, "-12a");
            // Both texts are joined with a bar so that one comparison covers the free field and
            // the ranged one.
            typedFree = shown.thirdEdit->text() + "|" + shown.secondEdit->text();
        });
        QCOMPARE(typedRanged, QStringLiteral("123"));
        QCOMPARE(typedFree, QStringLiteral("-12a|-305"));
    }

    void okCancelRowEndsTheColumn() {
        ColumnDlg dlg;
        QCOMPARE(dlg.column->count(), 2);
        auto *row = qobject_cast<QHBoxLayout *>(dlg.column->itemAt(1)->layout());
        QVERIFY(row);
        // A spacer, then OK, then Cancel.
        QCOMPARE(row->count(), 3);
        QVERIFY(row->itemAt(0)->spacerItem()); // the buttons stand at the right
        auto *ok = qobject_cast<QPushButton *>(row->itemAt(1)->widget());
        auto *cancel = qobject_cast<QPushButton *>(row->itemAt(2)->widget());
        QVERIFY(ok && cancel);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // An autoDefault button takes over as the default while it has the focus; with that off,
        // Cancel does not take the Enter key away from OK.
        QVERIFY(!cancel->autoDefault());
        // Tab goes from the dialog's own control to OK, then Cancel.
        QCOMPARE(dlg.edit->nextInFocusChain(), static_cast<QWidget *>(ok));
        QCOMPARE(ok->nextInFocusChain(), static_cast<QWidget *>(cancel));
        // The hook is set directly because RunAnswered accepts only a SampleDlg. The real mouse
        // click also proves that the row's Cancel button is connected to the dialog.
        fw::SetDialogShownHook([cancel](CDialog &) { QTest::mouseClick(cancel, Qt::LeftButton); });
        const int result = dlg.DoModal();
        fw::SetDialogShownHook(nullptr);
        QCOMPARE(result, int(fw::kIdCancel));
    }

    void templateGivesCaptionAndFixedSize() {
        CDialog dlg;
        // 1.75 pixels per dialog unit, rounded: 100 x 41 units are 175 x 72 pixels.
        fw::PlaceDialog(&dlg, res::DialogTemplate{0, "Bone limits", 100, 41});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Bone limits"));
        QCOMPARE(dlg.size(), QSize(175, 72));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog. The
        // height comes from 41 x 1.75 = 71.75, rounded up to 72.
        QCOMPARE(dlg.minimumSize(), QSize(175, 72));
        QCOMPARE(dlg.maximumSize(), QSize(175, 72));
    }

    // UpdateData works without DoModal: false loads the controls from the members, true checks the
    // controls and hands them back. It returns 1 on success and 0 when a field is refused.
    void updateDataRefusesWithoutShowingTheDialog() {
        testsupport::MessageRecorder recorder;
        SampleDlg dlg;
        QCOMPARE(dlg.UpdateData(false), 1);
        dlg.firstEdit->setText("20");
        dlg.thirdEdit->setText("nine");
        QCOMPARE(dlg.UpdateData(true), 0);
        // firstEdit held a good 20, yet the member keeps 12: a refusal hands back none of the
        // fields.
        QCOMPARE(dlg.first, 12);
        dlg.thirdEdit->setText("9");
        // The loaded -30 has to be replaced as well, since it would be refused when handed back.
        dlg.secondEdit->setText("1");
        QCOMPARE(dlg.UpdateData(true), 1);
        QCOMPARE(dlg.first, 20);
        QCOMPARE(dlg.third, 9);
        // The one message comes from the refused call; loading -30 and the final exchange give
        // none.
        QCOMPARE(recorder.messages.size(), std::size_t(1));
    }
};

QTEST_MAIN(DialogTest)
#include "DialogTest.moc"
