/*
 * Supplies a scheme's menu icon from a cache, filling the slot at the first request from the
 * shipped picture or, failing that, by drawing.
 */
#include "windows/Swatches.h"

#include "base/IndexedArray.h"
#include "model/ColourScheme.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"
#include "windows/QtConvert.h"

#include <QPainter>
#include <QPixmap>

#include <string>

namespace vorda {

QIcon SchemeSwatch(int schemeIndex) {
    static IndexedArray<QIcon, kColourSchemeCount> icons;
    if (schemeIndex < 0 || schemeIndex >= kColourSchemeCount)
        return {};
    // A reference into the cache, so the assignments below fill the slot for later calls.
    QIcon& icon = icons[schemeIndex];
    if (icon.isNull()) {
        const QPixmap shipped = ReadPixmap(FindDataFile("scheme-" + std::to_string(schemeIndex) + ".png"));
        if (!shipped.isNull())
            icon = QIcon(shipped);
    }
    if (icon.isNull()) {
        // No shipped swatch: draw one from the scheme's colours.
        const ColourScheme& scheme = ColourSchemes[schemeIndex];
        QPixmap pixmap(16, 16);
        pixmap.fill(ColourFromRgb(scheme.PanelStart));
        QPainter p(&pixmap);
        // The bar covers columns 2 to 13 and rows 10 to 13, inside the one-pixel border that is
        // drawn after it.
        p.fillRect(QRect(2, 10, 12, 4), ColourFromRgb(scheme.PaleAccent));
        p.setPen(ColourFromRgb(scheme.DarkAccent));
        p.drawRect(0, 0, 15, 15);
        p.end();
        icon = QIcon(pixmap);
    }
    return icon;
}

} // namespace vorda
