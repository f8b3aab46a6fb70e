// The About box: its texts, and the OpenGL lines of whatever context is current when it opens.
#include "glview/AboutDlg.h"

#include "fw/core/Messages.h"

#include "ModalAnswer.h"
#include "OffscreenGL.h"

#include <GL/gl.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Opens the About box modally and compares its window title, labels and information list with the
// expected texts. OpenAndRead passes a callback to testsupport::RunAnswered, which reads the list
// through Lines while the dialog is open and then clicks its button. GLText asks OpenGL directly,
// so the expected lines come from the same context that the dialog sees.
QStringList Lines(const QListWidget *list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// glGetString returns null when no context is current; that becomes an empty string, which the
// caller can test for.
QString GLText(GLenum name) {
    const GLubyte *text = glGetString(name);
    return text ? QString::fromLatin1(reinterpret_cast<const char *>(text)) : QString();
}

QStringList OpenAndRead(CAboutDlg &dlg) {
    QStringList lines;
    const int result = testsupport::RunAnswered(dlg, [&lines](CAboutDlg &open) {
        lines = Lines(open.infoList);
        open.findChild<QPushButton *>()->click();
    });
    // Any other way of closing returns a marker line, so the caller's comparison fails with a
    // readable reason.
    return result == fw::kIdOk ? lines : QStringList{"not closed by OK"};
}

} // namespace

class AboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheTemplateTexts() {
        CAboutDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("About Vorpelan"));
        QStringList texts;
        // Labels without text are skipped, so only those with words have to match, in child order.
        for (const QLabel *label : dlg.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        QCOMPARE(texts, (QStringList{"Vorpelan Version 1.0", "OpenGL information:"}));
        QCOMPARE(dlg.infoList->objectName(), QStringLiteral("32805"));
        QCOMPARE(dlg.infoList->selectionMode(), QAbstractItemView::NoSelection);
    }

    // Vendor, renderer and version in that order; queried again at every opening.
    void linesFollowTheCurrentContext() {
        testsupport::OffscreenGL gl;
        QVERIFY(gl.ok());
        const QString vendor = GLText(GL_VENDOR);
        const QString renderer = GLText(GL_RENDERER);
        const QString version = GLText(GL_VERSION);
        // With empty strings, the lines with and without a context would look the same and the
        // test would prove nothing.
        QVERIFY(!vendor.isEmpty() && !renderer.isEmpty() && !version.isEmpty());

        CAboutDlg dlg;
        QCOMPARE(OpenAndRead(dlg), (QStringList{"Vendor: " + vendor, "Renderer: " + renderer, "Version: " + version}));

        testsupport::OffscreenGL::ReleaseCurrent();
        QVERIFY(!glGetString(GL_VENDOR));
        // Reopens the same dialog object: the three lines must be replaced, neither kept from the
        // first opening nor added to.
        QCOMPARE(OpenAndRead(dlg), (QStringList{"Vendor: ", "Renderer: ", "Version: "}));
        CAboutDlg fresh;
        QCOMPARE(OpenAndRead(fresh), (QStringList{"Vendor: ", "Renderer: ", "Version: "}));
    }

    void escapeCloses() {
        CAboutDlg dlg;
        const int result =
            testsupport::RunAnswered(dlg, [](CAboutDlg &open) { QTest::keyClick(&open, Qt::Key_Escape); });
        // QCOMPARE needs both sides to have the same type, hence the cast.
        QCOMPARE(result, int(fw::kIdCancel));
    }
};

QTEST_MAIN(AboutDlgTest)
#include "AboutDlgTest.moc"
