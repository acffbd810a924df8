#pragma once
// A clock's time (or date, or weekday) painted in one pass: the slice of the skin picture
// under it, the silver shadow, then the text. The text is laid out once per change, and a
// change repaints only the characters that differ. Screen readers read it as a label of
// its text.

#include <QGlyphRun>
#include <QList>
#include <QWidget>

#include <memory>

class QLabel;

namespace vorda {

struct FaceKey;

class ClockText final : public QWidget {
    Q_OBJECT
public:
    // The boxes are in the parent's coordinates, as the text and its shadow would stand as
    // labels there; the widget covers both. alignment places the text in each box.
    ClockText(QWidget* parent, const QRect& textBox, const QRect& shadowBox, const QFont& font, Qt::Alignment alignment,
              const QString& caption, const QString& shadowCaption);

    // The picture painted under the text where it lies (a sibling; null: the window's ground).
    void SetGround(const QLabel* picture);
    QString text() const { return Text; } // NOLINT(readability-identifier-naming): QLabel's names
    // A text already shown changes nothing and repaints nothing.
    void setText(const QString& text); // NOLINT(readability-identifier-naming)
    // The text's colour (the shadow stays silver); kept as the palette's WindowText.
    void SetColour(const QColor& colour);

    QRect TextBox() const { return TextRect; }
    Qt::Alignment alignment() const { return Alignment; } // NOLINT(readability-identifier-naming)
    // Where the text is drawn in its box, in whole pixels (empty across for no text).
    QRect TextArea() const;
    // The part of the widget the last setText marked for repainting.
    QRect LastChange() const { return Changed; }

    // A text laid out in a font: its glyphs with their places, and its advance.
    struct Glyphs {
        QString Text;
        QString FontKey;
        QList<QGlyphRun> Runs;
        QList<QList<QPair<qreal, qreal>>> Ink; // per run and glyph: the columns its outline covers
        qreal Width = 0;
        qreal Height = 0;
        // Tells layouts apart (an address may be taken again by a later one).
        quint64 Serial = 0;
        // The columns that differ from the layout with serial ChangedFrom (set when first
        // measured: every clock going from one text to the next measures the same).
        struct Columns {
            bool All = false; // the texts differ in more than their glyphs
            qreal Left = 0, Right = 0;
        };
        mutable quint64 ChangedFrom = 0;
        mutable Columns Changed;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        std::shared_ptr<const Glyphs> Shaped; // the text laid out
        QPointF Origin;                       // top-left of the text in widget coordinates
    };
    // The texts are laid out when first needed (painted, or asked where they stand): made
    // before any paint, a window does not wait for its fonts.
    void LayOutOnce() const;
    void Layout(Line& line, const QString& text, const QRect& box) const;
    // The columns that differ between the two layouts of a line, with antialiasing's fringe.
    QRect Difference(const Line& before, const Line& after) const;
    // Draws the glyphs of the line that reach into the columns left..right.
    void Draw(QPainter& painter, const Line& line, int left, int right) const;
    // Paints the part dirty of the face: ground, shadow, text.
    void PaintFace(QPainter& painter, const QRect& dirty) const;
    // What the face's pixels depend on now.
    FaceKey Key() const;
    const QImage& Face() const;
    // Copies the region of the face straight into the window's backing store, where it is
    // an image a copy can fill; false where it is not.
    bool CopyToStore(const QRegion& region);

    QRect TextRect, ShadowRect; // widget coordinates
    Qt::Alignment Alignment;
    QString FontKey;
    mutable int LineHeight = 0;
    QString Text, ShadowText;
    mutable Line Shown, Shadow;
    const QLabel* Ground = nullptr;
    QRect Changed;
};

} // namespace vorda
