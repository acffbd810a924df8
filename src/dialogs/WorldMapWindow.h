#pragma once

// "Vorda World Time": the web site's world map page in a tool window. Where
// the embedded browser is not built in, the page opens in the default browser.

#include <QWidget>

#include <functional>

namespace vorda {

class WorldMapWindow final : public QWidget {
    Q_OBJECT
public:
    explicit WorldMapWindow(QWidget* parent = nullptr);

    // Navigates to the world map page and shows the window; without the
    // embedded browser, hands the address to the open action instead.
    void Present();

    static bool HasEmbeddedBrowser();

private:
    QWidget* Browser = nullptr;
};

} // namespace vorda
