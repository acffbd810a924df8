#include "platform/ScreenAreas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace vorda {

bool WindowPositionsKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::vector<ScreenGeometry> ScreenAreas() {
    std::vector<ScreenGeometry> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back({screen->geometry(), screen->availableGeometry()});
    return areas;
}

void WatchScreens(QObject* context, std::function<void()> changed) {
    auto* app = qGuiApp;
    if (!app || !context)
        return;
    // One zero-time timer gathers the burst, so the windows move once, to their final places.
    auto* burst = new QTimer(context);
    burst->setSingleShot(true);
    burst->setInterval(0);
    QObject::connect(burst, &QTimer::timeout, context, std::move(changed));
    const auto follow = [burst, context](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, context, [burst] { burst->start(); });
        QObject::connect(screen, &QScreen::availableGeometryChanged, context, [burst] { burst->start(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, context, [burst, follow](QScreen* screen) {
        follow(screen);
        burst->start();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context, [burst] { burst->start(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context, [burst] { burst->start(); });
}

} // namespace vorda
