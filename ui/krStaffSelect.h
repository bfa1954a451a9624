#pragma once

#include <QDialog>

#include <cstdint>

// The staff picker: a modal list that hands back one record, or none.
// exec() returns AcceptedResult after "Set" or "Set to None"; the close box
// ends it with 2 and changes nothing.
class TStaffSelect : public QDialog {
public:
    static constexpr int AcceptedResult = 5;

    explicit TStaffSelect(QWidget* parent = nullptr);

    int32_t SelectedIndex = -1; // the chosen record's position; -1 for none
    QString SelectedName;       // the chosen record's text for the caller's field
};

extern TStaffSelect* StaffSelect;
