#pragma once

// One QApplication for a widget test program, made on first use.

#include <QApplication>

namespace vorda {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "vorda-test";
    static char* argv[] = {name, nullptr};
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace vorda
