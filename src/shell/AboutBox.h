#pragma once

#include "common/ScannerModel.h"

#include <QDialog>

class QLabel;

namespace tp::shell {

// "About": the program's name, version, notice and the picture of the chosen scanner model.
class AboutBox final : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
    void SetModelPicture(ScannerModel model);

private:
    QLabel* m_picture;
};

} // namespace tp::shell
