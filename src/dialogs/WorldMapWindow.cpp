/*
 * Shows the site's world map page, in an embedded web view where the build has one and otherwise
 * through the desktop's URL handler. The constructor creates the view once; Present loads the
 * address into it at each call and brings the window forward.
 */
#include "dialogs/WorldMapWindow.h"

#include "dialogs/WebSite.h"

#include <QDesktopServices>
#include <QVBoxLayout>

#if VORDA_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

namespace vorda {

namespace {

QUrl WorldMapAddress() {
    return WebSiteAddress(QStringLiteral("/time/embed"));
}

} // namespace

WorldMapWindow::WorldMapWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("WorldMapWindow"));
    setWindowTitle(tr("Vorda World Time"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#if VORDA_HAVE_WEBENGINE
    Browser = new QWebEngineView(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    layout->addWidget(Browser);
#endif
    resize(691, 440);
}

bool WorldMapWindow::HasEmbeddedBrowser() {
    return VORDA_HAVE_WEBENGINE != 0;
}

void WorldMapWindow::Present() {
#if VORDA_HAVE_WEBENGINE
    // The cast holds because the constructor stores a QWebEngineView in Browser under this same
    // build switch.
    static_cast<QWebEngineView*>(Browser)->setUrl(WorldMapAddress());
    show();
    raise();
    activateWindow();
#else
    QDesktopServices::openUrl(WorldMapAddress());
#endif
}

} // namespace vorda
