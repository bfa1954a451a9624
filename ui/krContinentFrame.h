#pragma once

#include "krVirtualFrame.h"
#include <QPushButton>

class TContinentFrame : public TVirtualFrame {
public:
    explicit TContinentFrame(QWidget* parent = nullptr);

    QPushButton* btListNation;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
