/*
 * Builds a fixed-size box of labels laid over one picture, placed by pixel coordinates instead of
 * a layout. The constructor makes every child once, and Present can then be called again and again
 * to centre the box and bring it forward. SiteLink is a plain label, so its clicks reach the
 * program through eventFilter, which opens the address whose host the label shows.
 */
#include "dialogs/AboutBox.h"
#include "base/Version.h"

#include "dialogs/WebSite.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace vorda {

namespace {

constexpr int PictureHeight = 455;

// Sized in pixels rather than points, so the text keeps fitting the labels' fixed pixel rectangles
// whatever the screen's resolution setting.
QFont ArialFont(int pixels, bool italic) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setStyleSheet(QStringLiteral("AboutBox { background: black; }"));

    const QPixmap picture = ReadPixmap(FindDataFile("about.png"));
    // A picture that could not be read is null and has width 0; 400 keeps the box usable, and the
    // labels and button are still placed from it.
    const int width = picture.isNull() ? 400 : picture.width();
    setFixedSize(width, PictureHeight);

    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setPixmap(picture);
    Picture->setGeometry(0, 0, width, PictureHeight);

    VersionLabel = new QLabel(QString::fromLatin1(kProgramVersion), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setAccessibleName(tr("Version %1").arg(QString::fromLatin1(kProgramVersion)));
    VersionLabel->setFont(ArialFont(37, true));
    VersionLabel->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    VersionLabel->setAlignment(Qt::AlignCenter);
    VersionLabel->setGeometry(0, 312, width, 46);

    InternetLabel = new QLabel(tr("Internet"), this);
    InternetLabel->setObjectName(QStringLiteral("InternetLabel"));
    InternetLabel->setFont(ArialFont(13, true));
    InternetLabel->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    InternetLabel->setAlignment(Qt::AlignCenter);
    InternetLabel->setGeometry(0, 364, width, 18);

    const QUrl site = WebSiteAddress(QStringLiteral("/"));
    SiteLink = new QLabel(site.host(), this);
    SiteLink->setObjectName(QStringLiteral("SiteLink"));
    SiteLink->setFont(ArialFont(11, false));
    SiteLink->setStyleSheet(QStringLiteral("color: #0000c0; background: transparent;"));
    SiteLink->setAlignment(Qt::AlignCenter);
    SiteLink->setCursor(Qt::PointingHandCursor);
    SiteLink->setGeometry(0, 384, width, 16);
    // A QLabel has no clicked signal, so the box watches the label's events itself.
    SiteLink->installEventFilter(this);

    CloseButton = new QPushButton(tr("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred by whole pixels: with the fallback width of 400 the button starts at (400 - 75) / 2
    // = 162, and at 455 - 42 = 413 from the top.
    CloseButton->setGeometry((width - 75) / 2, PictureHeight - 42, 75, 25);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void AboutBox::Present() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // On a box already open show() changes nothing; raise() and activateWindow() are what bring it
    // back to the user.
    show();
    raise();
    activateWindow();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SiteLink && event->type() == QEvent::MouseButtonRelease) {
        QDesktopServices::openUrl(WebSiteAddress(QStringLiteral("/")));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorda
