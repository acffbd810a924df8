/*
 * Shows a stopwatch that it does not own and passes the buttons' commands to it together with the
 * clock's current milliseconds. After a start, stop or reset, ShowState reads everything back from
 * the watch: button texts, laps, time and whether the repaint timer should run. The window keeps
 * no time itself, so it can be hidden and shown again while the watch goes on. Watch and Clock are
 * held by reference and must outlive the window.
 */
#include "dialogs/StopwatchWindow.h"

#include "model/Stopwatch.h"
#include "platform/NamedWidgets.h"
#include "platform/SystemClock.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorda {

namespace {

// Tenths change ten times a second; a faster repaint would show nothing new.
constexpr int kDisplayMs = 100;

} // namespace

StopwatchWindow::StopwatchWindow(Stopwatch& watch, SystemClock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool)
    , Watch(watch)
    , Clock(clock) {
    setObjectName(QStringLiteral("StopwatchWindow"));
    setWindowTitle(tr("Stopwatch"));

    TimeDisplay = Named(new QLabel(this), "TimeDisplay");
    TimeDisplay->setAlignment(Qt::AlignCenter);
    QFont big = TimeDisplay->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    TimeDisplay->setFont(big);
    // Measured after the large font is set. Room for the full hours form keeps the window from
    // changing its width as the time gets longer.
    TimeDisplay->setMinimumWidth(TimeDisplay->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.0")) + 16);

    StartStopButton = Named(new QPushButton(this), "StartStopButton");
    LapButton = Named(new QPushButton(tr("&Lap"), this), "LapButton");
    ResetButton = Named(new QPushButton(tr("&Reset"), this), "ResetButton");
    CopyLapsButton = Named(new QPushButton(tr("C&opy laps"), this), "CopyLapsButton");
    StartStopButton->setDefault(true);

    LapList = Named(new QTreeWidget(this), "LapList");
    LapList->setAccessibleName(tr("Laps"));
    LapList->setRootIsDecorated(false);
    LapList->setHeaderLabels({tr("Lap"), tr("Split"), tr("Total")});
    LapList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LapList->setMinimumHeight(120);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {StartStopButton, LapButton, ResetButton, CopyLapsButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TimeDisplay);
    layout->addLayout(buttons);
    layout->addWidget(LapList);

    DisplayTimer.setObjectName(QStringLiteral("StopwatchDisplayTimer"));
    DisplayTimer.setInterval(kDisplayMs);
    connect(&DisplayTimer, &QTimer::timeout, this, [this] { ShowTime(); });
    connect(StartStopButton, &QPushButton::clicked, this, [this] { StartOrStop(); });
    connect(LapButton, &QPushButton::clicked, this, [this] { AddLap(); });
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetWatch(); });
    connect(CopyLapsButton, &QPushButton::clicked, this, [this] { CopyLaps(); });
    // Gives the start button its text, which it was made without. The timer stays off, as the
    // window is not visible yet.
    ShowState();
}

void StopwatchWindow::Present() {
    // Only a hidden window is sized and centred; one already open stays where the user put it. The
    // size must be settled first, since half of it is subtracted: a screen centre of (960, 540)
    // and a window of 400 by 300 give (761, 391).
    if (!isVisible()) {
        adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // For a window that is already visible show() does nothing, so it has to be brought forward
    // separately.
    raise();
    activateWindow();
    StartStopButton->setFocus();
}

void StopwatchWindow::StartOrStop() {
    if (Watch.Running())
        Watch.Stop(Clock.SteadyMilliseconds());
    else
        Watch.Start(Clock.SteadyMilliseconds());
    ShowState();
}

// Does not check that the watch runs; the button is disabled while it is stopped. ShowLaps also
// enables the copy button, so the first lap can be copied at once.
void StopwatchWindow::AddLap() {
    Watch.Lap(Clock.SteadyMilliseconds());
    ShowLaps();
    ShowTime();
}

void StopwatchWindow::ResetWatch() {
    Watch.Reset();
    ShowState();
}

void StopwatchWindow::CopyLaps() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(LapsText(Watch.Laps())));
}

// Can be called at any time and repeatedly, as it derives everything from the watch and changes
// nothing in it.
void StopwatchWindow::ShowState() {
    const bool running = Watch.Running();
    StartStopButton->setText(running ? tr("&Stop") : tr("&Start"));
    LapButton->setEnabled(running);
    CopyLapsButton->setEnabled(!Watch.Laps().empty());
    ShowLaps();
    ShowTime();
    FollowRunning();
}

void StopwatchWindow::ShowLaps() {
    const auto& laps = Watch.Laps();
    // Laps are only ever added at the end, or all cleared.
    if (static_cast<size_t>(LapList->topLevelItemCount()) > laps.size())
        LapList->clear();
    // Starts at the first lap without a row: with 3 rows and 5 laps, only indexes 3 and 4 are
    // added. A call without new laps leaves the rows and the scroll position alone.
    for (size_t i = static_cast<size_t>(LapList->topLevelItemCount()); i < laps.size(); ++i) {
        // Passing LapList as the parent appends the row and makes the list its owner.
        auto* row = new QTreeWidgetItem(LapList, {QString::number(laps[i].Number),
                                                  QString::fromStdString(StopwatchTime(laps[i].SplitMs)),
                                                  QString::fromStdString(StopwatchTime(laps[i].TotalMs))});
        LapList->scrollToItem(row);
    }
    CopyLapsButton->setEnabled(!laps.empty());
}

void StopwatchWindow::ShowTime() {
    // Asks the watch for the elapsed time instead of adding up ticks, so late or missed timer
    // ticks cause no drift.
    const QString text = QString::fromStdString(StopwatchTime(Watch.ElapsedMs(Clock.SteadyMilliseconds())));
    if (TimeDisplay->text() != text)
        TimeDisplay->setText(text);
    // While it runs the name stays put: a screen reader would otherwise speak ten changes a second.
    const QString name = Watch.Running() ? tr("Elapsed time") : tr("Elapsed time: %1").arg(text);
    if (TimeDisplay->accessibleName() != name)
        TimeDisplay->setAccessibleName(name);
}

// Both conditions can change on their own, so this is called whenever the state is shown again.
void StopwatchWindow::FollowRunning() {
    if (Watch.Running() && isVisible())
        DisplayTimer.start();
    else
        DisplayTimer.stop();
}

void StopwatchWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timer was off while the window was hidden, so laps and time are caught up here. Qt
    // already counts the window as visible at this point, which lets FollowRunning start the
    // timer.
    ShowState();
}

void StopwatchWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape as a dialog does. Escape with a modifier goes to
    // the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StopwatchWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stops the repainting only; the watch is not told and keeps its state.
    DisplayTimer.stop();
}

} // namespace vorda
