// "Configure Renderer": the rendered frames' size, render mode, background and anti-aliasing.
#pragma once

#include "fw/dialogs/Dialog.h"
#include "ui/render/RenderSettings.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class CConfigureRendererDlg : public CDialog {
public:
    // Shows settings; OK reads the controls back into it (the video choice is the Render dialog's).
    CConfigureRendererDlg(const render::RenderSettings &settings, QWidget *parent = nullptr);

    render::RenderSettings settings;

    QSpinBox *widthBox;
    QSpinBox *heightBox;
    QComboBox *modeBox;
    QPushButton *backgroundButton; // opens a colour chooser
    QCheckBox *transparentCheck;
    QComboBox *samplesBox;

    // The colour the background button shows and OK keeps (0xAARRGGBB).
    void SetBackground(std::uint32_t argb);

protected:
    void OnOK() override;

private:
    void ChooseBackground();
    std::uint32_t background;
};

// The settings as saved, in the dialog; OK saves them again.
void ConfigureRenderer(QWidget *parent);
