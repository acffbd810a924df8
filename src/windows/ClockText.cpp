#include "windows/ClockText.h"

#include "windows/ClockWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Reads as a label does: the role of static text, named by what it shows.
class ClockTextAccessible final : public QAccessibleWidget {
public:
    explicit ClockTextAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const ClockText*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleFor(const QString& key, QObject* object) {
    if (key == QLatin1String("ClockText") && object->isWidgetType())
        return new ClockTextAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

ClockText::ClockText(QWidget* parent, const QRect& textBox, const QRect& shadowBox, const QFont& font,
                     Qt::Alignment alignment, const QString& caption, const QString& shadowCaption)
    : QWidget(parent)
    , Alignment(alignment) {
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    (void)accessible;
    // Every pixel is painted here: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QRect area = textBox.united(shadowBox);
    setGeometry(area);
    TextRect = textBox.translated(-area.topLeft());
    ShadowRect = shadowBox.translated(-area.topLeft());
    setFont(font);
    Text = caption;
    Layout(Shown, caption, TextRect);
    Layout(Shadow, shadowCaption, ShadowRect);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void ClockText::SetGround(const QLabel* picture) {
    Ground = picture;
    update();
}

void ClockText::Layout(Line& line, const QString& text, const QRect& box) {
    line.text = text;
    line.laidOut.setText(text);
    line.laidOut.setTextFormat(Qt::PlainText);
    line.laidOut.prepare(QTransform(), font());
    // Placed in the box as a label's painter places one line of text.
    const QFontMetricsF metrics(font());
    const qreal width = metrics.horizontalAdvance(text);
    const qreal height = metrics.ascent() + metrics.descent();
    qreal x = box.x();
    qreal y = box.y();
    // In 1/64 pixels, as the text engine aligns a line: half the spare width, truncated.
    const qreal spare = box.width() * 64.0 - std::round(width * 64.0);
    if (Alignment & Qt::AlignRight)
        x += spare / 64.0;
    else if (Alignment & Qt::AlignHCenter)
        x += std::trunc(spare / 2) / 64.0;
    if (Alignment & Qt::AlignBottom)
        y += box.height() - height;
    else if (Alignment & Qt::AlignVCenter)
        y += (box.height() - height) / 2;
    line.origin = QPointF(x, y);
}

QRect ClockText::Difference(const Line& before, const Line& after) const {
    if (before.origin != after.origin || before.text.size() != after.text.size())
        return rect();
    int first = 0;
    while (first < after.text.size() && before.text[first] == after.text[first])
        ++first;
    if (first == after.text.size())
        return {};
    int last = after.text.size() - 1;
    while (last > first && before.text[last] == after.text[last])
        --last;
    const QFontMetricsF metrics(font());
    // Glyphs may reach past their advance (bold digits, antialiasing): a margin of a sixth of the height.
    const qreal overhang = std::ceil(font().pixelSize() / 6.0) + 1;
    const auto edge = [&](const Line& line, int count) {
        return line.origin.x() + metrics.horizontalAdvance(line.text.left(count));
    };
    const qreal left = std::min(edge(before, first), edge(after, first)) - overhang;
    const qreal right = std::max(edge(before, last + 1), edge(after, last + 1)) + overhang;
    return QRect(QPoint(static_cast<int>(std::floor(left)), 0),
                 QPoint(static_cast<int>(std::ceil(right)), height() - 1));
}

void ClockText::setText(const QString& text) {
    if (text == Text && text == Shadow.text)
        return;
    Text = text;
    const Line shownBefore = Shown, shadowBefore = Shadow;
    Layout(Shown, text, TextRect);
    Layout(Shadow, text, ShadowRect);
    Changed = (Difference(shownBefore, Shown) | Difference(shadowBefore, Shadow)) & rect();
    if (!Changed.isEmpty())
        update(Changed);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void ClockText::SetColour(const QColor& colour) {
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
    update(TextRect);
}

void ClockText::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    // What lies under the text: the window's ground, and the skin picture where it reaches.
    p.fillRect(dirty, window()->palette().color(QPalette::Window));
    if (Ground) {
        const QRect picture(Ground->pos() - pos(), Ground->size());
        const QPixmap pixmap = Ground->pixmap();
        if (!pixmap.isNull()) {
            const QRect part = dirty & picture & QRect(picture.topLeft(), pixmap.size());
            p.drawPixmap(part, pixmap, part.translated(-picture.topLeft()));
        } else if (Ground->autoFillBackground()) {
            p.fillRect(dirty & picture, Ground->palette().color(QPalette::Window));
        }
    }
    p.setFont(font());
    if (!ShadowRect.isEmpty()) {
        p.setClipRect(ShadowRect & dirty);
        p.setPen(Silver);
        p.drawStaticText(Shadow.origin, Shadow.laidOut);
    }
    p.setClipRect(TextRect & dirty);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawStaticText(Shown.origin, Shown.laidOut);
}

QRect ClockText::TextArea() const {
    const QFontMetrics metrics(font());
    return QStyle::alignedRect(Qt::LeftToRight, Alignment, QSize(metrics.horizontalAdvance(Text), metrics.height()),
                               TextRect);
}
