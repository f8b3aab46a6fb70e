// "Render": where the frames go, their name, the frames to render, and a video of them when ffmpeg is there.
#pragma once

#include "fw/dialogs/Dialog.h"
#include "ui/render/RenderSettings.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CRenderDlg : public CDialog {
public:
    // frameCount: the animation's; the range starts as all of it. Without ffmpeg (videoAvailable
    // false) the video choice is greyed and says why.
    CRenderDlg(std::string folder, std::string name, std::int32_t frameCount, render::VideoKind video,
               bool videoAvailable, QWidget *parent = nullptr);

    // Read back by OK; the folder is made there when it is missing.
    std::string folder;
    std::string name;
    render::FrameRange range;
    render::VideoKind video;

    QLineEdit *folderEdit;
    QPushButton *browseButton;
    QLineEdit *nameEdit;
    QSpinBox *firstBox;
    QSpinBox *lastBox;
    QComboBox *videoBox;
    QPushButton *settingsButton; // "Configure Renderer" from here
    QLabel *settingsText;        // what it set: size, mode, background, anti-aliasing

protected:
    void OnOK() override;

private:
    void ShowSettings();
};
