#pragma once
// Clock texts as painted, kept for a moment: clocks that show the same text over the same
// ground copy one picture instead of each blending the glyphs again.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>

namespace vorda {

// Everything a face's pixels depend on.
struct FaceKey {
    std::shared_ptr<const void> Shown, Shadow; // the layouts of the text and its shadow
    QPointF ShownOrigin, ShadowOrigin;
    QRect TextRect, ShadowRect;
    QSize Size;
    QRgb TextColour = 0, WindowColour = 0, GroundColour = 0;
    qint64 Ground = 0; // the picture under the text (0: none)
    QPoint GroundAt;
    bool operator==(const FaceKey& other) const;
};

// The face for key (an opaque Format_RGB32 image of key.Size), painted by paint on a fresh
// one where none is kept.
const QImage& KeptFace(const FaceKey& key, const std::function<void(QImage&)>& paint);

} // namespace vorda
