#include "alarms/AlarmNotice.h"

#include "alarms/AlarmEditing.h"
#include "model/Vorda.h"
#include "platform/WavePlayer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

AlarmTopmostHooks& AlarmTopmost() {
    static AlarmTopmostHooks hooks;
    return hooks;
}

AlarmNotice::AlarmNotice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Vorda Alarm"));
    setFixedSize(360, 184);
    setAutoFillBackground(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(21);
    heading.setBold(true);
    heading.setItalic(true);
    Label1->setFont(heading);
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(8, 8);

    TntMemo1 = new QPlainTextEdit(this);
    TntMemo1->setObjectName(QStringLiteral("TntMemo1"));
    QFont memo(QStringLiteral("MS Sans Serif"));
    memo.setPixelSize(13);
    memo.setBold(true);
    TntMemo1->setFont(memo);
    TntMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TntMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TntMemo1->setGeometry(14, 35, 329, 97);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setGeometry(144, 144, 73, 33);
    connect(Button1, &QPushButton::clicked, this, &AlarmNotice::Button1Click);
}

void AlarmNotice::ShowAlarm(Vorda& clock, int slot) {
    const AlarmDef& alarm = clock.Alarms[slot];
    AlarmTopmostHooks& topmost = AlarmTopmost();
    const bool wasOnTop = topmost.IsAlwaysOnTop ? topmost.IsAlwaysOnTop() : false;
    if (topmost.SetAlwaysOnTop)
        topmost.SetAlwaysOnTop(true);

    TntMemo1->setPlainText(QString::fromStdU16String(alarm.AlarmMsg));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QRgb(0xFF000000u | clock.Colours.PanelStart)));
    setPalette(palette);
    Label1->setText(QString::fromStdString(AlarmHeading(clock.CityName(), clock.TimeText())));
    Label1->adjustSize();

    // A missing or unplayable sound leaves the window silent, never an error.
    WavePlayer& player = WavePlayer::Shared();
    player.SetFileName(alarm.AlarmFile);
    if (player.Open())
        player.Play();

    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    KeepUsableOverModalDialog();
    show();
    raise();

    if (topmost.SetAlwaysOnTop)
        topmost.SetAlwaysOnTop(wasOnTop);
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

void AlarmNotice::Button1Click() {
    hide(); // the sound plays on to its end
}
