#pragma once

// "Exercise Time": one computer (the master) hands a chosen date and time to
// others on the network (the slaves); exercise clocks everywhere run on from
// it. The window holds both roles; closing it only hides it, and both go on.

#include "base/DateTime.h"
#include "timesvc/ExerciseLine.h"
#include "timesvc/SlaveLink.h"

#include <QDialog>
#include <QPoint>
#include <QTimer>

#include <chrono>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;

namespace vorda {

class ClientSocket;
class ItemList;
class ServerSocket;

class ExerciseTimeWindow final : public QDialog {
    Q_OBJECT
public:
    // How often the slave tries again while it has no connection to the master.
    static constexpr std::chrono::milliseconds kReconnectInterval{1000};

    // utcNow reads the computer's clock afresh (the moment a time is taken is its reference).
    // items: where "Create Vorda" puts the exercise clock; their settings and shared
    // time values are the ones the window changes.
    ExerciseTimeWindow(ItemList& items, std::function<DateTime()> utcNow,
                       std::chrono::milliseconds reconnectInterval = kReconnectInterval, QWidget* parent = nullptr);
    ~ExerciseTimeWindow() override;

    std::function<QPoint()> Pointer; // where "Create Vorda" puts the clock; unset: the real pointer

    // Shows the window (not modal), centred on the screen the first time.
    void Open();

    // Settings read at start (never written).
    void SetMasterHost(const QString& host);
    void EnableMaster();
    void EnableSlave();
    void SetSyncTime(DateTime t);

    // "Synchronize": the chosen time to every connected slave.
    void Synchronize();
    // "Create Vorda": a Large exercise clock at the pointer.
    void CreateClock();
    // "Close": hides the window; the settings count as changed.
    void CloseWindow();

    DateTime ChosenTime() const;

    QTabWidget* Tabs;
    QCheckBox* ActivateMasterCheck;
    QTimeEdit* TimeEdit;
    QDateEdit* DateEdit;
    QPushButton* SynchronizeButton;
    QLabel* MasterStatus;
    QTreeWidget* ConnectionList;
    QCheckBox* ActivateSlaveCheck;
    QLineEdit* MasterHostEdit;
    QLabel* SlaveStatus;
    QLabel* LastLineText; // the last line received, as it came
    QPushButton* CreateClockButton;
    QPushButton* CloseButton;

    ServerSocket& Server() { return *Listener; }

signals:
    // The slave's status text changed (each state is told, even one that lasts no longer than an event).
    void SlaveStatusChanged(const QString& text);
    // "Create Vorda" made the exercise clock: "Hide All" is cleared and every item shown.
    void ClockCreated();

protected:
    void reject() override; // Escape and the close box: as "Close"

private:
    QWidget* BuildMasterPage();
    QWidget* BuildSlavePage();
    void MasterToggled(bool on);
    void SlaveToggled(bool on);
    void AddConnection(int connection, const QString& address);
    void NameConnection(int connection, const QString& hostName);
    void RemoveConnection(int connection);
    void OpenToMaster();
    void OnSlaveData();

    ItemList& Items;
    std::function<DateTime()> UtcNow;
    ServerSocket* Listener;
    ClientSocket* Client;
    SlaveLink Link;
    ExerciseLineBuffer Lines;
    QTimer ReconnectTimer;
    bool Placed = false;
};

} // namespace vorda
