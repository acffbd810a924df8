/*
 * Shows the word-mark in a window and redraws it when its colour or height changes. Menu choices
 * pass through ChooseLogo and ChooseLogoHeight, which hand them to the owner if there is one and
 * to the window's own setters if not. SetLogoHeight resizes and then calls SetLogo, which paints
 * through DrawLogo, so a new size is drawn in the current colour. Both setters tick the menu and
 * mark the settings changed.
 */
#include "windows/LogoWindow.h"

#include "model/Item.h"

#include "model/Prefs.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace vorda {

namespace {

// The word-mark pictures, read once; a missing or unreadable file gives an empty image.
const QImage& LogoPicture(bool black) {
    // Both files are read at the first call, whichever is asked for. Index 0 must stay the picture
    // for the white ground, as the return picks 1 for black.
    static const QImage pictures[2] = {
        ReadPicture(FindDataFile("logo172w.bmp")),
        ReadPicture(FindDataFile("logo172b.bmp")),
    };
    return pictures[black ? 1 : 0];
}

} // namespace

// The constructor paints no word-mark: the canvas is plain black and LogoName is empty until
// SetLogo is called.
LogoWindow::LogoWindow(Prefs& settings)
    : ItemWindow(settings) {
    setObjectName(QStringLiteral("LogoWindow"));
    setAccessibleName(tr("Vorda logo"));
    resize(174, LargeHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    LogoImage = new QLabel(this);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(0, 0, 174, 146);
    LogoImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // DrawLogo paints on a copy of this pixmap, so one must be set here. Its 146 rows are enough
    // for both menu heights, 63 and 112.
    QPixmap canvas(LogoImage->size());
    canvas.fill(Qt::black);
    LogoImage->setPixmap(canvas);
    Wire(LogoImage, true, false, false);
    OnDoubleClick(LogoImage, [this] { ShowAbout(); });

    LogoMenu = new QMenu(this);
    LogoMenu->setObjectName(QStringLiteral("LogoMenu"));
    // The handler is captured by value because it runs long after add has returned. The object
    // names are the keys by which the setters find the actions to tick.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
        return a;
    };
    add(LogoMenu, "LogoAbout", tr("&About"), [this] { ShowAbout(); });
    add(LogoMenu, "LogoHelp", tr("&Help"), [this] { OpenHelp(); });
    LogoMenu->addSeparator();
    QMenu* colour = LogoMenu->addMenu(tr("Set Co&lor"));
    colour->setObjectName(QStringLiteral("LogoColour"));
    // Qt flips a checkable action when it is clicked, so SetLogo sets both ticks outright;
    // choosing the current colour again then leaves it ticked.
    add(colour, "LogoBlack", tr("&Black"), [this] { ChooseLogo("Black"); })->setCheckable(true);
    add(colour, "LogoWhite", tr("&White"), [this] { ChooseLogo("White"); })->setCheckable(true);
    QMenu* size = LogoMenu->addMenu(tr("Set &Skin"));
    size->setObjectName(QStringLiteral("LogoSkin"));
    add(size, "LogoMedium", tr("&Medium"), [this] { ChooseLogoHeight(MediumHeight); })->setCheckable(true);
    add(size, "LogoLarge", tr("&Large"), [this] { ChooseLogoHeight(LargeHeight); })->setCheckable(true);
    LogoMenu->addSeparator();
    add(LogoMenu, "LogoDelete", tr("&Delete"), [this] { DeleteItem(); });
    // The two submenus are hidden, but their actions must exist, as SetLogo and SetLogoHeight
    // still tick them.
    colour->menuAction()->setVisible(false);
    size->menuAction()->setVisible(false);
    DefaultMenu = LogoMenu;
}

void LogoWindow::SetLogoHeight(int height) {
    // The resize comes first because DrawLogo takes its measures from the window.
    resize(width(), height);
    SetLogo(LogoName);
    Action("LogoMedium")->setChecked(height == MediumHeight);
    Action("LogoLarge")->setChecked(height == LargeHeight);
    Preferences().MarkChanged();
}

// The match is exact. Another name, the empty one included, leaves the picture as it is and clears
// both ticks, but is still stored and returned by GetLogo.
void LogoWindow::SetLogo(const std::string& name) {
    if (name == "Black")
        DrawLogo(LogoPicture(true), Qt::black);
    else if (name == "White")
        DrawLogo(LogoPicture(false), Qt::white);
    Action("LogoBlack")->setChecked(name == "Black");
    Action("LogoWhite")->setChecked(name == "White");
    LogoName = name;
    Preferences().MarkChanged();
}

void LogoWindow::ChooseLogoHeight(int height) {
    if (Owner())
        Owner()->SetLogoHeight(height);
    else
        SetLogoHeight(height);
}

void LogoWindow::ChooseLogo(const std::string& name) {
    if (Owner())
        Owner()->SetLogo(name);
    else
        SetLogo(name);
}

void LogoWindow::DrawLogo(const QImage& logo, const QColor& ground) {
    const int w = width();
    const int h = height();
    // This is a copy of the label's pixmap, so nothing shows until it is set back after the
    // painter has ended.
    QPixmap canvas = LogoImage->pixmap();
    QPainter p(&canvas);
    p.fillRect(0, 0, w, h, ground);
    // Without a picture the ground and the frame are still drawn.
    if (!logo.isNull()) {
        // Pure black of the picture takes the ground colour.
        QImage part = logo.copy(0, 0, 172, 63).convertToFormat(QImage::Format_RGB32);
        const QRgb groundRgb = ground.rgb();
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == 0)
                    line[x] = groundRgb;
            }
        }
        // Centres the 172 by 63 part: in a window of 174 by 112 it starts at (1, 25), at height 63
        // at (1, 0). There it fills the full height, so the frame has to be drawn after it.
        p.drawImage(w / 2 - 86, h / 2 - 31, part);
    }
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
    p.end();
    LogoImage->setPixmap(canvas);
}

} // namespace vorda
