#pragma once

// The About box: the program's picture, its version and a link to the web site.
// Shown not modally; it stays on top and is reused.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vorda {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Shows the box centred on the screen (or raises it when it is open).
    void Present();

    QLabel* Picture = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* InternetLabel = nullptr;
    QLabel* SiteLink = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vorda
