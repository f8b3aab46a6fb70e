// The object "Properties" dialog: its kind and files to read, its name, colour, position, angles, MD2 frame or light to
// edit.
#pragma once

#include "doc/undo/ObjectPlacement.h"
#include "fw/dialogs/Dialog.h"

#include <string>

class CModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CSceneObject;

class CObjectPropertiesDlg : public CDialog {
public:
    // Shows object's kind, files and placement; nothing of it changes here.
    explicit CObjectPropertiesDlg(CSceneObject &object, QWidget *parent = nullptr);

    // The placement as the dialog opened with it, and as OK read it back.
    doc::ObjectPlacement placement;

    // Models and figures: the MD2 frame the object shows (its own, else the view's, held to the
    // mesh's frames) and "follow MD2 frames", exchanged with their controls; an MD2 frame outside
    // the mesh is refused with the range message.
    int md2Frame = 0;
    bool followMd2Frames = false;

    // The colour the swatch shows and OK takes (channels 0 to 1); the swatch's button asks Qt's
    // colour dialog for it.
    void SetColor(const Vector3 &color);
    void ChooseColor();

    // The name; OK keeps the old one when it is left empty.
    QLineEdit *NameEdit() const { return nameEdit; }
    QPushButton *ColorButton() const { return colorButton; }
    // axis 0, 1, 2 for x, y, z.
    QDoubleSpinBox *PositionBox(int axis) const { return positionBoxes[axis]; }
    QDoubleSpinBox *AngleBox(int axis) const { return angleBoxes[axis]; }
    const std::string &KindText() const { return kindText; }
    // Null for an object without a mesh; the edit is disabled while the mesh has no frame.
    QLineEdit *Md2FrameEdit() const { return md2FrameEdit; }
    QCheckBox *FollowBox() const { return followBox; }
    // The frames md2Frame may name: 0 to Md2FrameCount() - 1.
    int Md2FrameCount() const { return md2FrameCount; }
    // Lights: point or directional, intensity, on; null for other objects.
    QComboBox *LightTypeBox() const { return lightTypeBox; }
    QDoubleSpinBox *IntensityBox() const { return intensityBox; }
    QCheckBox *LightOnBox() const { return lightOnBox; }

    // What the boxes accept: room for any scene the drags make, angles within a turn either way.
    static constexpr double kPositionLimit = 100000.0;
    static constexpr double kAngleLimit = 360.0;

protected:
    void DoDataExchange(CDataExchange &dx) override;
    void OnOK() override;

private:
    // The "MD2 frame" edit with "follow MD2 frames" beside it.
    void AddMd2FrameRow(CModel &model, QFormLayout &form);
    void AddLightRows(QFormLayout &form);

    QLineEdit *nameEdit;
    QPushButton *colorButton;
    QDoubleSpinBox *positionBoxes[3];
    QDoubleSpinBox *angleBoxes[3];
    // The boxes' values as they opened (rounded to their decimals).
    double openedPositions[3];
    double openedAngles[3];
    QLineEdit *md2FrameEdit = nullptr;
    QCheckBox *followBox = nullptr;
    QComboBox *lightTypeBox = nullptr;
    QDoubleSpinBox *intensityBox = nullptr;
    QCheckBox *lightOnBox = nullptr;
    int md2FrameCount = 0;
    int openedMd2Frame = 0;
    double openedIntensity = 0.0;
    Vector3 color;
    std::string kindText;
};
