// The renderer's settings dialog: size, mode, background colour or transparency, multisampling.
#include "ui/render/ConfigureRendererDlg.h"

#include "fw/core/Messages.h"
#include "ui/render/RenderSettingsStore.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr const char *kCaption = "Configure Renderer";
constexpr int kSwatchSide = 16;

struct ModeChoice {
    const char *text;
    scene::RenderMode mode;
};
constexpr ModeChoice kModes[] = {
    {"Textured", scene::RenderMode::Textured},
    {"Shaded", scene::RenderMode::Shaded},
    {"Wireframe", scene::RenderMode::Wireframe},
    {"Wireframe, no back faces", scene::RenderMode::WireframeNoBack},
};

struct SamplesChoice {
    const char *text;
    int samples;
};
constexpr SamplesChoice kSamples[] = {{"Off", 0}, {"2 x", 2}, {"4 x", 4}, {"8 x", 8}, {"16 x", 16}};

} // namespace

CConfigureRendererDlg::CConfigureRendererDlg(const render::RenderSettings &initial, QWidget *parent)
    : CDialog(parent), settings(initial), background(initial.background) {
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *form = new QFormLayout;

    widthBox = new QSpinBox(this);
    heightBox = new QSpinBox(this);
    for (QSpinBox *box : {widthBox, heightBox}) {
        box->setRange(render::kMinFrameSide, render::kMaxFrameSide);
        box->setSuffix(" px");
    }
    widthBox->setValue(settings.width);
    heightBox->setValue(settings.height);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(widthBox);
    sizeRow->addWidget(new QLabel("x", this));
    sizeRow->addWidget(heightBox);
    sizeRow->addStretch();
    auto *sizeLabel = new QLabel("&Size:", this);
    sizeLabel->setBuddy(widthBox);
    form->addRow(sizeLabel, sizeRow);

    modeBox = new QComboBox(this);
    for (const ModeChoice &choice : kModes) {
        modeBox->addItem(choice.text, static_cast<int>(choice.mode));
        if (choice.mode == settings.mode)
            modeBox->setCurrentIndex(modeBox->count() - 1);
    }
    auto *modeLabel = new QLabel("Render &mode:", this);
    modeLabel->setBuddy(modeBox);
    form->addRow(modeLabel, modeBox);

    backgroundButton = new QPushButton("&Colour...", this);
    transparentCheck = new QCheckBox("&Transparent (PNG alpha)", this);
    transparentCheck->setChecked(settings.transparent);
    backgroundButton->setEnabled(!settings.transparent);
    QObject::connect(transparentCheck, &QCheckBox::toggled, backgroundButton,
                     [this](bool transparent) { backgroundButton->setEnabled(!transparent); });
    QObject::connect(backgroundButton, &QPushButton::clicked, this, [this] { ChooseBackground(); });
    SetBackground(background);
    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(backgroundButton);
    backgroundRow->addWidget(transparentCheck);
    form->addRow(new QLabel("Background:", this), backgroundRow);

    samplesBox = new QComboBox(this);
    for (const SamplesChoice &choice : kSamples) {
        samplesBox->addItem(choice.text, choice.samples);
        if (choice.samples == settings.samples)
            samplesBox->setCurrentIndex(samplesBox->count() - 1);
    }
    auto *samplesLabel = new QLabel("&Anti-aliasing:", this);
    samplesLabel->setBuddy(samplesBox);
    form->addRow(samplesLabel, samplesBox);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

void CConfigureRendererDlg::SetBackground(std::uint32_t argb) {
    background = argb | 0xFF000000u;
    QPixmap swatch(kSwatchSide, kSwatchSide);
    swatch.fill(QColor::fromRgb(background));
    backgroundButton->setIcon(QIcon(swatch));
    backgroundButton->setToolTip(QColor::fromRgb(background).name());
}

void CConfigureRendererDlg::ChooseBackground() {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(background), this, "Background");
    if (chosen.isValid())
        SetBackground(chosen.rgb());
}

void CConfigureRendererDlg::OnOK() {
    settings.width = widthBox->value();
    settings.height = heightBox->value();
    settings.mode = static_cast<scene::RenderMode>(modeBox->currentData().toInt());
    settings.transparent = transparentCheck->isChecked();
    settings.background = background;
    settings.samples = samplesBox->currentData().toInt();
    CDialog::OnOK();
}

void ConfigureRenderer(QWidget *parent) {
    CConfigureRendererDlg dialog(render::LoadRenderSettings(), parent);
    if (dialog.DoModal() == fw::kIdOk)
        render::SaveRenderSettings(dialog.settings);
}
