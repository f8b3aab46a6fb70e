// Export settings dialog: the quantising box, the skin name's style, the player frame names.
#include "ui/Md2ExportSettingsDlg.h"

#include "doc/md2export/Md2ExportSettingsStore.h"
#include "export/Md2PlayerName.h"
#include "fw/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr const char *kCaption = "MD2 Export";
} // namespace

CMd2ExportSettingsDlg::CMd2ExportSettingsDlg(const Md2ExportSettings &initial, QWidget *parent)
    : CDialog(parent), settings(initial) {
    setWindowTitle(QString::fromUtf8(kCaption));

    auto *boxGroup = new QGroupBox("Vertex positions", this);
    perFrameBox = new QRadioButton("&Fit each frame's own box (the finest steps)", boxGroup);
    oneBox = new QRadioButton("&One box for all frames (no wobble between frames)", boxGroup);
    auto *boxLayout = new QVBoxLayout(boxGroup);
    boxLayout->addWidget(perFrameBox);
    boxLayout->addWidget(oneBox);
    (settings.box == Md2BoxMode::OneForAll ? oneBox : perFrameBox)->setChecked(true);

    auto *skinGroup = new QGroupBox("Skin name", this);
    relativeSkin = new QRadioButton("&Relative to the MD2 file", skinGroup);
    playerSkin = new QRadioButton("Quake II &player folder: players/", skinGroup);
    playerName = new QLineEdit(QString::fromStdString(settings.playerName), skinGroup);
    playerName->setPlaceholderText("the MD2 file's folder");
    auto *playerRow = new QHBoxLayout;
    playerRow->addWidget(playerSkin);
    playerRow->addWidget(playerName);
    auto *skinLayout = new QVBoxLayout(skinGroup);
    skinLayout->addWidget(relativeSkin);
    skinLayout->addLayout(playerRow);
    (settings.skinName == Md2SkinNameStyle::PlayerFolder ? playerSkin : relativeSkin)->setChecked(true);

    playerTemplate = new QCheckBox("Quake II player &frame names (stand01 to death308, 198 frames)", this);
    playerTemplate->setChecked(settings.playerTemplate);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxGroup);
    layout->addWidget(skinGroup);
    layout->addWidget(playerTemplate);
    AddOkCancelRow(layout);
}

void CMd2ExportSettingsDlg::OnOK() {
    // Empty: the MD2 file's folder gives the name, checked at the export.
    const std::string player = playerName->text().trimmed().toStdString();
    if (!player.empty() && !IsPlayerName(player)) {
        fw::MessageBox(PlayerNameRefusal(player), fw::kMbOk | fw::kMbIconWarning);
        playerName->setFocus();
        return;
    }
    settings.box = oneBox->isChecked() ? Md2BoxMode::OneForAll : Md2BoxMode::PerFrame;
    settings.skinName = playerSkin->isChecked() ? Md2SkinNameStyle::PlayerFolder : Md2SkinNameStyle::RelativeToModel;
    settings.playerName = player;
    settings.playerTemplate = playerTemplate->isChecked();
    CDialog::OnOK();
}

void EditMd2ExportSettings(QWidget *parent) {
    CMd2ExportSettingsDlg dialog(doc::LoadMd2ExportSettings(), parent);
    if (dialog.DoModal() == fw::kIdOk)
        doc::SaveMd2ExportSettings(dialog.settings);
}
