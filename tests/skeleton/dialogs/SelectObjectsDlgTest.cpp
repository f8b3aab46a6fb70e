// The "Select objects" dialog: sorted list, the names handed back on OK, none after Cancel.
#include "skeleton/dialogs/SelectObjectsDlg.h"

#include "fw/core/Messages.h"

#include "ModalAnswer.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

void Offer(CSelectObjectsDlg &dlg, const QByteArrayList &names) {
    for (const QByteArray &name : names)
        dlg.offeredNames.Add(name.toStdString());
}

QByteArrayList Chosen(const CSelectObjectsDlg &dlg) {
    QByteArrayList names;
    for (const std::string &name : dlg.chosenNames.Items())
        names << QByteArray::fromStdString(name);
    return names;
}

QStringList Lines(const QListWidget *list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

void ClickRow(QListWidget *list, int row, Qt::KeyboardModifiers modifiers) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

} // namespace

class SelectObjectsDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Names come in tree order; the list shows them sorted and takes them out of offeredNames.
    void listsTheNamesSorted() {
        CSelectObjectsDlg dlg;
        Offer(dlg, {"pelvis", "spine", "neck", "Head", "arm_r", "arm_l", "", "spine"});
        QStringList lines;
        int offeredWhileOpen = -1;
        testsupport::RunAnswered(dlg, [&](CSelectObjectsDlg &open) {
            lines = Lines(open.objectList);
            offeredWhileOpen = open.offeredNames.GetSize();
        });
        QCOMPARE(lines, (QStringList{"", "arm_l", "arm_r", "Head", "neck", "pelvis", "spine", "spine"}));
        QCOMPARE(offeredWhileOpen, 0);
        QCOMPARE(dlg.objectList->objectName(), QStringLiteral("32807"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Select objects"));
    }

    void handsBackTheSelection_data() {
        QTest::addColumn<QByteArrayList>("offered");
        QTest::addColumn<QList<int>>("selectRows"); // rows of the sorted list
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<QByteArrayList>("chosen");

        const QByteArrayList bones = {"root", "spine", "neck", "arm_l", "arm_r"};
        QTest::newRow("two, in sorted order") << bones << QList<int>{4, 0} << true << QByteArrayList{"arm_l", "spine"};
        QTest::newRow("one") << bones << QList<int>{2} << true << QByteArrayList{"neck"};
        QTest::newRow("none selected") << bones << QList<int>{} << true << QByteArrayList{};
        QTest::newRow("cancel after selecting") << bones << QList<int>{1, 3} << false << QByteArrayList{};
        QTest::newRow("equal names, the second")
            << QByteArrayList{"arm", "leg", "arm"} << QList<int>{1} << true << QByteArrayList{"arm"};
        QTest::newRow("unnamed root") << QByteArrayList{"hip", ""} << QList<int>{0} << true << QByteArrayList{""};
        QTest::newRow("bytes that are no UTF-8")
            << QByteArrayList{"Jos\xE9", "hip"} << QList<int>{1} << true << QByteArrayList{"Jos\xE9"};
        QTest::newRow("nothing offered") << QByteArrayList{} << QList<int>{} << true << QByteArrayList{};
    }
    void handsBackTheSelection() {
        QFETCH(QByteArrayList, offered);
        QFETCH(QList<int>, selectRows);
        QFETCH(bool, pressOk);
        QFETCH(QByteArrayList, chosen);

        CSelectObjectsDlg dlg;
        Offer(dlg, offered);
        dlg.chosenNames.Add("left from an earlier run");
        const int result = testsupport::RunAnswered(dlg, [&](CSelectObjectsDlg &open) {
            for (int row : selectRows)
                open.objectList->item(row)->setSelected(true);
            QTest::mouseClick(testsupport::FindButton(open, pressOk ? "OK" : "Cancel"), Qt::LeftButton);
        });
        QCOMPARE(result, int(pressOk ? fw::kIdOk : fw::kIdCancel));
        QCOMPARE(Chosen(dlg), chosen);
    }

    // Shift extends from the clicked line, Ctrl toggles one line.
    void shiftAndCtrlClicksSelectSeveral() {
        CSelectObjectsDlg dlg;
        Offer(dlg, {"d", "c", "b", "a"});
        const int result = testsupport::RunAnswered(dlg, [](CSelectObjectsDlg &open) {
            ClickRow(open.objectList, 0, Qt::NoModifier);
            ClickRow(open.objectList, 2, Qt::ShiftModifier);
            ClickRow(open.objectList, 1, Qt::ControlModifier);
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QCOMPARE(result, int(fw::kIdOk));
        QCOMPARE(Chosen(dlg), (QByteArrayList{"a", "c"}));
    }
};

QTEST_MAIN(SelectObjectsDlgTest)
#include "SelectObjectsDlgTest.moc"
