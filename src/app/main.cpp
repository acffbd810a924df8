#include "app/Startup.h"
#include "platform/GuardedApplication.h"

int main(int argc, char** argv) {
    PreferX11OnWayland();
    GuardedApplication app(argc, argv);
    return RunVorda(app);
}
