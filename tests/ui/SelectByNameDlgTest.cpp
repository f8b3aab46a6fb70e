// The Select by Name dialog on screen: its filter, the names it hands back, and Shift adding.
#include "ui/SelectByNameDlg.h"

#include "fw/core/Messages.h"

#include "ModalAnswer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kNames = {"crate", "Crate 2", "walker", "figure", "figure 2", "Head", "head top"};

// The labels of the list's rows that show.
QStringList Shown(const QListWidget &list) {
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        if (!list.item(i)->isHidden())
            shown.append(list.item(i)->text());
    return shown;
}

} // namespace

class SelectByNameDlgTest : public QObject {
    Q_OBJECT

private slots:
    void filterPassesNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty filter") << "crate"
                                      << "" << true;
        QTest::newRow("blank filter") << "crate"
                                      << "   " << true;
        QTest::newRow("part of the name") << "left arm"
                                          << "arm" << true;
        QTest::newRow("case does not count") << "Left Arm"
                                             << "left a" << true;
        QTest::newRow("not in it") << "crate"
                                   << "box" << false;
        QTest::newRow("star matches the rest") << "figure 12"
                                               << "fig*" << true;
        QTest::newRow("a pattern matches the whole name") << "big figure"
                                                          << "fig*" << false;
        QTest::newRow("question mark is one letter") << "arm1"
                                                     << "arm?" << true;
        QTest::newRow("question mark is not two") << "arm12"
                                                  << "arm?" << false;
        QTest::newRow("pattern ignores case") << "HEAD"
                                              << "*ea*" << true;
        QTest::newRow("brackets are plain text") << "bone [1]"
                                                 << "[1]" << true;
    }
    void filterPassesNames() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(bool, passes);
        QCOMPARE(CSelectByNameDlg::Passes(name.toStdString(), filter.toStdString()), passes);
    }

    // Typing hides what does not pass; OK hands back only names both selected and shown.
    void theFilterHidesNamesAndOkGivesTheChosenShownOnes() {
        CSelectByNameDlg dlg(kNames, kNames, false);
        QStringList shownAfterTyping;
        const int answer = testsupport::RunAnswered(dlg, [&](CSelectByNameDlg &open) {
            QCOMPARE(Shown(*open.NameList()).size(), int(kNames.size()));
            open.NameList()->selectAll();
            QTest::keyClicks(open.FilterEdit(), "cRaTe");
            shownAfterTyping = Shown(*open.NameList());
            QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
        });
        QCOMPARE(answer, int(fw::kIdOk));
        QCOMPARE(shownAfterTyping, (QStringList{"crate", "Crate 2"}));
        QCOMPARE(dlg.chosen, (std::vector<int>{0, 1}));
        QCOMPARE(dlg.add, false);
    }

    // Adding: the check box, or Shift held on the key or the double click that accepts.
    void shiftOrTheBoxAddsToTheSelection_data() {
        QTest::addColumn<bool>("boxAtFirst");
        QTest::addColumn<QString>("accept"); // "ok", "return", "shift-return", "double-click", "shift-double-click"
        QTest::addColumn<bool>("add");
        QTest::newRow("plain OK replaces") << false << "ok" << false;
        QTest::newRow("Return replaces") << false << "return" << false;
        QTest::newRow("Shift+Return adds") << false << "shift-return" << true;
        QTest::newRow("double click replaces") << false << "double-click" << false;
        QTest::newRow("Shift+double click adds") << false << "shift-double-click" << true;
        QTest::newRow("opened with Shift held, the box adds") << true << "ok" << true;
    }
    void shiftOrTheBoxAddsToTheSelection() {
        QFETCH(bool, boxAtFirst);
        QFETCH(QString, accept);
        QFETCH(bool, add);
        CSelectByNameDlg dlg(kNames, kNames, boxAtFirst);
        bool boxShown = !boxAtFirst;
        const int answer = testsupport::RunAnswered(dlg, [&](CSelectByNameDlg &open) {
            boxShown = open.AddBox()->isChecked();
            QListWidget *list = open.NameList();
            const QRect walker = list->visualItemRect(list->item(2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, walker.center());
            if (accept == "ok")
                QTest::mouseClick(testsupport::FindButton(open, "OK"), Qt::LeftButton);
            else if (accept == "return" || accept == "shift-return")
                QTest::keyClick(list, Qt::Key_Return,
                                accept == "return" ? Qt::NoModifier : Qt::KeyboardModifiers(Qt::ShiftModifier));
            else
                QTest::mouseDClick(list->viewport(), Qt::LeftButton,
                                   accept == "double-click" ? Qt::NoModifier : Qt::KeyboardModifiers(Qt::ShiftModifier),
                                   walker.center());
        });
        QCOMPARE(boxShown, boxAtFirst);
        QCOMPARE(answer, int(fw::kIdOk));
        QCOMPARE(dlg.chosen, (std::vector<int>{2}));
        QCOMPARE(dlg.add, add);
    }

    void cancelChoosesNothing() {
        CSelectByNameDlg dlg(kNames, kNames, false);
        const int answer = testsupport::RunAnswered(dlg, [&](CSelectByNameDlg &open) {
            open.NameList()->selectAll();
            QTest::mouseClick(testsupport::FindButton(open, "Cancel"), Qt::LeftButton);
        });
        QCOMPARE(answer, int(fw::kIdCancel));
        QVERIFY(dlg.chosen.empty());
    }
};

QTEST_MAIN(SelectByNameDlgTest)
#include "SelectByNameDlgTest.moc"
