/*
 * Shows plain text near the pointer in a frameless window that does not take the focus. ShowHint
 * wraps the text to the window's present width, derives the height from it and has PlaceHint
 * choose the position; empty text hides the window instead.
 */
#include "dialogs/HintWindow.h"

#include "dialogs/HintPlacement.h"

#include <QLabel>
#include <QPalette>

namespace vorda {

HintWindow::HintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , TextLabel(new QLabel(this)) {
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(DesignWidth, DesignHeight);
    QPalette frame = palette();
    // The window's own fill shows only around the label, which starts one pixel in, and so forms
    // the border.
    frame.setColor(QPalette::Window, palette().color(QPalette::Shadow));
    setPalette(frame);
    setAutoFillBackground(true);

    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->setTextFormat(Qt::PlainText);
    TextLabel->setWordWrap(true);
    TextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette tip = TextLabel->palette();
    tip.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
    TextLabel->setPalette(tip);
    TextLabel->setAutoFillBackground(true);
    TextLabel->move(1, 1);
}

void HintWindow::ShowHint(const QString& text, const std::optional<QFont>& font, QPoint pointer, QSize desktop) {
    if (text.isEmpty()) {
        HideHint();
        return;
    }
    hide();
    // Without a font the label keeps the one from an earlier call.
    if (font)
        TextLabel->setFont(*font);
    // One pixel of border on each side.
    const int labelWidth = width() - 2;
    TextLabel->setText(text);
    TextLabel->resize(labelWidth, TextLabel->heightForWidth(labelWidth));
    resize(width(), TextLabel->height() + 2);
    // Placement needs the final size, so it follows the resize.
    const HintSpot spot = PlaceHint(pointer.x(), pointer.y(), width(), height(), desktop.width(), desktop.height());
    move(spot.Left, spot.Top);
    show();
    raise();
}

void HintWindow::HideHint() {
    hide();
}

} // namespace vorda
