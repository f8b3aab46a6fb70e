// The editor view's window: a GL view widget that forwards its events to CEditorView.
#pragma once

#include "glview/GLViewWidget.h"

#include <cstdint>
#include <string>

class CEditorView;
class CWidgetDeviceContext;

// Keeps its framebuffer between frames (the view renders synchronously and presents at once),
// so a paint renders only when the picture is stale: after a resize, when the framebuffer was
// made anew.
class CEditorViewWidget : public CGLViewWidget {
    Q_OBJECT
public:
    CEditorViewWidget(CEditorView *view, QWidget *parent);
    ~CEditorViewWidget() override;

    // The view is going away (and its device context with it); events after this reach nobody.
    void DetachView() {
        view = nullptr;
        deviceContext = nullptr;
    }
    CEditorView *View() const { return view; }

    QSize sizeHint() const override;

    void MarkPictureFresh();
    bool IsPictureStale() const { return pictureStale; }
    // The view's window text, kept as the widget's accessible name (its title would become
    // the frame's caption).
    void SetViewText(const std::string &text);
    void CaptureMouse();
    void ReleaseCapture();

protected:
    // The binding of this widget's drawable that the view's COpenGLView will own.
    virtual CWidgetDeviceContext *MakeDeviceContext();

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void focusInEvent(QFocusEvent *event) override;
    // Left, Right, Home and End walk the document's frames.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void CreateView();

    CEditorView *view;
    CWidgetDeviceContext *deviceContext = nullptr; // owned by the view's COpenGLView
    bool pictureStale = true;
};
