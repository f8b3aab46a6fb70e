// The rigging commands' small dialogs: choosing a bone, naming one, and a weight for the selected vertices.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CSkeleton;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;

// Lists the bones of a skeleton as its tree, indented; names may repeat, so each line also shows
// the bone's id. OK with a line chosen answers its place.
class CChooseBoneDlg : public CDialog {
public:
    // exclude: a place not offered (the bone being moved), or skel::kNoParent.
    CChooseBoneDlg(const CSkeleton &skeleton, const std::string &title, std::int32_t exclude,
                   QWidget *parent = nullptr);

    std::int32_t chosenPlace; // skel::kNoParent until OK with a line chosen

protected:
    void OnOK() override;

private:
    QListWidget *boneList;
    std::vector<std::int32_t> places; // by row
};

// A bone's name, as typed; the caller checks it against the bones file's rule.
class CBoneNameDlg : public CDialog {
public:
    explicit CBoneNameDlg(const std::string &name, QWidget *parent = nullptr);
    std::string name;

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QLineEdit *nameEdit;
};

// The weight (0 to 1) the selected vertices get on the selected bone, and whether the other
// bones share the rest.
class CBoneWeightDlg : public CDialog {
public:
    CBoneWeightDlg(const std::string &boneName, QWidget *parent = nullptr);
    float weight = 1.0f;
    bool normalise = true;

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    QDoubleSpinBox *weightBox;
    QCheckBox *normaliseBox;
};
