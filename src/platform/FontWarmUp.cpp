/*
 * Reads the font families on a worker thread, joined on destruction.
 */
#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

FontWarmUp::FontWarmUp()
    : Reader([] { (void)QFontDatabase::families(); }) {}

FontWarmUp::~FontWarmUp() {
    if (Reader.joinable())
        Reader.join();
}
