#pragma once

#include <QLineEdit>

#include <cstdint>

class EditButton;

// The picker edit: read-only text with an ellipsis button. Its text and Tag
// are set by the program only; the button's handler opens a picker.
class TComboEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TComboEdit(QWidget* parent = nullptr);

    std::int32_t Tag = 0;

    void SetText(const QString& text) { setText(text); }
    QString Text() const { return text(); }
    EditButton* Button() const { return button_; }

signals:
    void ButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditButton* button_;
};
