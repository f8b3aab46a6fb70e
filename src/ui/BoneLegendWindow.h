// The legend of bone colours beside a view that colours its figure's vertices by bone.
#pragma once

#include <QDialog>

class CSkeleton;
class QListWidget;

class CBoneLegendWindow : public QDialog {
public:
    explicit CBoneLegendWindow(QWidget *parent = nullptr);

    // One line per bone below the root, in the colour its vertices are drawn in; the selected
    // bone's line is the current one.
    void ShowSkeleton(const CSkeleton &skeleton);
    QListWidget *List() const { return list; }

private:
    QListWidget *list;
};
