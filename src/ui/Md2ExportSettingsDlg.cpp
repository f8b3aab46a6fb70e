// Export settings dialog: the MD2 quantising box, skin name style and player frame names; the glTF size.
#include "ui/Md2ExportSettingsDlg.h"

#include "doc/gltfexport/GltfExportSettingsStore.h"
#include "doc/md2export/Md2ExportSettingsStore.h"
#include "export/Md2PlayerName.h"
#include "fw/core/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Edits copies of the MD2 and glTF export settings. The constructor shows the values it was given,
// and OnOK checks the player name before it writes anything back, so a cancelled or refused dialog
// leaves both copies as they were. EditMd2ExportSettings wraps this with loading before and saving
// after.
constexpr const char *kCaption = "Export Settings";
constexpr int kUnitsDecimals = 3;
} // namespace

CMd2ExportSettingsDlg::CMd2ExportSettingsDlg(const Md2ExportSettings &initial, const GltfExportSettings &gltfInitial,
                                             QWidget *parent)
    : CDialog(parent), settings(initial), gltf(gltfInitial) {
    setWindowTitle(QString::fromUtf8(kCaption));

    auto *boxGroup = new QGroupBox("MD2 vertex positions", this);
    // Qt makes radio buttons exclusive among those with the same parent, so each pair is parented
    // to its group box. With the dialog as their common parent, choosing a skin name would clear
    // the choice of box.
    perFrameBox = new QRadioButton("&Fit each frame's own box (the finest steps)", boxGroup);
    oneBox = new QRadioButton("&One box for all frames (no wobble between frames)", boxGroup);
    auto *boxLayout = new QVBoxLayout(boxGroup);
    boxLayout->addWidget(perFrameBox);
    boxLayout->addWidget(oneBox);
    (settings.box == Md2BoxMode::OneForAll ? oneBox : perFrameBox)->setChecked(true);

    auto *skinGroup = new QGroupBox("MD2 skin name", this);
    relativeSkin = new QRadioButton("&Inside the game folder (asked at each export)", skinGroup);
    playerSkin = new QRadioButton("Quake II &player folder: players/", skinGroup);
    playerName = new QLineEdit(QString::fromStdString(settings.playerName), skinGroup);
    playerName->setPlaceholderText("the MD2 file's folder");
    auto *playerRow = new QHBoxLayout;
    playerRow->addWidget(playerSkin);
    // The name edit stays usable whichever radio button is chosen, and its text is kept with the
    // settings in both cases.
    playerRow->addWidget(playerName);
    auto *skinLayout = new QVBoxLayout(skinGroup);
    skinLayout->addWidget(relativeSkin);
    skinLayout->addLayout(playerRow);
    (settings.skinName == Md2SkinNameStyle::PlayerFolder ? playerSkin : relativeSkin)->setChecked(true);
    writeSkin = new QCheckBox("&Write the skin file beside the MD2 file under that name", skinGroup);
    writeSkin->setChecked(settings.writeSkin);
    skinLayout->addWidget(writeSkin);

    playerTemplate = new QCheckBox("Quake II player &frame names (stand01 to death308, 198 frames)", this);
    playerTemplate->setChecked(settings.playerTemplate);

    auto *gltfGroup = new QGroupBox("glTF", this);
    auto *unitsLabel = new QLabel("&Scene units per metre:", gltfGroup);
    unitsPerMetre = new QDoubleSpinBox(gltfGroup);
    // The decimals are set before the range and the value, because QDoubleSpinBox rounds both to
    // the precision in force at that moment.
    unitsPerMetre->setDecimals(kUnitsDecimals);
    // The settings hold metres per unit but the box shows the inverse, so the limits swap: the
    // largest metresPerUnit gives the smallest entry. A stored 0.03125 shows as 32.
    unitsPerMetre->setRange(1.0 / kMaxMetresPerUnit, 1.0 / kMinMetresPerUnit);
    unitsPerMetre->setValue(1.0 / gltf.metresPerUnit);
    // The buddy makes the label's mnemonic move the focus to the spin box; a plain label cannot
    // take it.
    unitsLabel->setBuddy(unitsPerMetre);
    auto *unitsRow = new QHBoxLayout;
    unitsRow->addWidget(unitsLabel);
    unitsRow->addWidget(unitsPerMetre);
    unitsRow->addWidget(new QLabel("(Quake II: 32)", gltfGroup));
    morphTargets = new QCheckBox("A model's MD2 frames as &morph targets", gltfGroup);
    morphTargets->setChecked(gltf.md2FramesAsMorphTargets);
    auto *gltfLayout = new QVBoxLayout(gltfGroup);
    gltfLayout->addLayout(unitsRow);
    gltfLayout->addWidget(morphTargets);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxGroup);
    layout->addWidget(skinGroup);
    layout->addWidget(playerTemplate);
    layout->addWidget(gltfGroup);
    AddOkCancelRow(layout);
}

void CMd2ExportSettingsDlg::OnOK() {
    // Empty: the MD2 file's folder gives the name, checked at the export.
    const std::string player = playerName->text().trimmed().toStdString();
    // The text is trimmed first, so spaces alone count as empty and pass. Any other text must be a
    // valid player name, even while the game folder style is chosen. A refusal keeps the dialog
    // open with the focus on the edit.
    if (!player.empty() && !IsPlayerName(player)) {
        fw::MessageBox(PlayerNameRefusal(player), fw::kMbOk | fw::kMbIconWarning);
        playerName->setFocus();
        return;
    }
    settings.box = oneBox->isChecked() ? Md2BoxMode::OneForAll : Md2BoxMode::PerFrame;
    settings.skinName = playerSkin->isChecked() ? Md2SkinNameStyle::PlayerFolder : Md2SkinNameStyle::GameFolder;
    settings.playerName = player;
    settings.playerTemplate = playerTemplate->isChecked();
    // Turns the entry back into metres per unit, the inverse of what the constructor did: 32
    // becomes 0.03125.
    gltf.metresPerUnit = 1.0 / unitsPerMetre->value();
    gltf.md2FramesAsMorphTargets = morphTargets->isChecked();
    settings.writeSkin = writeSkin->isChecked();
    // Comes last, so the members already hold the new values when the base class ends the dialog
    // with OK.
    CDialog::OnOK();
}

// Both groups of settings are saved on OK, even if only one was changed; any other way out saves
// nothing. The dialog works on its own copies, which is why they are read from it afterwards.
void EditMd2ExportSettings(QWidget *parent) {
    CMd2ExportSettingsDlg dialog(doc::LoadMd2ExportSettings(), doc::LoadGltfExportSettings(), parent);
    if (dialog.DoModal() == fw::kIdOk) {
        doc::SaveMd2ExportSettings(dialog.settings);
        doc::SaveGltfExportSettings(dialog.gltf);
    }
}
