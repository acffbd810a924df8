/*
 * Drives four small parts of the program through their widgets and checks what the user would get.
 * Answers to a modal dialog are queued in a script before the dialog is run, and addresses meant
 * for the desktop go to a recorder instead. The web host is read from the VORDA_WEB_HOST
 * environment variable, which the whole process shares, so a test sets it before it builds the
 * window or address under test.
 */
#include "dialogs/AboutBox.h"
#include "dialogs/WebSite.h"
#include "dialogs/WindowLabelDialog.h"
#include "dialogs/WorldMapWindow.h"

#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Stands in for the desktop's open action: records every address handed to it.
class OpenRecorder final : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, so the string must stay equal to the name of the slot
    // below, and the class needs Q_OBJECT and the moc include at the end.
    OpenRecorder() {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Qt keeps a plain pointer to the handler, so both schemes are released before this object is
    // gone.
    ~OpenRecorder() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

TEST(WindowLabelDialog, ClearThenOkGivesAnEmptyLabelAndCancelGivesNone) {
    TestApp();
    WindowLabelDialog dialog;
    ModalDialogScript script;
    bool focused = false;
    QString preset;
    script.Push([&](QDialog& shown) {
        auto& d = static_cast<WindowLabelDialog&>(shown);
        preset = d.LabelField->text();
        // An inactive window may have no application-wide focus, so the dialog's own focus widget
        // counts too.
        focused =
            QApplication::focusWidget() == d.LabelField || d.LabelField->hasFocus() || d.focusWidget() == d.LabelField;
        d.ClearButton->click();
        d.OkButton->click();
        return d.result();
    });
    // The empty label is an answer in its own right, distinct from the nullopt that Cancel gives
    // below.
    EXPECT_EQ(dialog.Edit(QStringLiteral("Head office")), QString());
    EXPECT_EQ(preset, QStringLiteral("Head office"));
    EXPECT_TRUE(focused) << "the field has the focus when the dialog opens";

    script.Push([](QDialog& shown) {
        auto& d = static_cast<WindowLabelDialog&>(shown);
        d.LabelField->setText(QStringLiteral("ignored"));
        d.CancelButton->click();
        return d.result();
    });
    EXPECT_EQ(dialog.Edit(QStringLiteral("Head office")), std::nullopt);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Window Label"));
}

TEST(AboutBox, ShowsTheVersionAndItsLinkGoesToTheOpenAction) {
    TestApp();
    qputenv("VORDA_WEB_HOST", "www.vorda.example");
    OpenRecorder recorder;
    AboutBox about;
    about.Present();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.VersionLabel->text(), QStringLiteral("1.89"));
    EXPECT_EQ(about.InternetLabel->text(), QStringLiteral("Internet"));
    EXPECT_EQ(about.SiteLink->text(), QStringLiteral("www.vorda.example"));
    EXPECT_EQ(about.height(), 455);
    EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);

    // The link acts on the release alone; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(about.SiteLink, &release);
    ASSERT_EQ(recorder.Opened.size(), 1);
    EXPECT_EQ(recorder.Opened[0], QUrl(QStringLiteral("https://www.vorda.example/")));

    about.CloseButton->click();
    EXPECT_FALSE(about.isVisible());
}

TEST(WebSite, EndpointSchemeIsKeptAndHttpsIsTheDefault) {
    qputenv("VORDA_WEB_HOST", "www.vorda.example");
    EXPECT_EQ(WebSiteAddress(QStringLiteral("/help/")), QUrl(QStringLiteral("https://www.vorda.example/help/")));
    // A host that brings its own scheme and port keeps both, and its trailing slash does not
    // double the one that starts the path.
    qputenv("VORDA_WEB_HOST", "http://127.0.0.1:8080/");
    EXPECT_EQ(WebSiteAddress(QStringLiteral("/time/embed")), QUrl(QStringLiteral("http://127.0.0.1:8080/time/embed")));
    qunsetenv("VORDA_WEB_HOST");
}

TEST(WorldMapWindow, OpensTheWorldMapPage) {
    TestApp();
    qputenv("VORDA_WEB_HOST", "www.vorda.example");
    OpenRecorder recorder;
    WorldMapWindow map;
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Vorda World Time"));
    map.Present();
    // Without an embedded browser, Present hands the page to the desktop instead of showing the
    // window.
    if (WorldMapWindow::HasEmbeddedBrowser()) {
        EXPECT_TRUE(map.isVisible());
        EXPECT_EQ(map.size(), QSize(691, 440));
    } else {
        ASSERT_EQ(recorder.Opened.size(), 1);
        EXPECT_EQ(recorder.Opened[0], QUrl(QStringLiteral("https://www.vorda.example/time/embed")));
    }
    qunsetenv("VORDA_WEB_HOST");
}

} // namespace

} // namespace vorda

#include "AuxiliaryWindowsTest.moc"
