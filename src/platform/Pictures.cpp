#include "platform/Pictures.h"

#include <QFileInfo>
#include <QImageReader>

QImage ReadPicture(const std::string& path) {
    if (path.empty())
        return {};
    const QString file = QString::fromStdString(path);
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap ReadPixmap(const std::string& path) {
    return QPixmap::fromImage(ReadPicture(path));
}
