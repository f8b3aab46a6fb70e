// Properties dialog: read-only kind and files, a colour swatch, range-checked number boxes and the MD2 frame.
#include "ui/ObjectPropertiesDlg.h"

#include "fw/core/Messages.h"
#include "fw/dialogs/NumberEdit.h"
#include "mesh/Model.h"
#include "scene/EditContext.h"
#include "scene/Light.h"
#include "scene/SceneObject.h"
#include "skeleton/Figure.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Builds a form for one scene object and edits a copy of its placement, so the object itself is
// not written here. The constructor reads the placement, adds the rows that the object's kind and
// mesh call for, and notes what each number box holds once it has rounded its value. OK first
// pulls the MD2 controls through UpdateData, which may refuse, and only then reads the other
// controls into placement. Null control pointers mark the rows that were not added, and the later
// steps test them.
constexpr const char *kCaption = "Properties";
constexpr const char *kFollowText = "follow MD2 frames";
constexpr int kPositionDecimals = 3;
constexpr int kAngleDecimals = 2;
constexpr int kIntensityDecimals = 2;
constexpr double kIntensityStep = 0.1;
constexpr int kChannelMax = 255;
constexpr int kFileFieldWidth = 360;

QLineEdit *ReadOnlyText(const std::string &text, QWidget *parent) {
    auto *edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setReadOnly(true);
    // Shown whole where it fits, and copied from with the mouse; the keyboard starts at the colour.
    edit->setMinimumWidth(kFileFieldWidth);
    // With the cursor at the start, a path too long for the field shows its beginning rather than
    // its end.
    edit->setCursorPosition(0);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QDoubleSpinBox *NumberBox(double value, double limit, int decimals, QWidget *parent) {
    auto *box = new QDoubleSpinBox(parent);
    // Range and decimals go in before the value, because setValue clamps and rounds by whatever is
    // set at that moment; the spin box's defaults would cut negative positions to 0.
    box->setRange(-limit, limit);
    box->setDecimals(decimals);
    // A value from a file beyond the range shows at the limit; OK then keeps the limit.
    box->setValue(std::isfinite(value) ? value : 0.0);
    return box;
}

float Component(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Turns a 0 to 1 channel into 0 to 255, rounding to nearest: 0.5 gives 127.5 and so 128. Values
// outside are clamped, 1.2 to 255, and a non-finite one becomes 0.
int ChannelOf(float value) {
    const float clamped = std::isfinite(value) ? std::fmin(std::fmax(value, 0.0f), 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * kChannelMax));
}

} // namespace

// color copies from placement in the initialiser list, which works only while placement is
// declared before color in the class.
CObjectPropertiesDlg::CObjectPropertiesDlg(CSceneObject &object, QWidget *parent)
    : CDialog(parent), placement(doc::ReadPlacement(object)), color(placement.color) {
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *form = new QFormLayout;
    kindText = object.kind == scene::ObjectKind::Figure  ? "Figure"
               : object.kind == scene::ObjectKind::Light ? "Light"
                                                         : "Model";
    form->addRow("Kind:", ReadOnlyText(kindText, this));
    nameEdit = new QLineEdit(QString::fromStdString(placement.name), this);
    form->addRow("Name:", nameEdit);
    // The cast to CModel is unchecked, so HasMesh may be true only for objects that are a CModel
    // or derive from it.
    if (object.HasMesh()) {
        auto &model = static_cast<CModel &>(object);
        form->addRow("Model file:", ReadOnlyText(model.modelPath, this));
        form->addRow("Skin file:", ReadOnlyText(model.skinPath, this));
    }
    if (object.kind == scene::ObjectKind::Figure)
        form->addRow("Bones file:", ReadOnlyText(static_cast<CFigure &>(object).skeleton.bonesPath, this));
    colorButton = new QPushButton(this);
    connect(colorButton, &QPushButton::clicked, this, [this] { ChooseColor(); });
    form->addRow("Colour:", colorButton);
    const char *const axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        positionBoxes[axis] = NumberBox(Component(placement.position, axis), kPositionLimit, kPositionDecimals, this);
        // Read back from the box, not from placement: 1.23456 is held as 1.235, and OnOK must
        // compare against that to tell an edit from mere rounding.
        openedPositions[axis] = positionBoxes[axis]->value();
        form->addRow(QString("Position %1:").arg(axes[axis]), positionBoxes[axis]);
    }
    for (int axis = 0; axis < 3; ++axis) {
        angleBoxes[axis] = NumberBox(Component(placement.angles, axis), kAngleLimit, kAngleDecimals, this);
        openedAngles[axis] = angleBoxes[axis]->value();
        form->addRow(QString("Angle %1 (degrees):").arg(axes[axis]), angleBoxes[axis]);
    }
    if (object.HasMesh())
        AddMd2FrameRow(static_cast<CModel &>(object), *form);
    if (object.kind == scene::ObjectKind::Light)
        AddLightRows(*form);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
    // Comes after the button exists, since SetColor writes the button's text and background.
    SetColor(color);
}

void CObjectPropertiesDlg::AddMd2FrameRow(CModel &model, QFormLayout &form) {
    md2FrameCount = std::max(model.GetFrameCount(), 0);
    // What the view shows: the object's own frame, else the view's, the last one of a shorter mesh.
    const int shown = model.md2Frame != CModel::kViewMd2Frame ? model.md2Frame : kShownFrameIndex;
    // std::clamp needs its low bound no higher than its high one, so a mesh without frames is
    // handled apart and gets 0. With 40 frames, a shown frame of 57 becomes 39.
    md2Frame = md2FrameCount > 0 ? std::clamp(shown, 0, md2FrameCount - 1) : 0;
    openedMd2Frame = md2Frame;
    followMd2Frames = model.followMd2Frames;
    md2FrameEdit = new QLineEdit(this);
    fw::SetDigitsOnly(md2FrameEdit);
    md2FrameEdit->setEnabled(md2FrameCount > 0);
    followBox = new QCheckBox(QString::fromUtf8(kFollowText), this);
    auto *row = new QHBoxLayout;
    row->addWidget(md2FrameEdit);
    row->addWidget(followBox);
    form.addRow("MD2 frame:", row);
}

void CObjectPropertiesDlg::AddLightRows(QFormLayout &form) {
    lightTypeBox = new QComboBox(this);
    lightTypeBox->addItem("Point", static_cast<int>(CLight::Type::Point));
    lightTypeBox->addItem("Directional", static_cast<int>(CLight::Type::Directional));
    // Looks the item up by its stored enum value, so the items' order in the list need not match
    // the enum.
    lightTypeBox->setCurrentIndex(lightTypeBox->findData(static_cast<int>(placement.lightType)));
    form.addRow("Light:", lightTypeBox);
    intensityBox = new QDoubleSpinBox(this);
    intensityBox->setRange(0.0, CLight::kMaxIntensity);
    intensityBox->setDecimals(kIntensityDecimals);
    intensityBox->setSingleStep(kIntensityStep);
    intensityBox->setValue(std::isfinite(placement.intensity) ? placement.intensity : 0.0);
    // Taken after rounding to two decimals, as with the positions: an intensity of 0.333 opens as
    // 0.33 and keeps 0.333 unless the box is changed.
    openedIntensity = intensityBox->value();
    form.addRow("Intensity:", intensityBox);
    lightOnBox = new QCheckBox("on", this);
    lightOnBox->setChecked(placement.lightOn);
    form.addRow("Switched:", lightOnBox);
}

// Objects without a mesh have neither control. The edit is also skipped when the mesh has no
// frames, as the range would run from 0 to -1; md2Frame then stays 0. A mesh of 40 frames accepts
// 0 to 39.
void CObjectPropertiesDlg::DoDataExchange(CDataExchange &dx) {
    if (md2FrameEdit && md2FrameCount > 0)
        dx.ExchangeInteger(md2FrameEdit, md2Frame, 0, md2FrameCount - 1);
    if (followBox)
        dx.ExchangeCheck(followBox, followMd2Frames);
}

// Changes only the dialog's colour and its swatch; placement.color waits for OnOK. The colour is
// stored as given, and only the swatch is clamped to 0 to 255. The text turns black on light
// colours and white on dark ones to stay readable.
void CObjectPropertiesDlg::SetColor(const Vector3 &newColor) {
    color = newColor;
    const QColor shown(ChannelOf(color.x), ChannelOf(color.y), ChannelOf(color.z));
    colorButton->setText(shown.name());
    colorButton->setStyleSheet(
        QString("background-color: %1; color: %2").arg(shown.name(), shown.lightness() > 127 ? "black" : "white"));
}

void CObjectPropertiesDlg::ChooseColor() {
    const QColor start(ChannelOf(color.x), ChannelOf(color.y), ChannelOf(color.z));
    const QColor chosen = QColorDialog::getColor(start, this);
    // Cancelling the colour dialog returns an invalid colour, and the old one is kept.
    if (chosen.isValid())
        SetColor({static_cast<float>(chosen.redF()), static_cast<float>(chosen.greenF()),
                  static_cast<float>(chosen.blueF())});
}

// Nothing is written to placement until UpdateData has succeeded.
void CObjectPropertiesDlg::OnOK() {
    // A box that still shows what it opened with keeps the exact value, not its rounding.
    auto read = [](QDoubleSpinBox *const boxes[3], const double opened[3], const Vector3 &was) {
        const float wasAxes[3] = {was.x, was.y, was.z};
        float now[3];
        for (int axis = 0; axis < 3; ++axis)
            now[axis] = boxes[axis]->value() == opened[axis] ? wasAxes[axis] : static_cast<float>(boxes[axis]->value());
        return Vector3{now[0], now[1], now[2]};
    };
    // A refused MD2 frame keeps the dialog open with the placement as it opened.
    if (!UpdateData(true))
        return;
    placement.position = read(positionBoxes, openedPositions, placement.position);
    placement.angles = read(angleBoxes, openedAngles, placement.angles);
    placement.color = color;
    // Trimmed first, so a name of spaces alone counts as empty and the old name stays.
    const std::string name = nameEdit->text().trimmed().toStdString();
    if (!name.empty())
        placement.name = name;
    if (lightTypeBox) {
        placement.lightType = static_cast<CLight::Type>(lightTypeBox->currentData().toInt());
        if (intensityBox->value() != openedIntensity)
            placement.intensity = static_cast<float>(intensityBox->value());
        placement.lightOn = lightOnBox->isChecked();
    }
    // An untouched frame leaves placement.md2Frame alone even where the edit showed a clamped
    // number, such as 39 for a stored 57.
    if (md2FrameEdit) {
        // The frame as it opened stays the object's choice, the view's frame included.
        if (md2Frame != openedMd2Frame)
            placement.md2Frame = md2Frame;
        placement.followMd2Frames = followMd2Frames;
    }
    EndDialog(fw::kIdOk);
}
