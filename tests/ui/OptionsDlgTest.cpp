// The Options dialog: one "Options" page, a Configure button that does nothing, OK and Cancel.
#include "ui/OptionsDlg.h"

#include "fw/Messages.h"
#include "res/ResourceIds.h"

#include "MessageRecorder.h"
#include "ModalAnswer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

QPushButton *Button(const COptionsDlg &dlg, const QString &text) {
    for (QPushButton *button : dlg.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class OptionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void showsOneOptionsTab() {
        COptionsDlg dlg;
        QStringList tabTexts;
        testsupport::RunAnswered(dlg, [&tabTexts](COptionsDlg &open) {
            for (int index = 0; index < open.tabs->count(); ++index)
                tabTexts << open.tabs->tabText(index);
        });
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(tabTexts, QStringList{"Options"});
        QCOMPARE(dlg.tabs->objectName(), QStringLiteral("32809"));
        QVERIFY(dlg.findChild<QGroupBox *>());
        QCOMPARE(dlg.findChild<QGroupBox *>()->title(), QStringLiteral("Animation properties"));
        QCOMPARE(dlg.findChild<QLabel *>(QString::number(IDC_OUTPUT_TYPE))->text(), QStringLiteral("Type: AVI"));
    }

    void configureDoesNothing() {
        testsupport::MessageRecorder recorder;
        COptionsDlg dlg;
        bool stayedOpen = false;
        int tabsAfter = -1;
        const int result = testsupport::RunAnswered(dlg, [&](COptionsDlg &open) {
            QPushButton *configure = Button(open, "&Configure");
            QCOMPARE(configure->objectName(), QString::number(IDC_CONFIGURE));
            QTest::mouseClick(configure, Qt::LeftButton);
            QTest::keyClick(configure, Qt::Key_Space);
            stayedOpen = open.isVisible();
            tabsAfter = open.tabs->count();
            QTest::mouseClick(Button(open, "OK"), Qt::LeftButton);
        });
        QVERIFY(stayedOpen);
        QCOMPARE(tabsAfter, 1);
        QVERIFY(recorder.messages.empty());
        QCOMPARE(result, int(fw::kIdOk));
    }

    void okAndCancelClose_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "OK" << int(fw::kIdOk);
        QTest::newRow("Cancel") << "Cancel" << int(fw::kIdCancel);
    }
    void okAndCancelClose() {
        QFETCH(QString, button);
        QFETCH(int, result);
        COptionsDlg dlg;
        bool closed = false;
        const int answered = testsupport::RunAnswered(dlg, [&](COptionsDlg &open) {
            QTest::mouseClick(Button(open, button), Qt::LeftButton);
            closed = !open.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(answered, result);
    }
};

QTEST_MAIN(OptionsDlgTest)
#include "OptionsDlgTest.moc"
