// Qt and Mesa alone, no Marovex code: the GL lifecycle of one editor view, to show under valgrind which
// reports belong to the toolkit and the driver. scripts/leakcheck.sh --probe builds and runs it.
//
// A main window with one QOpenGLWidget in an MDI subwindow; outside paintGL the widget's context draws
// textured triangles with texture object 0 (as the editor draws a skin), then the widget goes before its
// window (as a closed document's view goes before the main frame).
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>
// QOpenGLWidget brings the system GL header through qopengl.h.

namespace {

constexpr int kSkinSide = 256;
constexpr int kTriangleCorners = 3000;
constexpr int kStartMs = 1500;
constexpr int kStepMs = 500;

unsigned char skin[kSkinSide * kSkinSide * 4];

class ProbeView : public QOpenGLWidget {
public:
    void LoadSkin() {
        makeCurrent();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kSkinSide, kSkinSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, skin);
    }
    void DrawTextured() {
        makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < kTriangleCorners; ++i) {
            glTexCoord2f(i % 3 * 0.5f, i % 2);
            glVertex3f(i % 7 * 0.1f - 0.3f, i % 5 * 0.1f - 0.2f, i % 3 * 0.1f);
        }
        glEnd();
        glFlush();
        repaint();
    }

protected:
    void paintGL() override {}
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(16);
    auto *window = new QMainWindow;
    auto *area = new QMdiArea;
    window->setCentralWidget(area);
    auto *view = new ProbeView;
    view->setFormat(format);
    view->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    QMdiSubWindow *subWindow = area->addSubWindow(view);
    subWindow->resize(600, 400);
    window->showMaximized();
    QTimer::singleShot(kStartMs, [&] {
        view->DrawTextured();
        view->LoadSkin();
        view->DrawTextured();
        QTimer::singleShot(kStepMs, [&] {
            delete view;
            delete subWindow;
            QTimer::singleShot(kStepMs, [&] {
                delete window;
                app.quit();
            });
        });
    });
    return app.exec();
}
