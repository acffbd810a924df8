#pragma once

// "Stopwatch": start and stop, laps with their split and total, reset, and the
// laps copied as text. The stopwatch itself belongs to the program and runs on
// with this window closed; the window only shows it.

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vorda {

class Stopwatch;
class SystemClock;

class StopwatchWindow final : public QWidget {
    Q_OBJECT
public:
    // clock: its steady milliseconds time the watch.
    StopwatchWindow(Stopwatch& watch, SystemClock& clock, QWidget* parent = nullptr);

    QLabel* TimeDisplay = nullptr;
    QPushButton* StartStopButton = nullptr; // "Start" while stopped, "Stop" while running
    QPushButton* LapButton = nullptr;
    QPushButton* ResetButton = nullptr;
    QPushButton* CopyLapsButton = nullptr;
    QTreeWidget* LapList = nullptr;
    // Repaints the running time while the window is up and the watch runs; off otherwise.
    QTimer DisplayTimer;

    // Shows the window (in front, with the focus on start/stop).
    void Present();
    void StartOrStop();
    void AddLap();
    void ResetWatch();
    void CopyLaps();
    // The time and the buttons as the watch stands now.
    void ShowState();

protected:
    void keyPressEvent(QKeyEvent* event) override; // Escape closes the window
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowLaps();
    void ShowTime();
    void FollowRunning();

    Stopwatch& Watch;
    SystemClock& Clock;
};

} // namespace vorda
