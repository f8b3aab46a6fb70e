// The "Select by Name" dialog: the scene's names with a filter box; hands back the names chosen.
#pragma once

#include "fw/dialogs/Dialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;

class CSelectByNameDlg : public CDialog {
public:
    // One line a name: labels[i] is shown, names[i] is what the filter looks at.
    CSelectByNameDlg(std::vector<std::string> names, std::vector<std::string> labels, bool addAtFirst,
                     QWidget *parent = nullptr);

    // After OK: the indices of the names chosen (selected and shown), rising; and whether they add
    // to the selection, by the check box or Shift held on the OK key or the double click.
    std::vector<int> chosen;
    bool add = false;

    // Whether a name passes the filter: every name for an empty one; with * or ? the whole name
    // matches it as a wildcard pattern; otherwise the name contains it. Case does not count.
    static bool Passes(const std::string &name, const std::string &filter);

    QLineEdit *FilterEdit() const { return filterEdit; }
    QListWidget *NameList() const { return nameList; }
    QCheckBox *AddBox() const { return addBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnOK() override;

private:
    void ApplyFilter();

    std::vector<std::string> names;
    QLineEdit *filterEdit;
    QListWidget *nameList;
    QCheckBox *addBox;
    bool shiftOnAccept = false;
};
