#pragma once

// The "Automatic Update" check: once a week (or on "Check Now") asks the update service
// whether a newer program or city database exists; a new city database is installed at
// once, a new program is handed to the desktop's package installer once its signature
// holds (a build that leaves updates to the distribution only says it exists). The exchange runs in the fetch helper
// (FetchProcess). The dialog shows the status text; the check runs whether or not it was ever opened.

#include "net/FetchProcess.h"

#include <QObject>
#include <QString>

namespace vorda {

class CityTables;
class ItemList;
class Prefs;
class ProfileList;
struct SharedTimeValues;

class UpdateCheck final : public QObject {
    Q_OBJECT
public:
    // A new city database is installed into cities and re-binds the clocks of items;
    // profiles: whose cities are kept when the new database lacks them. The schedule,
    // the IDs and the connection settings are those of the items' settings. Without
    // selfUpdate (a distribution's build) the check asks for no program package and only
    // says that a new program exists and that the distribution brings it.
    UpdateCheck(CityTables& cities, ItemList& items, const ProfileList& profiles, bool selfUpdate = true,
                QObject* parent = nullptr);

    // The status a new program this build does not install shows.
    static QString NewerProgramText(const QString& version);

    // Once a tick: the "Next: ..." text, and a check when one is due.
    void CheckSchedule();
    // Whether the schedule starts a check now when no check is running (the program makes
    // the check only when one is due or the dialog is opened).
    static bool CheckDue(const Prefs& settings, const SharedTimeValues& time);
    // Starts a check now (dropping one that is running); the next is a week away.
    void CheckNow();
    // The dialog closed: the last check's verdict gives way to the schedule's text.
    void ReleaseVerdict() { VerdictHeld = false; }
    bool Busy() const { return Checking; }
    const QString& Status() const { return StatusShown; }

signals:
    void StatusChanged(const QString& text);

private:
    void ReplyReceived();
    void Failed(const QString& message);
    void SetStatus(const QString& text);
    // The check is over; its verdict stays shown until the dialog closes or the next check.
    void EndCheck(const QString& verdict);

    CityTables& Cities;
    ItemList& Items;
    const ProfileList& Profiles;
    const bool SelfUpdate;
    FetchProcess Exchange;
    QString StatusShown = QStringLiteral("None");
    bool Checking = false;    // a check is running
    bool VerdictHeld = false; // the status shows a finished check's verdict
};

} // namespace vorda
