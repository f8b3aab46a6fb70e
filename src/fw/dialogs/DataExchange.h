// Moves values between a dialog's members and its controls, checking typed integers.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

// One pass of a dialog's DoDataExchange. Loading puts member values into the controls. Saving
// reads the controls in exchange order and stops at the first bad field: the prompt is shown
// once, that field gets the focus, and no later field is read. Members change only when every
// field was good (Commit), so a refused OK followed by Cancel leaves them as they were.
class CDataExchange {
public:
    explicit CDataExchange(bool saveAndValidate) : saving(saveAndValidate) {}
    CDataExchange(const CDataExchange &) = delete;
    CDataExchange &operator=(const CDataExchange &) = delete;

    bool IsSaving() const { return saving; }
    // 1 once a field was refused.
    int HasFailed() const { return failed ? 1 : 0; }

    // A decimal integer; saving refuses text that is no integer.
    void ExchangeInteger(QLineEdit *edit, int &value);
    // As above, and saving also refuses a value outside minValue to maxValue.
    void ExchangeInteger(QLineEdit *edit, int &value, int minValue, int maxValue);
    void ExchangeText(QLineEdit *edit, std::string &value);
    // Ticked or not.
    void ExchangeCheck(QCheckBox *box, bool &value);
    // Row of the selected item of a single-selection list, -1 for none.
    void ExchangeListIndex(QListWidget *list, int &index);
    // Rows of the selected items, in row order (extended or multiple selection).
    void ExchangeListSelection(QListWidget *list, std::vector<int> &rows);
    // Index of the current item, -1 for none.
    void ExchangeComboIndex(QComboBox *combo, int &index);
    // Index of the current page.
    void ExchangeTabIndex(QTabWidget *tabs, int &index);

    // Saving: writes the values read into the members unless a field was refused; 1 on success.
    int Commit();

private:
    void Fail(QLineEdit *edit, const std::string &prompt);
    // Both integer exchanges; prompt gives the text shown when saving refuses what was typed.
    void ExchangeCheckedInteger(QLineEdit *edit, int &value, int minValue, int maxValue,
                                const std::function<std::string()> &prompt);
    template <typename T> void Defer(T &member, T value) {
        pendingWrites.push_back([&member, value] { member = value; });
    }

    bool saving;
    bool failed = false;
    std::vector<std::function<void()>> pendingWrites;
};
