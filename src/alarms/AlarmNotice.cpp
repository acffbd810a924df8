#include "alarms/AlarmNotice.h"

#include "alarms/AlarmEditing.h"
#include "model/Item.h"
#include "model/Prefs.h"
#include "platform/ModalScope.h"
#include "platform/Paths.h"
#include "platform/WavePlayer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace vorda {

void UseShippedAlarmSounds() {
    WavePlayer::SetFileResolver(FindDataFile);
}

AlarmNotice::AlarmNotice(const Prefs& prefs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , Preferences(prefs) {
    setObjectName(QStringLiteral("AlarmNotice"));
    setWindowTitle(QStringLiteral("Vorda Alarm"));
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

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    QFont bold = OkButton->font();
    bold.setBold(true);
    OkButton->setFont(bold);
    OkButton->setGeometry(144, 144, 73, 33);
    connect(OkButton, &QPushButton::clicked, this, &AlarmNotice::Dismiss);
    // "OK" works also while a dialog opened after this window is running.
    StayUsableOverModalDialogs(this);
}

void AlarmNotice::ShowAlarm(Item& clock, int slot) {
    const AlarmDef& alarm = clock.Alarms[slot];
    const bool wasOnTop = Preferences.AlwaysOnTop;
    emit AlwaysOnTopWanted(true);

    MessageView->setPlainText(QString::fromStdU16String(alarm.AlarmMsg));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QRgb(0xFF000000u | clock.Colours.PanelStart)));
    setPalette(palette);
    HeadingLabel->setText(QString::fromStdString(AlarmHeading(clock.CityName(), clock.TimeText())));
    HeadingLabel->adjustSize();

    // A missing or unplayable sound leaves the window silent, never an error.
    WavePlayer& player = WavePlayer::Shared();
    player.SetFileName(alarm.AlarmFile);
    if (player.Open())
        player.Play();

    if (!isVisible())
        move(FreePlace());
    KeepUsableOverModalDialog();
    show();
    raise();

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

void AlarmNotice::Dismiss() {
    hide(); // the sound plays on to its end
}

} // namespace vorda
