<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</context>
</TS>
