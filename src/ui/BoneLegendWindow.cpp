// Bone names beside swatches of the colours BoneColour gives their places.
#include "ui/BoneLegendWindow.h"

#include "skeleton/BoneColours.h"
#include "skeleton/Skeleton.h"
#include "ui/ModelessWindow.h"

#include <QColor>
#include <QListWidget>
#include <QPixmap>

#include <cmath>

namespace {

constexpr const char *kTitle = "Bone colours";
constexpr const char *kUnweighted = "(no bone)";
constexpr int kLegendWidth = 220;
constexpr int kLegendHeight = 320;
constexpr int kSwatchSize = 14;

QIcon Swatch(const Vector3 &colour) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(QColor(static_cast<int>(std::lround(colour.x * 255)), static_cast<int>(std::lround(colour.y * 255)),
                       static_cast<int>(std::lround(colour.z * 255))));
    return QIcon(pixmap);
}

} // namespace

CBoneLegendWindow::CBoneLegendWindow(QWidget *parent) : QDialog(parent), list(new QListWidget(this)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    ui::LayOutModelessWindow(this, list, kLegendWidth, kLegendHeight);
}

void CBoneLegendWindow::ShowSkeleton(const CSkeleton &skeleton) {
    list->clear();
    const std::int32_t count = skeleton.bones ? skeleton.boneCount : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const CBone &bone = skeleton.bones[i];
        auto *item = new QListWidgetItem(Swatch(BoneColour(i)), QString::fromStdString(bone.name), list);
        if (bone.id == skeleton.selectedBone) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    new QListWidgetItem(Swatch(kUnweightedVertexColour), QString::fromUtf8(kUnweighted), list);
}
