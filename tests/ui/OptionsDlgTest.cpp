// The Options dialog: one "Options" page, a Configure button for the MD2 export settings, OK and Cancel.
#include "ui/OptionsDlg.h"

#include "doc/gltfexport/GltfExportSettingsStore.h"
#include "doc/md2export/Md2ExportSettingsStore.h"
#include "ui/Md2ExportSettingsDlg.h"

#include "fw/core/Messages.h"
#include "res/ResourceIds.h"

#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "OwnSettingsFolder.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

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

    void initTestCase() { testsupport::UseOwnSettingsFolder(); }

    // The animation output is an MD2 or glTF file: Configure opens their settings, and OK there keeps them.
    void configureEditsTheMd2ExportSettings_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
    }
    void configureEditsTheMd2ExportSettings() {
        QFETCH(QString, answer);
        QFETCH(bool, kept);
        doc::SaveMd2ExportSettings(Md2ExportSettings());
        doc::SaveGltfExportSettings(GltfExportSettings());
        testsupport::MessageRecorder recorder;
        COptionsDlg dlg;
        bool settingsShown = false;
        fw::SetDialogShownHook([&](CDialog &shown) {
            if (&shown == &dlg) {
                QPushButton *configure = testsupport::FindButton(dlg, "&Configure");
                QCOMPARE(configure->objectName(), QString::number(IDC_CONFIGURE));
                QTest::mouseClick(configure, Qt::LeftButton);
                QVERIFY(dlg.isVisible());
                QTest::mouseClick(testsupport::FindButton(dlg, "OK"), Qt::LeftButton);
            } else if (auto *settings = dynamic_cast<CMd2ExportSettingsDlg *>(&shown)) {
                settingsShown = true;
                QVERIFY(settings->perFrameBox->isChecked());
                QVERIFY(settings->relativeSkin->isChecked());
                settings->oneBox->setChecked(true);
                settings->playerSkin->setChecked(true);
                settings->playerName->setText(" cyborg ");
                settings->playerTemplate->setChecked(true);
                QCOMPARE(settings->unitsPerMetre->value(), 32.0);
                QVERIFY(!settings->morphTargets->isChecked());
                settings->unitsPerMetre->setValue(16.0);
                settings->morphTargets->setChecked(true);
                for (QPushButton *button : settings->findChildren<QPushButton *>())
                    if (button->text() == answer)
                        QTest::mouseClick(button, Qt::LeftButton);
            }
            if (shown.isVisible())
                shown.reject();
        });
        const int result = dlg.DoModal();
        fw::SetDialogShownHook(nullptr);
        QVERIFY(settingsShown);
        QCOMPARE(result, int(fw::kIdOk));
        QVERIFY(recorder.messages.empty());
        const Md2ExportSettings saved = doc::LoadMd2ExportSettings();
        QCOMPARE(saved.box == Md2BoxMode::OneForAll, kept);
        QCOMPARE(saved.skinName == Md2SkinNameStyle::PlayerFolder, kept);
        QCOMPARE(QString::fromStdString(saved.playerName), kept ? QStringLiteral("cyborg") : QString());
        QCOMPARE(saved.playerTemplate, kept);
        const GltfExportSettings gltf = doc::LoadGltfExportSettings();
        QCOMPARE(gltf.metresPerUnit, kept ? 1.0 / 16.0 : 1.0 / 32.0);
        QCOMPARE(gltf.md2FramesAsMorphTargets, kept);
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
            QTest::mouseClick(testsupport::FindButton(open, button), Qt::LeftButton);
            closed = !open.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(answered, result);
    }
};

QTEST_MAIN(OptionsDlgTest)
#include "OptionsDlgTest.moc"
