// Layout and answers of the bone chooser, the bone name and the weight dialogs.
#include "ui/RigDialogs.h"

#include "skeleton/BoneWeights.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonRecord.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Three small dialogs that leave their answers in members. The bone chooser flattens the
// skeleton's tree into list rows and keeps a parallel vector of places, through which OK turns the
// selected row back into a bone's place. The name dialog moves its text through DoDataExchange,
// while the weight dialog loads its controls in OnInitDialog and reads them in OnOK.
constexpr int kIndentSpaces = 3;
constexpr int kWeightDecimals = 3;
constexpr double kWeightStep = 0.05;
constexpr int kListWidth = 260;
constexpr int kListHeight = 280;
constexpr int kNameWidth = 240;

// Walks siblings in the loop and children by recursion, so each bone is followed directly by its
// subtree. A row and its place are added together, which keeps row i matching places[i]; a row
// without a place would shift the later answers. A bone at depth 2 is indented by 6 spaces.
void ListTree(const CSkeleton &skeleton, const CBone *bone, int depth, std::int32_t exclude, QListWidget &list,
              std::vector<std::int32_t> &places) {
    for (; bone; bone = bone->sibling) {
        const std::int32_t place = skel::PlaceOfBone(skeleton, bone);
        // The excluded bone's subtree cannot be chosen either: it would close the tree on itself.
        if (place == exclude)
            continue;
        const QString text = QString(depth * kIndentSpaces, ' ') + QString::fromStdString(bone->name) +
                             QString("  (id %1)").arg(bone->id);
        list.addItem(text);
        places.push_back(place);
        ListTree(skeleton, bone->child, depth + 1, exclude, list, places);
    }
}

} // namespace

// chosenPlace stays at skel::kNoParent until OnOK accepts a row. A double click takes the same
// path as the OK button.
CChooseBoneDlg::CChooseBoneDlg(const CSkeleton &skeleton, const std::string &title, std::int32_t exclude,
                               QWidget *parent)
    : CDialog(parent), chosenPlace(skel::kNoParent) {
    setWindowTitle(QString::fromStdString(title));
    auto *layout = new QVBoxLayout(this);
    boneList = new QListWidget(this);
    boneList->setMinimumSize(kListWidth, kListHeight);
    ListTree(skeleton, &skeleton.root, 0, exclude, *boneList, places);
    layout->addWidget(boneList);
    AddOkCancelRow(layout);
    connect(boneList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CChooseBoneDlg::OnOK() {
    // currentRow is -1 while no row is current, for instance in an empty list.
    const int row = boneList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= places.size())
        return; // nothing chosen: the dialog stays
    chosenPlace = places[static_cast<std::size_t>(row)];
    CDialog::OnOK();
}

// The edit is left empty here; DoDataExchange carries the text between it and name.
CBoneNameDlg::CBoneNameDlg(const std::string &name, QWidget *parent) : CDialog(parent), name(name) {
    setWindowTitle("Rename bone");
    auto *form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    nameEdit->setMinimumWidth(kNameWidth);
    form->addRow("Name:", nameEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

void CBoneNameDlg::DoDataExchange(CDataExchange &dx) { dx.ExchangeText(nameEdit, name); }

CBoneWeightDlg::CBoneWeightDlg(const std::string &boneName, QWidget *parent) : CDialog(parent) {
    setWindowTitle("Assign to bone");
    auto *form = new QFormLayout;
    form->addRow("Bone:", new QLabel(QString::fromStdString(boneName), this));
    weightBox = new QDoubleSpinBox(this);
    weightBox->setRange(skel::kMinWeight, skel::kMaxWeight);
    weightBox->setDecimals(kWeightDecimals);
    weightBox->setSingleStep(kWeightStep);
    form->addRow("Weight (0 to 1):", weightBox);
    normaliseBox = new QCheckBox("other bones share the rest (normalise)", this);
    form->addRow("", normaliseBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancelRow(layout);
}

// The controls are filled here rather than in the constructor, so weight and normalise can still
// be set between construction and opening. Selecting the number lets typing replace it.
int CBoneWeightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    weightBox->setValue(weight);
    normaliseBox->setChecked(normalise);
    weightBox->setFocus();
    weightBox->selectAll();
    return 0;
}

void CBoneWeightDlg::OnOK() {
    // The members are filled before the base class closes the dialog. The weight comes back
    // rounded to the box's three decimals.
    weight = static_cast<float>(weightBox->value());
    normalise = normaliseBox->isChecked();
    CDialog::OnOK();
}
