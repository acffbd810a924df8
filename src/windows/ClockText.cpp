/*
 * Shows one line of text with an optional shadow, repainting as little as it can when the text
 * changes. setText lays out the text and its shadow, compares them with the layouts before and
 * asks for a repaint of just the columns that differ. paintEvent then copies those pixels from a
 * finished picture, kept in a store shared by all clocks, or draws the glyphs itself where the
 * target does not take such pixels. Layouts are shared between widgets too, and are made when
 * first needed: LayOutOnce must run before anything reads Shown or Shadow.
 */
#include "windows/ClockText.h"

#include "windows/ClockFaces.h"
#include "windows/ClockWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vorda {

namespace {

// Antialiasing reaches past a glyph's outline: pixels of margin around the columns it covers.
constexpr qreal Fringe = 2;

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

// Qt asks each installed factory by class name; null leaves classes other than ClockText to the
// next one.
QAccessibleInterface* AccessibleFor(const QString& key, QObject* object) {
    if (key == QLatin1String(ClockText::staticMetaObject.className()) && object->isWidgetType())
        return new ClockTextAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Layouts of the last texts shown: clocks in one time zone show the same time and share
// its layout, so a tick lays each distinct text out once.
std::shared_ptr<const ClockText::Glyphs> LayOut(const QFont& font, const QString& fontKey, const QString& text) {
    // A ring of 32 layouts shared by every ClockText. It has no lock, which holds as long as
    // widgets live on the one GUI thread. An entry pushed out survives while a widget or a kept
    // face still points to it.
    static std::vector<std::shared_ptr<const ClockText::Glyphs>> recent(32);
    static std::size_t next = 0, lastFound = 0;
    static quint64 serial = 0;
    const auto fits = [&](const std::shared_ptr<const ClockText::Glyphs>& entry) {
        return entry && entry->Text == text && entry->FontKey == fontKey;
    };
    // Clocks ask one after another for the same text: the last one found first.
    if (fits(recent[lastFound]))
        return recent[lastFound];
    for (std::size_t i = 0; i < recent.size(); ++i)
        if (fits(recent[i])) {
            lastFound = i;
            return recent[i];
        }
    auto glyphs = std::make_shared<ClockText::Glyphs>();
    // Serials start at 1 and do not repeat, so ChangedColumns can name an earlier layout by number
    // even after that layout is gone, where an address might be used again.
    glyphs->Serial = ++serial;
    glyphs->Text = text;
    glyphs->FontKey = fontKey;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    glyphs->Runs = layout.glyphRuns();
    for (const QGlyphRun& run : glyphs->Runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        QList<QPair<qreal, qreal>> spans;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QRectF outline = raw.boundingRect(indexes[i]);
            // The outline is relative to the glyph's own place; adding the place gives columns
            // relative to the layout's origin, so they hold wherever a widget puts the line.
            spans.append({places[i].x() + outline.left(), places[i].x() + outline.right()});
        }
        // One list for each run, in step with Runs: Draw and ChangedColumns index both with the
        // same number.
        glyphs->Ink.append(spans);
    }
    glyphs->Width = line.horizontalAdvance();
    const QFontMetricsF metrics(font);
    glyphs->Height = metrics.ascent() + metrics.descent();
    // Replaces the entry that was made longest ago, however recently it was asked for.
    recent[next] = glyphs;
    next = (next + 1) % recent.size();
    return glyphs;
}

} // namespace

ClockText::ClockText(QWidget* parent, const QRect& textBox, const QRect& shadowBox, const QFont& font,
                     Qt::Alignment alignment, const QString& caption, const QString& shadowCaption)
    : QWidget(parent)
    , Alignment(alignment) {
    // A static initialiser, so the factory is installed once however many clocks are made.
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    (void)accessible;
    // Every pixel is painted here: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget covers both boxes, and they are then moved into its own coordinates. A text box
    // at (10, 5) and a shadow box at (12, 7) put the widget at (10, 5), the text at (0, 0) and the
    // shadow at (2, 2).
    const QRect area = textBox.united(shadowBox);
    setGeometry(area);
    TextRect = textBox.translated(-area.topLeft());
    ShadowRect = shadowBox.translated(-area.topLeft());
    setFont(font);
    // LayOut finds layouts by this key, not by the font itself: code that changes the font must
    // renew the key too, or layouts of the old font would be found.
    FontKey = font.key();
    Text = caption;
    ShadowText = shadowCaption;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

// With a null picture the text lies on the window's colour alone.
void ClockText::SetGround(const QLabel* picture) {
    Ground = picture;
    update();
}

void ClockText::LayOutOnce() const {
    // Both lines are laid out together, so testing Shown answers for Shadow as well.
    if (Shown.Shaped)
        return;
    LineHeight = QFontMetrics(font()).height();
    Layout(Shown, Text, TextRect);
    Layout(Shadow, ShadowText, ShadowRect);
}

void ClockText::Layout(Line& line, const QString& text, const QRect& box) const {
    line.Shaped = LayOut(font(), FontKey, text);
    // Placed in the box as a label's painter places one line of text; across in 1/64 pixels,
    // as the text engine aligns a line: half the spare width, truncated.
    const qreal spare = box.width() * 64.0 - std::round(line.Shaped->Width * 64.0);
    // Left and top are the defaults; other alignments move the line from there.
    qreal x = box.x();
    qreal y = box.y();
    if (Alignment & Qt::AlignRight)
        x += spare / 64.0;
    else if (Alignment & Qt::AlignHCenter)
        x += std::trunc(spare / 2) / 64.0;
    if (Alignment & Qt::AlignBottom)
        y += box.height() - line.Shaped->Height;
    else if (Alignment & Qt::AlignVCenter)
        y += (box.height() - line.Shaped->Height) / 2;
    line.Origin = QPointF(x, y);
}

namespace {

// The columns (in the layouts' own coordinates) whose glyphs differ between two layouts.
ClockText::Glyphs::Columns ChangedColumns(const ClockText::Glyphs& before, const ClockText::Glyphs& after) {
    // The result for the last earlier layout is kept in after itself, so the shadow and other
    // clocks making the same step do not compare the glyphs again.
    if (after.ChangedFrom == before.Serial)
        return after.Changed;
    ClockText::Glyphs::Columns columns;
    const QList<QGlyphRun>& was = before.Runs;
    const QList<QGlyphRun>& is = after.Runs;
    columns.All = was.size() != is.size();
    qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
    for (qsizetype r = 0; r < is.size() && !columns.All; ++r) {
        const QList<quint32> wasIndexes = was[r].glyphIndexes(), isIndexes = is[r].glyphIndexes();
        const QList<QPointF> wasPlaces = was[r].positions(), isPlaces = is[r].positions();
        // Glyph numbers mean something only within one font, and runs of different length cannot
        // be paired: everything then counts as changed.
        if (wasIndexes.size() != isIndexes.size() || was[r].rawFont() != is[r].rawFont()) {
            columns.All = true;
            break;
        }
        const auto& wasInk = before.Ink[r];
        const auto& isInk = after.Ink[r];
        for (qsizetype i = 0; i < isIndexes.size(); ++i) {
            if (wasIndexes[i] == isIndexes[i] && wasPlaces[i] == isPlaces[i])
                continue;
            // The columns the glyph's outline covers, before and after.
            left = std::min({left, wasInk[i].first, isInk[i].first});
            right = std::max({right, wasInk[i].second, isInk[i].second});
        }
    }
    columns.Left = left;
    columns.Right = right;
    after.ChangedFrom = before.Serial;
    after.Changed = columns;
    return columns;
}

} // namespace

QRect ClockText::Difference(const Line& before, const Line& after) const {
    if (before.Shaped == after.Shaped && before.Origin == after.Origin)
        return {};
    // The columns are relative to the origin, so they can be compared only while it stays put. A
    // centred text that changes its width moves and is repainted whole.
    if (before.Origin != after.Origin)
        return rect();
    const Glyphs::Columns columns = ChangedColumns(*before.Shaped, *after.Shaped);
    if (columns.All)
        return rect();
    if (columns.Right <= columns.Left)
        return {};
    // With the origin at 4 and columns 40 to 48.5, this gives 42 to 54.5, so pixels 42 to 55 are
    // repainted over the full height.
    const qreal x0 = after.Origin.x() + columns.Left - Fringe;
    const qreal x1 = after.Origin.x() + columns.Right + Fringe;
    return QRect(QPoint(static_cast<int>(std::floor(x0)), 0), QPoint(static_cast<int>(std::ceil(x1)), height() - 1));
}

// Draws the glyphs that may touch pixel columns left to right, both included. Glyphs at the edge
// reach beyond, so the caller must set the clip and repaint the ground first; blending over old
// glyphs would thicken their edges.
void ClockText::Draw(QPainter& painter, const Line& line, int left, int right) const {
    for (qsizetype r = 0; r < line.Shaped->Runs.size(); ++r) {
        const QGlyphRun& run = line.Shaped->Runs[r];
        const auto& ink = line.Shaped->Ink[r];
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        const qsizetype n = indexes.size();
        // These values mean no glyph found: last stays below first and the run is skipped.
        qsizetype first = n, last = -1;
        for (qsizetype i = 0; i < n; ++i) {
            const qreal from = line.Origin.x() + ink[i].first - Fringe;
            const qreal to = line.Origin.x() + ink[i].second + Fringe;
            if (to >= left && from <= right + 1) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (last < first)
            continue;
        if (first == 0 && last == n - 1) {
            painter.drawGlyphRun(line.Origin, run);
            continue;
        }
        // Only the glyphs of the changed columns are blended again.
        QGlyphRun part = run;
        // Indexes and positions are cut to the same stretch, as each glyph is paired with the
        // position of the same number.
        part.setGlyphIndexes(indexes.mid(first, last - first + 1));
        part.setPositions(places.mid(first, last - first + 1));
        painter.drawGlyphRun(line.Origin, part);
    }
}

void ClockText::setText(const QString& text) {
    // Both are compared because the constructor may have given the shadow a caption of its own.
    if (text == Text && text == ShadowText)
        return;
    Text = text;
    ShadowText = text;
    if (Shown.Shaped) {
        // Layout overwrites both lines, so the old ones are copied first; the copies also keep the
        // old layouts alive for the comparison.
        const Line shownBefore = Shown, shadowBefore = Shadow;
        Layout(Shown, text, TextRect);
        Layout(Shadow, text, ShadowRect);
        // The text and its shadow sit at different offsets, so the area is the union of both
        // changes, cut to the widget because the fringe can reach outside it.
        Changed = (Difference(shownBefore, Shown) | Difference(shadowBefore, Shadow)) & rect();
    } else {
        Changed = rect(); // never laid out, so never painted: laid out when first needed
    }
    if (!Changed.isEmpty())
        update(Changed);
    // Told whenever the text changes, even if no pixel does, since a screen reader goes by the
    // name.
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
    // The shadow has a fixed colour and the layouts do not depend on colour, so the text's box is
    // enough.
    update(TextRect);
}

FaceKey ClockText::Key() const {
    LayOutOnce();
    FaceKey key;
    // The key shares ownership of the layouts. While a face is kept, no new layout can take their
    // address and be mistaken for them.
    key.Shown = Shown.Shaped;
    key.Shadow = Shadow.Shaped;
    key.ShownOrigin = Shown.Origin;
    key.ShadowOrigin = Shadow.Origin;
    key.TextRect = TextRect;
    key.ShadowRect = ShadowRect;
    key.Size = size();
    key.TextColour = palette().color(QPalette::WindowText).rgba();
    key.WindowColour = window()->palette().color(QPalette::Window).rgba();
    if (Ground) {
        key.Ground = Ground->pixmap().cacheKey();
        // Each position is relative to its own parent, so the difference is right for a label with
        // the same parent as this widget.
        key.GroundAt = Ground->pos() - pos();
        if (Ground->autoFillBackground())
            key.GroundColour = Ground->palette().color(QPalette::Window).rgba();
    }
    return key;
}

const QImage& ClockText::Face() const {
    // Painted whole, whatever part is needed now, because other clocks and later events copy other
    // parts of it. The reference points into the shared store and may dangle after the next call
    // to KeptFace, so it must be used at once.
    return KeptFace(Key(), [this](QImage& face) {
        QPainter p(&face);
        PaintFace(p, rect());
    });
}

// Paints from the bottom up: window colour, picture, shadow, text. Since the widget is opaque,
// each pixel of dirty must be filled before the glyphs are blended.
void ClockText::PaintFace(QPainter& p, const QRect& dirty) const {
    LayOutOnce();
    // What lies under the text: the window's ground, and the skin picture where it reaches.
    p.fillRect(dirty, window()->palette().color(QPalette::Window));
    if (Ground) {
        const QRect picture(Ground->pos() - pos(), Ground->size());
        const QPixmap pixmap = Ground->pixmap();
        if (!pixmap.isNull()) {
            const QRect part = dirty & picture & QRect(picture.topLeft(), pixmap.size());
            // The source is the same area seen from the picture's corner: with the picture at
            // (-30, -10), widget point (5, 0) takes pixel (35, 10).
            p.drawPixmap(part, pixmap, part.translated(-picture.topLeft()));
        } else if (Ground->autoFillBackground()) {
            p.fillRect(dirty & picture, Ground->palette().color(QPalette::Window));
        }
    }
    if (!ShadowRect.isEmpty()) {
        // Each setClipRect replaces the one before, so the shadow's clip does not limit the text.
        p.setClipRect(ShadowRect & dirty);
        p.setPen(Silver);
        Draw(p, Shadow, dirty.left(), dirty.right());
    }
    p.setClipRect(TextRect & dirty);
    p.setPen(palette().color(QPalette::WindowText));
    Draw(p, Shown, dirty.left(), dirty.right());
}

namespace {

// Formats whose opaque pixels are the same 32-bit words as an RGB32 face's.
bool TakesFacePixels(const QImage& image) {
    const QImage::Format format = image.format();
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied) &&
           image.devicePixelRatio() == 1.0;
}

} // namespace

// Writes the face's pixels straight into the image Qt is painting into. False means nothing was
// written, and paintEvent then has to paint the area itself.
bool ClockText::CopyToStore(const QRegion& region) {
    // A painter already at work has its own transform and clip, which a plain copy would bypass.
    if (sharedPainter())
        return false;
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* store = static_cast<QImage*>(device);
    if (!TakesFacePixels(*store))
        return false;
    const QImage& face = Face();
    // The store's pixel of a widget point p is p - offset.
    const QRect reach = store->rect().translated(offset) & face.rect();
    uchar* bits = store->bits();
    const qsizetype line = store->bytesPerLine();
    for (const QRect& r : region) {
        const QRect part = r & reach;
        const std::size_t bytes = static_cast<std::size_t>(part.width()) * 4;
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(bits + (y - offset.y()) * line + (part.left() - offset.x()) * 4,
                        face.constScanLine(y) + part.left() * 4, bytes);
    }
    return true;
}

void ClockText::paintEvent(QPaintEvent* event) {
    // Tried before a painter is opened, which a successful copy makes needless.
    if (CopyToStore(event->region()))
        return;
    QPainter p(this);
    const QTransform& to = p.deviceTransform();
    // A finished picture can stand in for the glyphs only if its pixels land exactly on the
    // target's. Under scaling, rotation or a shift by part of a pixel they would be resampled, so
    // the text is drawn directly.
    const bool wholePixels =
        to.type() <= QTransform::TxTranslate && to.dx() == std::trunc(to.dx()) && to.dy() == std::trunc(to.dy());
    const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const bool plain =
        device && ((device->devType() == QInternal::Image && TakesFacePixels(*static_cast<const QImage*>(device))) ||
                   (device->devType() == QInternal::Pixmap && device->devicePixelRatio() == 1.0));
    if (wholePixels && plain) {
        const QRect dirty = event->rect();
        // Face and widget share coordinates, so dirty is both the source and the place to draw.
        p.drawImage(dirty.topLeft(), Face(), dirty);
    } else {
        PaintFace(p, event->rect());
    }
}

QRect ClockText::TextArea() const {
    // As a label reports it: the advance rounded to whole pixels, the font's line height.
    LayOutOnce();
    const int across = static_cast<int>(std::lround(Shown.Shaped->Width));
    return QStyle::alignedRect(Qt::LeftToRight, Alignment, QSize(across, LineHeight), TextRect);
}

} // namespace vorda
