// Leaks one 4,096-byte block in a timer's handler, the way a slot that forgets to free what it made
// would. The sanitized build runs it with the project's leak suppressions: the leak must be reported,
// or the suppressions hide the program's own leaks behind the toolkit's frames.
#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace vorda {

namespace {
char* volatile lost = nullptr;
}

} // namespace vorda

int main(int argc, char** argv) {
    using namespace vorda;
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [&app] {
        lost = new char[4096];
        std::memset(lost, 1, 4096);
        lost = nullptr;
        app.quit();
    });
    return app.exec();
}
