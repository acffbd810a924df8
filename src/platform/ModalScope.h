#pragma once

#include <QPointer>

#include <utility>
#include <vector>

class QWidget;
class QWindow;

namespace vorda {

// A modal dialog blocks input to every other window of the program. Windows
// registered here (alarm notifications) stay usable whichever modal dialog
// opens after them: each modal run makes them its transients.
void StayUsableOverModalDialogs(QWidget* window);

// Around one modal run of a dialog or message box: the registered windows that
// are shown become its transients, and it opens in the stay-on-top band when
// windows of the program are there (else it would open beneath them). Both
// are undone when the run ends.
class ModalScope final {
public:
    explicit ModalScope(QWidget& dialog);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QPointer<QWidget> Dialog;
    bool AddedTopHint = false;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWindow>>> Lent; // window, its transient parent before
};

} // namespace vorda
