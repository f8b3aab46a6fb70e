// The Render dialog: output folder and name, frame range, video choice, and the renderer's settings in one line.
#include "ui/render/RenderDlg.h"

#include "fw/core/Messages.h"
#include "ui/render/ConfigureRendererDlg.h"
#include "ui/render/RenderSettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Asks where and what to render, and hands the answers back through the dialog's public members.
// The constructor fills the controls from the caller's values, and OnOK checks them and stores
// them only when every check passes. The picture settings take another path: Configure saves them
// to the settings store, and ShowSettings reads them back from there for the summary line. The
// caller therefore reads the members after OK but loads the picture settings from the store
// itself.
constexpr const char *kCaption = "Render";

// One row of the video list. The kind travels with the item as its data, so OnOK does not depend
// on the order of the rows.
struct VideoChoice {
    const char *text;
    render::VideoKind kind;
};
// None stays first because a combo box selects the first item it is given, which makes it the
// fallback when no other row is chosen.
constexpr VideoChoice kVideos[] = {
    {"None: the PNG frames only", render::VideoKind::None},
    {"MP4 (H.264) beside the frames", render::VideoKind::Mp4},
    {"WebM (VP9, keeps transparency) beside the frames", render::VideoKind::WebM},
};

const char *ModeText(scene::RenderMode mode) {
    switch (mode) {
    case scene::RenderMode::Wireframe:
        return "wireframe";
    case scene::RenderMode::WireframeNoBack:
        return "wireframe without back faces";
    case scene::RenderMode::Shaded:
        return "shaded";
    case scene::RenderMode::Textured:
        return "textured";
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can warn
    // about a mode added to the enum later.
    return "";
}

} // namespace

// The strings are moved into the members, which hold the caller's proposals until OK replaces
// them. The range starts as 1 to frameCount, both included.
CRenderDlg::CRenderDlg(std::string initialFolder, std::string initialName, std::int32_t frameCount,
                       render::VideoKind initialVideo, bool videoAvailable, QWidget *parent)
    : CDialog(parent), folder(std::move(initialFolder)), name(std::move(initialName)), range{1, frameCount},
      video(initialVideo) {
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *form = new QFormLayout;

    folderEdit = new QLineEdit(QString::fromStdString(folder), this);
    browseButton = new QPushButton("&Browse...", this);
    QObject::connect(browseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, "Folder for the frames", folderEdit->text());
        // An empty answer means the folder chooser was cancelled, so the typed folder stays.
        if (!chosen.isEmpty())
            folderEdit->setText(chosen);
    });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderEdit, 1);
    folderRow->addWidget(browseButton);
    auto *folderLabel = new QLabel("&Folder:", this);
    // The row holds a layout, so the form cannot link the label by itself; the buddy makes the
    // label's shortcut key reach the edit.
    folderLabel->setBuddy(folderEdit);
    form->addRow(folderLabel, folderRow);

    nameEdit = new QLineEdit(QString::fromStdString(name), this);
    auto *nameLabel = new QLabel("&Name:", this);
    nameLabel->setBuddy(nameEdit);
    form->addRow(nameLabel, nameEdit);

    firstBox = new QSpinBox(this);
    lastBox = new QSpinBox(this);
    // The limits come before the values: a spin box starts with 0 to 99, so setting 250 first
    // would leave 99. They do not hold the boxes in order against each other; OnOK checks that.
    for (QSpinBox *box : {firstBox, lastBox})
        box->setRange(1, frameCount);
    firstBox->setValue(1);
    lastBox->setValue(frameCount);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(firstBox);
    rangeRow->addWidget(new QLabel("to", this));
    rangeRow->addWidget(lastBox);
    rangeRow->addWidget(new QLabel(QStringLiteral("of %1").arg(frameCount), this));
    rangeRow->addStretch();
    auto *rangeLabel = new QLabel("F&rames:", this);
    rangeLabel->setBuddy(firstBox);
    form->addRow(rangeLabel, rangeRow);

    videoBox = new QComboBox(this);
    for (const VideoChoice &choice : kVideos) {
        videoBox->addItem(choice.text, static_cast<int>(choice.kind));
        // With WebM saved but no ffmpeg, neither side of the test lets the WebM row be selected,
        // and the list stays on None.
        if (choice.kind == video && (videoAvailable || choice.kind == render::VideoKind::None))
            videoBox->setCurrentIndex(videoBox->count() - 1);
    }
    if (!videoAvailable) {
        videoBox->setEnabled(false);
        videoBox->setToolTip("A video needs the ffmpeg program, which is not installed.");
    }
    auto *videoLabel = new QLabel("&Video:", this);
    videoLabel->setBuddy(videoBox);
    form->addRow(videoLabel, videoBox);

    settingsText = new QLabel(this);
    settingsButton = new QPushButton("&Configure...", this);
    QObject::connect(settingsButton, &QPushButton::clicked, this, [this] {
        // Nothing is returned from the configure dialog; the summary is simply reloaded from the
        // store, and reads the same if that dialog was cancelled.
        ConfigureRenderer(this);
        ShowSettings();
    });
    auto *settingsRow = new QHBoxLayout;
    settingsRow->addWidget(settingsText, 1);
    settingsRow->addWidget(settingsButton);
    form->addRow(new QLabel("Picture:", this), settingsRow);
    ShowSettings();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

// Builds a line such as "1280 x 720, shaded, transparent, 4 x anti-aliasing" from the saved
// settings, not from anything kept in this dialog.
void CRenderDlg::ShowSettings() {
    const render::RenderSettings settings = render::LoadRenderSettings();
    QString text =
        QStringLiteral("%1 x %2, %3, ").arg(settings.width).arg(settings.height).arg(ModeText(settings.mode));
    // The colour's name leaves out alpha: 0xFF336699 shows as "#336699".
    text += settings.transparent ? QStringLiteral("transparent")
                                 : QColor::fromRgb(settings.background).name() + QStringLiteral(" background");
    text += settings.samples > 1 ? QStringLiteral(", %1 x anti-aliasing").arg(settings.samples)
                                 : QStringLiteral(", no anti-aliasing");
    settingsText->setText(text);
}

// Each failed check explains itself, puts the focus on the control to correct and returns with the
// dialog open and the members untouched.
void CRenderDlg::OnOK() {
    const QString chosenFolder = folderEdit->text().trimmed();
    const QString chosenName = nameEdit->text().trimmed();
    if (chosenFolder.isEmpty()) {
        fw::MessageBox("Choose the folder the frames go in.", fw::kMbOk | fw::kMbIconWarning);
        folderEdit->setFocus();
        return;
    }
    // FrameFileName joins folder and name into one path, where a '/' in the name would point into
    // another folder.
    if (chosenName.isEmpty() || chosenName.contains('/')) {
        fw::MessageBox("The frames need a name without '/': they are NAME_0001.png and on.",
                       fw::kMbOk | fw::kMbIconWarning);
        nameEdit->setFocus();
        return;
    }
    // Equal values pass and render a single frame.
    if (firstBox->value() > lastBox->value()) {
        fw::MessageBox("The first frame to render comes after the last.", fw::kMbOk | fw::kMbIconWarning);
        firstBox->setFocus();
        return;
    }
    // mkpath also makes missing parents and succeeds for a folder that exists. It comes after the
    // other checks, so a rejected entry leaves no new folder behind.
    if (!QDir().mkpath(chosenFolder)) {
        fw::MessageBox("Could not make the folder " + chosenFolder.toStdString() + ".", fw::kMbOk | fw::kMbIconWarning);
        folderEdit->setFocus();
        return;
    }
    folder = chosenFolder.toStdString();
    name = chosenName.toStdString();
    range = {firstBox->value(), lastBox->value()};
    // Undoes the cast to int made when the items were added.
    video = static_cast<render::VideoKind>(videoBox->currentData().toInt());
    // The base class accepts the dialog last, once the members hold what the caller will read.
    CDialog::OnOK();
}
