// The MD2 and glTF export settings, opened from the Options dialog's animation output button.
#pragma once

#include "export/GltfExportSettings.h"
#include "export/Md2ExportSettings.h"
#include "fw/dialogs/Dialog.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

class CMd2ExportSettingsDlg : public CDialog {
public:
    // Shows settings; OK reads the controls back into settings and gltf.
    explicit CMd2ExportSettingsDlg(const Md2ExportSettings &settings, const GltfExportSettings &gltf = {},
                                   QWidget *parent = nullptr);

    Md2ExportSettings settings;
    GltfExportSettings gltf;

    QRadioButton *perFrameBox;
    QRadioButton *oneBox;
    QRadioButton *relativeSkin; // the skin's name inside the game folder
    QCheckBox *writeSkin;
    QRadioButton *playerSkin;
    QLineEdit *playerName;
    QCheckBox *playerTemplate;
    QDoubleSpinBox *unitsPerMetre; // the glTF file's size: scene units to one metre
    QCheckBox *morphTargets;       // a model's MD2 frames as glTF morph targets

protected:
    void OnOK() override;
};

// The settings as saved, in the dialog; OK saves them again.
void EditMd2ExportSettings(QWidget *parent);
