#include "alarms/AlarmNotice.h"

#include "alarms/AlarmEditing.h"
#include "model/Alarms.h"
#include "model/Item.h"
#include "model/Prefs.h"
#include "model/TextHelpers.h"
#include "platform/DesktopNotification.h"
#include "platform/ModalScope.h"
#include "platform/Paths.h"
#include "platform/TranslatedText.h"
#include "platform/WavePlayer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace vorda {

namespace {

// Screen readers announce the window as an alert, not as one more window.
QAccessibleInterface* AlertAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(AlarmNotice::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

} // namespace

void UseShippedAlarmSounds() {
    WavePlayer::SetFileResolver(FindDataFile);
}

AlarmNotice::AlarmNotice(Prefs& prefs, std::unique_ptr<DesktopNotification> desktop, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , Preferences(prefs)
    , Desktop(desktop.release()) {
    static const bool alertRole = (QAccessible::installFactory(AlertAccessible), true);
    (void)alertRole;
    setObjectName(QStringLiteral("AlarmNotice"));
    setWindowTitle(tr("Vorda Alarm"));
    setFixedSize(360, 184);
    setAutoFillBackground(true);

    HeadingLabel = new QLabel(this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(21);
    heading.setBold(true);
    heading.setItalic(true);
    HeadingLabel->setFont(heading);
    HeadingLabel->setTextFormat(Qt::PlainText);
    HeadingLabel->move(8, 8);

    MessageView = new QPlainTextEdit(this);
    MessageView->setObjectName(QStringLiteral("MessageView"));
    QFont memo(QStringLiteral("MS Sans Serif"));
    memo.setPixelSize(13);
    memo.setBold(true);
    MessageView->setFont(memo);
    MessageView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MessageView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageView->setGeometry(14, 35, 329, 97);
    MessageView->setReadOnly(true);
    MessageView->setTabChangesFocus(true);
    MessageView->setAccessibleName(tr("Message"));

    // Return presses the focused button, and anywhere else dismisses.
    OkButton = new QPushButton(tr("&OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setAutoDefault(true);
    QFont bold = OkButton->font();
    bold.setBold(true);
    OkButton->setFont(bold);
    OkButton->setGeometry(280, 144, 63, 33);
    connect(OkButton, &QPushButton::clicked, this, &AlarmNotice::Dismiss);

    SnoozeButton = new QPushButton(tr("&Snooze"), this);
    SnoozeButton->setObjectName(QStringLiteral("SnoozeButton"));
    SnoozeButton->setAutoDefault(true);
    // As wide as its caption needs (a translation may be longer); the length and the time follow it.
    SnoozeButton->setGeometry(14, 144, std::max(73, SnoozeButton->sizeHint().width()), 33);
    const int lengthLeft = SnoozeButton->geometry().right() + 6;
    connect(SnoozeButton, &QPushButton::clicked, this, &AlarmNotice::Snooze);

    SnoozeLength = new QComboBox(this);
    SnoozeLength->setObjectName(QStringLiteral("SnoozeLength"));
    SnoozeLength->setAccessibleName(tr("Snooze for"));
    for (const int minutes : kSnoozeMinutes)
        SnoozeLength->addItem(tr("%n minutes", nullptr, minutes), minutes);
    SnoozeLength->setGeometry(lengthLeft, 148, SnoozeLength->sizeHint().width(), 25); // as wide as its longest entry
    connect(SnoozeLength, &QComboBox::currentIndexChanged, this, &AlarmNotice::ShowSnoozeTime);

    SnoozeTimeLabel = new QLabel(this);
    SnoozeTimeLabel->setObjectName(QStringLiteral("SnoozeTimeLabel"));
    SnoozeTimeLabel->setTextFormat(Qt::PlainText);
    const int timeLeft = SnoozeLength->geometry().right() + 5;
    // Room for the widest time the label can name; the window grows by what is missing.
    int timeWidth = 0;
    for (const int format : {2, 3})
        for (const DateTime at : {DateTime(), DateTime(0.5)}) // 00:00 and 12:00
            timeWidth = std::max(timeWidth, SnoozeTimeLabel->fontMetrics().horizontalAdvance(
                                                tr("until %1").arg(QString::fromStdString(TimeText(at, format)))));
    const int wider = std::max(0, timeLeft + timeWidth + 2 - OkButton->x());
    if (wider > 0) {
        setFixedSize(width() + wider, height());
        OkButton->move(OkButton->x() + wider, OkButton->y());
        MessageView->resize(MessageView->width() + wider, MessageView->height());
    }
    SnoozeTimeLabel->setGeometry(timeLeft, 148, OkButton->x() - 2 - timeLeft, 25);
    SnoozeTimeRefresh.setInterval(1000);
    connect(&SnoozeTimeRefresh, &QTimer::timeout, this, &AlarmNotice::ShowSnoozeTime);

    if (Desktop) {
        Desktop->setParent(this);
        connect(Desktop, &DesktopNotification::ActionInvoked, this, &AlarmNotice::BringUp);
        connect(Desktop, &DesktopNotification::Dismissed, this, &AlarmNotice::Dismiss);
    }

    setTabOrder(OkButton, SnoozeButton);
    setTabOrder(SnoozeButton, SnoozeLength);
    setTabOrder(SnoozeLength, MessageView);
    // "OK" works also while a dialog opened after this window is running.
    StayUsableOverModalDialogs(this);
}

void AlarmNotice::ShowAlarm(Item& clock, int slot) {
    const AlarmDef& alarm = clock.Alarms[slot];
    const bool wasOnTop = Preferences.AlwaysOnTop;
    emit AlwaysOnTopWanted(true);
    Clock = &clock;
    Slot = slot;

    const QString message = QString::fromStdU16String(alarm.AlarmMsg);
    MessageView->setPlainText(message);
    setAccessibleDescription(message);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QRgb(0xFF000000u | clock.Colours.PanelStart)));
    setPalette(palette);
    HeadingLabel->setText(Translated(AlarmHeadingText(clock.CityName(), clock.TimeText())));
    HeadingLabel->adjustSize();
    SnoozeLength->setCurrentIndex(SnoozeLength->findData(OfferedSnoozeMinutes(Preferences.SnoozeMinutes)));
    ShowSnoozeTime();
    SnoozeTimeRefresh.start();

    // A missing or unplayable sound leaves the window silent, never an error.
    WavePlayer& player = WavePlayer::Shared();
    player.SetFileName(alarm.AlarmFile);
    if (player.Open())
        player.Play();

    if (!isVisible())
        move(FreePlace());
    BringUp();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (Desktop)
        Desktop->Show(HeadingLabel->text(), message, tr("Show Alarm"));

    emit AlwaysOnTopWanted(wasOnTop);
}

QPoint AlarmNotice::FreePlace() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint place = area.center() - rect().center();
    // Cascaded below and right of the notifications already open, never exactly on one.
    std::vector<QPoint> taken;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && qobject_cast<const AlarmNotice*>(window))
            taken.push_back(window->pos());
    }
    for (int tries = 0; tries < 100 && std::find(taken.begin(), taken.end(), place) != taken.end(); ++tries) {
        place += QPoint(kCascadeStep, kCascadeStep);
        if (!area.contains(QRect(place, size())))
            place = area.topLeft() + QPoint(kCascadeStep, kCascadeStep); // off the screen: start again at its corner
    }
    return place;
}

void AlarmNotice::KeepUsableOverModalDialog() {
    // A dialog open when the alarm fires (this clock's alarm dialog, the city
    // picker, ...) blocks input to every other window; as the dialog's
    // transient the notification's "OK" still works.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this)
        return;
    if (!windowHandle())
        create();
    windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
}

void AlarmNotice::BringUp() {
    KeepUsableOverModalDialog();
    if (isMinimized())
        showNormal(); // the desktop notification's action brings it back from the task bar too
    else
        show();
    raise();
    activateWindow();
    OkButton->setFocus(Qt::ActiveWindowFocusReason);
}

void AlarmNotice::Dismiss() {
    hide(); // the sound plays on to its end
}

void AlarmNotice::Snooze() {
    const int minutes = SnoozeLength->currentData().toInt();
    if (Clock)
        SnoozeAlarm(*Clock, Slot, minutes);
    if (Preferences.SnoozeMinutes != minutes) {
        Preferences.SnoozeMinutes = minutes;
        Preferences.MarkChanged();
    }
    Dismiss();
}

void AlarmNotice::ShowSnoozeTime() {
    if (!Clock)
        return;
    const DateTime back = Clock->LocalTime + SnoozeLength->currentData().toInt() * kOneMinute;
    SnoozeTimeLabel->setText(tr("until %1").arg(QString::fromStdString(TimeText(back, Clock->Format))));
}

void AlarmNotice::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Dismiss();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AlarmNotice::hideEvent(QHideEvent* event) {
    // However the window went (OK, Escape, Snooze, the window manager's close), the
    // desktop's goes too; not when it is only minimized.
    if (Desktop && !event->spontaneous())
        Desktop->Close();
    SnoozeTimeRefresh.stop();
    QWidget::hideEvent(event);
}

} // namespace vorda
