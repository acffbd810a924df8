#pragma once

// The hint window: a long text beside the pointer in a thin dark frame, shown
// while the pointer rests on a headline and hidden when it leaves.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <optional>

class QLabel;

namespace vorda {

class HintWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 293;
    static constexpr int DesignHeight = 118;

    HintWindow();

    // Shows the text at the pointer (placed by PlaceHint within the desktop),
    // topmost; an empty text hides the window instead.
    void ShowHint(const QString& text, const std::optional<QFont>& font, QPoint pointer, QSize desktop);
    void HideHint();

    QLabel* TextLabel;
};

} // namespace vorda
