<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vorda::AlarmNotice</name>
    <message>
        <source>Vorda Alarm</source>
        <translation>Vorda-Alarm</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Schlummern</translation>
    </message>
    <message>
        <source>Snooze for</source>
        <translation>Schlummern für</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Alarm</source>
        <translation>Alarm anzeigen</translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>bis %1</translation>
    </message>
</context>
<context>
    <name>vorda::DisplayCheck</name>
    <message>
        <source>Vorda needs a graphical desktop: no X11 or Wayland display was found.</source>
        <translation>Vorda braucht eine grafische Arbeitsumgebung: Es wurde keine X11- oder Wayland-Anzeige gefunden.</translation>
    </message>
</context>
<context>
    <name>vorda::ItemWindow</name>
    <message>
        <source>Copy Time</source>
        <translation>Uhrzeit kopieren</translation>
    </message>
</context>
<context>
    <name>vorda::MessageBox</name>
    <message>
        <source>Do not show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>vorda::Program</name>
    <message>
        <source>This desktop places every window itself and does not let Vorda put its clocks where they were saved, so they may appear stacked or in other places.

Vorda keeps the saved places and uses them again where it can place windows: in an X11 session, or where the desktop offers XWayland.</source>
        <translation>Dieser Desktop platziert jedes Fenster selbst und lässt Vorda die Uhren nicht an ihre gespeicherten Plätze stellen; sie können deshalb gestapelt oder an anderen Stellen erscheinen.

Vorda behält die gespeicherten Plätze und verwendet sie wieder, wo es Fenster platzieren kann: in einer X11-Sitzung oder wo der Desktop XWayland anbietet.</translation>
    </message>
</context>
<context>
    <name>vorda::StopwatchWindow</name>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>&amp;Lap</source>
        <translation>&amp;Runde</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>C&amp;opy laps</source>
        <translation>Runden &amp;kopieren</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Runden</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Zwischenzeit</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Verstrichene Zeit: %1</translation>
    </message>
</context>
<context>
    <name>vorda::TrayApplication</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>World Map</source>
        <translation>Weltkarte</translation>
    </message>
    <message>
        <source>Exercise Time</source>
        <translation>Übungszeit</translation>
    </message>
    <message>
        <source>Time Sync</source>
        <translation>Zeitabgleich</translation>
    </message>
    <message>
        <source>Vorda Sync</source>
        <translation>Vorda Sync</translation>
    </message>
    <message>
        <source>Automatic Update</source>
        <translation>Automatische Aktualisierung</translation>
    </message>
    <message>
        <source>Connection Settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Create Vorda</source>
        <translation>Vorda erstellen</translation>
    </message>
    <message>
        <source>Create Feed</source>
        <translation>Feed erstellen</translation>
    </message>
    <message>
        <source>Create FX Rate</source>
        <translation>Wechselkurs erstellen</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Alle ausblenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop&amp;watch</source>
        <translation>&amp;Stoppuhr</translation>
    </message>
    <message>
        <source>Stopwatch %1</source>
        <translation>Stoppuhr %1</translation>
    </message>
</context>
<context>
    <name>vorda::UpdateCheck</name>
    <message>
        <source>Vorda %1 is available: it comes with your distribution&apos;s updates</source>
        <translation>Vorda %1 ist erschienen: Es kommt mit den Aktualisierungen Ihrer Distribution</translation>
    </message>
</context>
</TS>
