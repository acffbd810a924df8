#pragma once

// A clock's alarm notification: a small stay-on-top window naming the city
// and the time, with the slot's message; the slot's sound plays once on the
// shared wave player. A second alarm of the same clock reuses the window.

#include "model/ItemHooks.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorda {

// The main menu's "Always on top", switched on while an alarm window comes up
// (set by the program; unset hooks do nothing).
struct AlarmTopmostHooks {
    std::function<bool()> IsAlwaysOnTop;
    std::function<void(bool)> SetAlwaysOnTop;
};
AlarmTopmostHooks& AlarmTopmost();

class AlarmNotice final : public QWidget, public AlarmWindowView {
    Q_OBJECT
public:
    explicit AlarmNotice(QWidget* parent = nullptr);

    void ShowAlarm(Item& clock, int slot) override;

    QLabel* HeadingLabel = nullptr;
    QPlainTextEdit* MessageView = nullptr;
    QPushButton* OkButton = nullptr;

private:
    static constexpr int kCascadeStep = 24;

    // Centred on the screen, or cascaded from the notifications already shown.
    QPoint FreePlace() const;
    void KeepUsableOverModalDialog();
    void Dismiss();
};

} // namespace vorda
