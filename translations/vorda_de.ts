<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vorda::AboutBox</name>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
</context>
<context>
    <name>vorda::AlarmDialog</name>
    <message>
        <source>Alarm Settings</source>
        <translation>Alarmeinstellungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Message and Sound</source>
        <translation>Nachricht und Ton</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Sound File</source>
        <translation>Tondatei</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Alarm Settings for %1</source>
        <translation>Alarmeinstellungen für %1</translation>
    </message>
    <message>
        <source>Unable to play this file.</source>
        <translation>Diese Datei kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>Audio Files (*.wav *.WAV)</source>
        <translation>Audiodateien (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>Mon&amp;tag</translation>
    </message>
    <message>
        <source>&amp;Tuesday</source>
        <translation>Di&amp;enstag</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>Mitt&amp;woch</translation>
    </message>
    <message>
        <source>Thurs&amp;day</source>
        <translation>Donne&amp;rstag</translation>
    </message>
    <message>
        <source>&amp;Friday</source>
        <translation>&amp;Freitag</translation>
    </message>
    <message>
        <source>Saturda&amp;y</source>
        <translation>S&amp;amstag</translation>
    </message>
    <message>
        <source>Sund&amp;ay</source>
        <translation>Sonnta&amp;g</translation>
    </message>
    <message>
        <source>&amp;Enable Time Alarm</source>
        <translation>&amp;Zeitalarm einschalten</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Jetzt</translation>
    </message>
    <message>
        <source>Enable &amp;Countdown Alarm</source>
        <translation>&amp;Countdown-Alarm einschalten</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>Wieder&amp;holen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>A&amp;bspielen</translation>
    </message>
    <message>
        <source>&amp;Silent</source>
        <translation>&amp;Stumm</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>D&amp;urchsuchen</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>dddd, MMMM d, yyyy</source>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>vorda::AlarmEditing</name>
    <message>
        <source>Alarm %1 *</source>
        <translation>Alarm %1 *</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>&amp;5 Min</source>
        <translation>&amp;5 Min.</translation>
    </message>
    <message>
        <source>1&amp;0 Min</source>
        <translation>&amp;10 Min.</translation>
    </message>
    <message>
        <source>15 M&amp;in</source>
        <translation>15 Mi&amp;n.</translation>
    </message>
    <message>
        <source>&amp;30 Min</source>
        <translation>30 &amp;Min.</translation>
    </message>
    <message>
        <source>&amp;45 Min</source>
        <translation>45 M&amp;in.</translation>
    </message>
    <message>
        <source>&amp;60 Min</source>
        <translation>6&amp;0 Min.</translation>
    </message>
    <message>
        <source>&amp;2 Hour</source>
        <translation>&amp;2 Std.</translation>
    </message>
    <message>
        <source>3 Ho&amp;ur</source>
        <translation>&amp;3 Std.</translation>
    </message>
    <message>
        <source>4 H&amp;our</source>
        <translation>&amp;4 Std.</translation>
    </message>
    <message>
        <source>6 &amp;Hour</source>
        <translation>&amp;6 Std.</translation>
    </message>
    <message>
        <source>&amp;8 Hour</source>
        <translation>&amp;8 Std.</translation>
    </message>
    <message>
        <source>&amp;12 Hour</source>
        <translation>12 St&amp;d.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 um %2</translation>
    </message>
</context>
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
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>bis %1</translation>
    </message>
    <message>
        <source>Show Alarm</source>
        <translation>Alarm anzeigen</translation>
    </message>
</context>
<context>
    <name>vorda::Alarms</name>
    <message>
        <source>Alarm finished</source>
        <translation>Alarm abgelaufen</translation>
    </message>
    <message>
        <source>No Alarm</source>
        <translation>Kein Alarm</translation>
    </message>
</context>
<context>
    <name>vorda::CityEditor</name>
    <message>
        <source>&amp;Daylight Saving</source>
        <translation>&amp;Sommerzeit</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Start week</source>
        <translation>Beginn: Woche</translation>
    </message>
    <message>
        <source>Start day</source>
        <translation>Beginn: Tag</translation>
    </message>
    <message>
        <source>Start month</source>
        <translation>Beginn: Monat</translation>
    </message>
    <message>
        <source>End week</source>
        <translation>Ende: Woche</translation>
    </message>
    <message>
        <source>End day</source>
        <translation>Ende: Tag</translation>
    </message>
    <message>
        <source>End month</source>
        <translation>Ende: Monat</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>GMT Offset</source>
        <translation>Abstand zu GMT</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>User city </source>
        <translation>Eigene Stadt </translation>
    </message>
    <message>
        <source>Your city has no name.</source>
        <translation>Ihre Stadt hat keinen Namen.</translation>
    </message>
    <message>
        <source>Invalid GMT offset, please use something like -8 or 9.5</source>
        <translation>Ungültiger GMT-Versatz, bitte etwa -8 oder 9,5 angeben</translation>
    </message>
</context>
<context>
    <name>vorda::CityPicker</name>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Add City</source>
        <translation>Stadt &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit City</source>
        <translation>Stadt &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete City</source>
        <translation>&amp;Stadt löschen</translation>
    </message>
    <message>
        <source>Please select a city</source>
        <translation>Bitte wählen Sie eine Stadt</translation>
    </message>
    <message>
        <source>Search for a city or country</source>
        <translation>Nach einer Stadt oder einem Land suchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Städte</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>GMT Offset</source>
        <translation>GMT-Versatz</translation>
    </message>
    <message>
        <source>DST Start</source>
        <translation>Beginn der Sommerzeit</translation>
    </message>
    <message>
        <source>DST End</source>
        <translation>Ende der Sommerzeit</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Select Country and City, then press OK</source>
        <translation>Wählen Sie Land und Stadt und drücken Sie dann OK</translation>
    </message>
    <message>
        <source>Please click on a city to continue.</source>
        <translation>Bitte klicken Sie auf eine Stadt, um fortzufahren.</translation>
    </message>
    <message>
        <source>Please select a city to edit.</source>
        <translation>Bitte wählen Sie die Stadt, die Sie bearbeiten möchten.</translation>
    </message>
    <message>
        <source>Please select a city to delete.</source>
        <translation>Bitte wählen Sie die Stadt, die Sie löschen möchten.</translation>
    </message>
    <message>
        <source>&lt;All Countries&gt;</source>
        <translation>&lt;Alle Länder&gt;</translation>
    </message>
    <message>
        <source>&lt;All Cities&gt;</source>
        <translation>&lt;Alle Städte&gt;</translation>
    </message>
    <message>
        <source>&lt;User Cities&gt;</source>
        <translation>&lt;Eigene Städte&gt;</translation>
    </message>
</context>
<context>
    <name>vorda::CityTexts</name>
    <message>
        <source>1st</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4.</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzter</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>%1 day of %2</source>
        <translation>%1 Tag im %2</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1 %2 im %3</translation>
    </message>
</context>
<context>
    <name>vorda::ClockWindow</name>
    <message>
        <source>DST</source>
        <translation>SZ</translation>
    </message>
</context>
<context>
    <name>vorda::ConnectionDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Internet Connection</source>
        <translation>Internetverbindung</translation>
    </message>
    <message>
        <source>&amp;Auto-detect proxy settings</source>
        <translation>Proxy-&amp;Einstellungen automatisch erkennen</translation>
    </message>
    <message>
        <source>&amp;Direct connection</source>
        <translation>&amp;Direkte Verbindung</translation>
    </message>
    <message>
        <source>&amp;Manual proxy configuration</source>
        <translation>&amp;Proxy von Hand einstellen</translation>
    </message>
    <message>
        <source>HTTP Proxy :</source>
        <translation>HTTP-Proxy :</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Username :</source>
        <translation>Benutzername :</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Passwort :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The proxy port must be a number from 0 to 65535.</source>
        <translation>Der Proxy-Port muss eine Zahl von 0 bis 65535 sein.</translation>
    </message>
</context>
<context>
    <name>vorda::CurrencyPairDialog</name>
    <message>
        <source>Choose currency pair</source>
        <translation>Währungspaar wählen</translation>
    </message>
    <message>
        <source>Base currency :</source>
        <translation>Basiswährung:</translation>
    </message>
    <message>
        <source>Counter currency :</source>
        <translation>Gegenwährung:</translation>
    </message>
    <message>
        <source>Strike price :</source>
        <translation>Basispreis:</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Bitte geben Sie eine gültige Zahl ein</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Fetching currencies, please wait...</source>
        <translation>Währungen werden abgerufen, bitte warten …</translation>
    </message>
</context>
<context>
    <name>vorda::Dates</name>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %3. %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%2. %1</translation>
    </message>
</context>
<context>
    <name>vorda::DaytimeReply</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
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
    <name>vorda::Duration</name>
    <message>
        <source>Finished</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
</context>
<context>
    <name>vorda::ExerciseTimeWindow</name>
    <message>
        <source>Exercise Time</source>
        <translation>Übungszeit</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Hostname or IP Address</source>
        <translation>Hostname oder IP-Adresse</translation>
    </message>
    <message>
        <source>Master Server</source>
        <translation>Master-Server</translation>
    </message>
    <message>
        <source>Exercise Start</source>
        <translation>Übungsbeginn</translation>
    </message>
    <message>
        <source>Synchronizing..</source>
        <translation>Synchronisiere …</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>Synchronisierungsfehler</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Activate &amp;Master</source>
        <translation>&amp;Master aktivieren</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>&amp;Synchronize</source>
        <translation>S&amp;ynchronisieren</translation>
    </message>
    <message>
        <source>Activate Sla&amp;ve</source>
        <translation>Slave &amp;aktivieren</translation>
    </message>
    <message>
        <source>C&amp;reate Vorda</source>
        <translation>&amp;Vorda erstellen</translation>
    </message>
    <message>
        <source>dddd, MMMM d, yyyy</source>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>vorda::FeedSettingsDialog</name>
    <message>
        <source>Feed settings</source>
        <translation>Feed-Einstellungen</translation>
    </message>
    <message>
        <source>Feed Source</source>
        <translation>Feed-Quelle</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&lt;Select a feed&gt;</source>
        <translation>&lt;Feed auswählen&gt;</translation>
    </message>
</context>
<context>
    <name>vorda::FeedWindow</name>
    <message>
        <source>Internet access is switched off</source>
        <translation>Der Internetzugang ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Reading data: %1 bytes</source>
        <translation>Daten werden gelesen: %1 Bytes</translation>
    </message>
    <message>
        <source>Write: %1</source>
        <translation>Schreiben: %1</translation>
    </message>
    <message>
        <source>Read: %1</source>
        <translation>Lesen: %1</translation>
    </message>
    <message>
        <source>Next update: %1</source>
        <translation>Nächste Aktualisierung: %1</translation>
    </message>
    <message>
        <source>%1 — next try in %2</source>
        <translation>%1 — nächster Versuch in %2</translation>
    </message>
    <message>
        <source>Fetching feed...</source>
        <translation>Feed wird abgerufen …</translation>
    </message>
    <message>
        <source>Opening connection...</source>
        <translation>Verbindung wird geöffnet …</translation>
    </message>
    <message>
        <source>Open : %1</source>
        <translation>Öffnen: %1</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde …</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Trenne …</translation>
    </message>
    <message>
        <source>No feed found</source>
        <translation>Kein Feed gefunden</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Feed: %1</source>
        <translation>Feed: %1</translation>
    </message>
</context>
<context>
    <name>vorda::ItemList</name>
    <message>
        <source>Are you sure you want to create %1 Vordas?</source>
        <translation>Möchten Sie wirklich %1 Vordas erstellen?</translation>
    </message>
</context>
<context>
    <name>vorda::ItemWindow</name>
    <message>
        <source>&amp;Off</source>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Niedrig</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;Hoch</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>Attach &amp;note</source>
        <translation>&amp;Notiz anhängen</translation>
    </message>
    <message>
        <source>&amp;When the time is..</source>
        <translation>&amp;Wenn es so spät ist..</translation>
    </message>
    <message>
        <source>Set C&amp;ity</source>
        <translation>&amp;Stadt wählen</translation>
    </message>
    <message>
        <source>Set Co&amp;lor</source>
        <translation>&amp;Farbe wählen</translation>
    </message>
    <message>
        <source>Set Ala&amp;rm</source>
        <translation>&amp;Alarm stellen</translation>
    </message>
    <message>
        <source>Set &amp;Skin</source>
        <translation>&amp;Größe wählen</translation>
    </message>
    <message>
        <source>Set &amp;Format</source>
        <translation>F&amp;ormat wählen</translation>
    </message>
    <message>
        <source>&amp;24 Hour</source>
        <translation>&amp;24 Stunden</translation>
    </message>
    <message>
        <source>24 Hour / &amp;Seconds</source>
        <translation>24 Stunden / &amp;Sekunden</translation>
    </message>
    <message>
        <source>&amp;12 Hour</source>
        <translation>&amp;12 Stunden</translation>
    </message>
    <message>
        <source>Set &amp;Transparency</source>
        <translation>&amp;Transparenz wählen</translation>
    </message>
    <message>
        <source>Set La&amp;bel</source>
        <translation>&amp;Beschriftung wählen</translation>
    </message>
    <message>
        <source>Show Cit&amp;y</source>
        <translation>Stadt &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Co&amp;py Time</source>
        <translation>&amp;Uhrzeit kopieren</translation>
    </message>
    <message>
        <source>Set &amp;Feed</source>
        <translation>Feed &amp;wählen</translation>
    </message>
    <message>
        <source>Set F&amp;ont</source>
        <translation>&amp;Schrift wählen</translation>
    </message>
    <message>
        <source>Show co&amp;ntent</source>
        <translation>Inhalt &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Edit this note</source>
        <translation>Diese Notiz &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete this note</source>
        <translation>&amp;Diese Notiz löschen</translation>
    </message>
    <message>
        <source>Set &amp;Font</source>
        <translation>&amp;Schrift wählen</translation>
    </message>
    <message>
        <source>Delete &amp;all notes</source>
        <translation>&amp;Alle Notizen löschen</translation>
    </message>
    <message>
        <source>Set C&amp;urrencies</source>
        <translation>&amp;Währungen wählen</translation>
    </message>
</context>
<context>
    <name>vorda::LargeClockWindow</name>
    <message>
        <source>DST</source>
        <translation>SZ</translation>
    </message>
</context>
<context>
    <name>vorda::LayoutCounts</name>
    <message>
        <source>%1 clock</source>
        <translation>%1 Uhr</translation>
    </message>
    <message>
        <source>%1 clocks</source>
        <translation>%1 Uhren</translation>
    </message>
    <message>
        <source>%1 feed</source>
        <translation>%1 Feed</translation>
    </message>
    <message>
        <source>%1 feeds</source>
        <translation>%1 Feeds</translation>
    </message>
    <message>
        <source>%1 exchange rate</source>
        <translation>%1 Wechselkurs</translation>
    </message>
    <message>
        <source>%1 exchange rates</source>
        <translation>%1 Wechselkurse</translation>
    </message>
    <message>
        <source>%1 logo</source>
        <translation>%1 Logo</translation>
    </message>
    <message>
        <source>%1 logos</source>
        <translation>%1 Logos</translation>
    </message>
    <message>
        <source>%1 note</source>
        <translation>%1 Notiz</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 Notizen</translation>
    </message>
    <message>
        <source>%1 user city</source>
        <translation>%1 eigene Stadt</translation>
    </message>
    <message>
        <source>%1 user cities</source>
        <translation>%1 eigene Städte</translation>
    </message>
</context>
<context>
    <name>vorda::LogoWindow</name>
    <message>
        <source>Vorda logo</source>
        <translation>Vorda-Logo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Set Co&amp;lor</source>
        <translation>&amp;Farbe wählen</translation>
    </message>
    <message>
        <source>&amp;Black</source>
        <translation>&amp;Schwarz</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Weiß</translation>
    </message>
    <message>
        <source>Set &amp;Skin</source>
        <translation>&amp;Größe wählen</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation>&amp;Groß</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>vorda::MediumClockWindow</name>
    <message>
        <source>DST</source>
        <translation>SZ</translation>
    </message>
</context>
<context>
    <name>vorda::MessageBox</name>
    <message>
        <source>&amp;Do not show again</source>
        <translation>&amp;Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>vorda::NetworkText</name>
    <message>
        <source>Socket is not connected</source>
        <translation>Die Verbindung ist nicht hergestellt</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>No host name</source>
        <translation>Kein Hostname</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>Redirect without a location</source>
        <translation>Weiterleitung ohne Ziel</translation>
    </message>
    <message>
        <source>Redirect refused: control characters in the location</source>
        <translation>Weiterleitung abgelehnt: Steuerzeichen im Ziel</translation>
    </message>
    <message>
        <source>Redirect from https to http refused</source>
        <translation>Weiterleitung von https auf http abgelehnt</translation>
    </message>
    <message>
        <source>Redirect to a local address refused</source>
        <translation>Weiterleitung auf eine lokale Adresse abgelehnt</translation>
    </message>
    <message>
        <source>Redirect to a private address refused</source>
        <translation>Weiterleitung auf eine private Adresse abgelehnt</translation>
    </message>
    <message>
        <source>Empty reply</source>
        <translation>Leere Antwort</translation>
    </message>
    <message>
        <source>Invalid reply</source>
        <translation>Ungültige Antwort</translation>
    </message>
    <message>
        <source>Invalid Content-Length in the reply</source>
        <translation>Ungültige Content-Length in der Antwort</translation>
    </message>
    <message>
        <source>Reply too large</source>
        <translation>Antwort zu groß</translation>
    </message>
    <message>
        <source>Broken chunked reply</source>
        <translation>Fehlerhafte Antwort in Blöcken (chunked)</translation>
    </message>
    <message>
        <source>Invalid proxy reply</source>
        <translation>Ungültige Antwort des Proxys</translation>
    </message>
    <message>
        <source>Proxy closed the connection</source>
        <translation>Der Proxy hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>Proxy closed the connection before the tunnel was open</source>
        <translation>Der Proxy hat die Verbindung geschlossen, bevor der Tunnel offen war</translation>
    </message>
    <message>
        <source>Redirect to another host refused for a request with a body</source>
        <translation>Weiterleitung auf einen anderen Host für eine Anfrage mit Inhalt abgelehnt</translation>
    </message>
    <message>
        <source>The connection helper stopped</source>
        <translation>Der Verbindungshelfer wurde beendet</translation>
    </message>
    <message>
        <source>No feed found</source>
        <translation>Kein Feed gefunden</translation>
    </message>
    <message>
        <source>The certificate is signed with SHA-1, which is too weak</source>
        <translation>Das Zertifikat ist mit SHA-1 signiert, das zu schwach ist</translation>
    </message>
    <message>
        <source>The certificate is signed with MD5, which is too weak</source>
        <translation>Das Zertifikat ist mit MD5 signiert, das zu schwach ist</translation>
    </message>
    <message>
        <source>The certificate breaks the system&apos;s security policy</source>
        <translation>Das Zertifikat verstößt gegen die Sicherheitsrichtlinie des Systems</translation>
    </message>
    <message>
        <source>Certificate error: The certificate names no host (it has no subject alternative names)</source>
        <translation>Zertifikatsfehler: Das Zertifikat nennt keinen Host (es hat keine alternativen Antragstellernamen)</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too weak (%1 bits)</source>
        <translation>Der Schlüssel des Zertifikats ist zu schwach (%1 Bit)</translation>
    </message>
    <message>
        <source>Certificate error: %1</source>
        <translation>Zertifikatsfehler: %1</translation>
    </message>
    <message>
        <source>Secure connection failed: %1</source>
        <translation>Die sichere Verbindung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Timed out: no complete reply after %1 seconds</source>
        <translation>Zeitüberschreitung: keine vollständige Antwort nach %1 Sekunden</translation>
    </message>
    <message>
        <source>Timed out: nothing received for %1 seconds</source>
        <translation>Zeitüberschreitung: %1 Sekunden lang nichts empfangen</translation>
    </message>
    <message>
        <source>The reply ended after %1 of %2 bytes</source>
        <translation>Die Antwort endete nach %1 von %2 Bytes</translation>
    </message>
    <message>
        <source>The reply ended after %1 bytes without the secure connection&apos;s close notice</source>
        <translation>Die Antwort endete nach %1 Bytes ohne die Schlussmeldung der sicheren Verbindung</translation>
    </message>
    <message>
        <source>The reply is compressed with %1, which is not supported</source>
        <translation>Die Antwort ist mit %1 komprimiert, das nicht unterstützt wird</translation>
    </message>
    <message>
        <source>Broken compressed reply (%1)</source>
        <translation>Fehlerhafte komprimierte Antwort (%1)</translation>
    </message>
    <message>
        <source>Redirect refused: %1</source>
        <translation>Weiterleitung abgelehnt: %1</translation>
    </message>
    <message>
        <source>Unsupported address: %1</source>
        <translation>Nicht unterstützte Adresse: %1</translation>
    </message>
    <message>
        <source>Bad XML: %1</source>
        <translation>Fehlerhaftes XML: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Content too big</source>
        <translation>Inhalt zu groß</translation>
    </message>
    <message>
        <source>Too many attributes</source>
        <translation>Zu viele Attribute</translation>
    </message>
    <message>
        <source>Bad tag value</source>
        <translation>Ungültiger Tag-Wert</translation>
    </message>
    <message>
        <source>Tag too long</source>
        <translation>Tag zu lang</translation>
    </message>
    <message>
        <source>Not XML document</source>
        <translation>Kein XML-Dokument</translation>
    </message>
    <message>
        <source>Unexpected end tag</source>
        <translation>Unerwartetes End-Tag</translation>
    </message>
</context>
<context>
    <name>vorda::NoteDialog</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schrift</translation>
    </message>
    <message>
        <source>Colo&amp;r</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Delete note</source>
        <translation>&amp;Notiz löschen</translation>
    </message>
    <message>
        <source>Note attachment</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>vorda::Notes</name>
    <message>
        <source>Too many notes</source>
        <translation>Zu viele Notizen</translation>
    </message>
</context>
<context>
    <name>vorda::PlannerPanel</name>
    <message>
        <source>working hours</source>
        <translation>Arbeitszeit</translation>
    </message>
    <message>
        <source>between</source>
        <translation>dazwischen</translation>
    </message>
    <message>
        <source>night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source> (+1 day)</source>
        <translation> (+1 Tag)</translation>
    </message>
    <message>
        <source> (+%1 days)</source>
        <translation> (+%1 Tage)</translation>
    </message>
    <message>
        <source> (-1 day)</source>
        <translation> (-1 Tag)</translation>
    </message>
    <message>
        <source> (-%1 days)</source>
        <translation> (-%1 Tage)</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>&amp;Hours:</source>
        <translation>&amp;Stunden:</translation>
    </message>
    <message>
        <source>★ best hours: most places in working hours</source>
        <translation>★ beste Stunden: die meisten Orte in der Arbeitszeit</translation>
    </message>
    <message>
        <source>Night, between and working hours; a star marks the best hours</source>
        <translation>Nacht, dazwischen und Arbeitszeit; ein Stern markiert die besten Stunden</translation>
    </message>
    <message>
        <source>Chosen hour</source>
        <translation>Gewählte Stunde</translation>
    </message>
    <message>
        <source>Chosen hour at each place:</source>
        <translation>Gewählte Stunde an jedem Ort:</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>K&amp;opieren</translation>
    </message>
    <message>
        <source>Save as &amp;event...</source>
        <translation>Als T&amp;ermin speichern...</translation>
    </message>
    <message>
        <source>Set &amp;alarm</source>
        <translation>&amp;Alarm stellen</translation>
    </message>
    <message>
        <source>An alarm at the chosen hour on the clock of the chosen row</source>
        <translation>Ein Alarm zur gewählten Stunde an der Uhr der gewählten Zeile</translation>
    </message>
    <message>
        <source>Day at %1: %2</source>
        <translation>Tag in %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Best hour: %n place(s) in working hours</source>
        <translation>
            <numerusform>Beste Stunde: %n Ort in der Arbeitszeit</numerusform>
            <numerusform>Beste Stunde: %n Orte in der Arbeitszeit</numerusform>
        </translation>
    </message>
    <message>
        <source>, best hour</source>
        <translation>, beste Stunde</translation>
    </message>
    <message>
        <source>Planner status</source>
        <translation>Planer-Status</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Meeting: %1</source>
        <translation>Besprechung: %1</translation>
    </message>
    <message>
        <source>Save as event</source>
        <translation>Als Termin speichern</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Choose the row of a clock for the alarm</source>
        <translation>Wählen Sie die Zeile einer Uhr für den Alarm</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Besprechung</translation>
    </message>
    <message>
        <source>Alarm %1 of %2 set for %3</source>
        <translation>Alarm %1 von %2 gestellt auf %3</translation>
    </message>
    <message>
        <source>This hour has passed: no alarm was set</source>
        <translation>Diese Stunde ist vorbei: kein Alarm gestellt</translation>
    </message>
    <message>
        <source>All five alarms of %1 are on: no alarm was set</source>
        <translation>Alle fünf Alarme von %1 sind an: kein Alarm gestellt</translation>
    </message>
    <message>
        <source>This clock takes no alarm</source>
        <translation>Diese Uhr nimmt keinen Alarm an</translation>
    </message>
</context>
<context>
    <name>vorda::ProfileNameForm</name>
    <message>
        <source>Add Profile</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message>
        <source>Profile Name :</source>
        <translation>Profilname:</translation>
    </message>
    <message>
        <source>&amp;Copy current profile</source>
        <translation>Aktuelles &amp;Profil kopieren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>vorda::Profiles</name>
    <message>
        <source>You are now using profile &apos;%1&apos;</source>
        <translation>Sie verwenden jetzt das Profil „%1“</translation>
    </message>
    <message>
        <source>Delete the current profile? (%1)</source>
        <translation>Das aktuelle Profil löschen? (%1)</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; was not loaded: %2</source>
        <translation>Das Profil „%1“ wurde nicht geladen: %2</translation>
    </message>
    <message>
        <source>Invalid profile name.</source>
        <translation>Ungültiger Profilname.</translation>
    </message>
    <message>
        <source>A profile with that name already exists, please use a different name.</source>
        <translation>Ein Profil mit diesem Namen gibt es schon, bitte wählen Sie einen anderen Namen.</translation>
    </message>
</context>
<context>
    <name>vorda::Program</name>
    <message>
        <source>This desktop places every window itself and does not let Vorda put its clocks where they were saved, so they may appear stacked or in other places.

Vorda keeps the saved places and uses them again on a desktop that lets it place windows.</source>
        <translation>Dieser Desktop platziert jedes Fenster selbst und lässt Vorda die Uhren nicht an ihre gespeicherten Plätze stellen; sie können deshalb gestapelt oder an anderen Stellen erscheinen.

Vorda behält die gespeicherten Plätze und verwendet sie wieder auf einem Desktop, der ihm das Platzieren von Fenstern erlaubt.</translation>
    </message>
</context>
<context>
    <name>vorda::ProgramSettingsDesktop</name>
    <message>
        <source>No keyring is available: the proxy password is kept only until Vorda ends.</source>
        <translation>Kein Schlüsselbund verfügbar: Das Proxy-Passwort wird nur aufbewahrt, bis Vorda endet.</translation>
    </message>
</context>
<context>
    <name>vorda::RateDisplay</name>
    <message>
        <source>Jan</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez.</translation>
    </message>
</context>
<context>
    <name>vorda::RateWindow</name>
    <message>
        <source>Exchange rate %1</source>
        <translation>Wechselkurs %1</translation>
    </message>
</context>
<context>
    <name>vorda::SettingsProblems</name>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Ungültige Uhrzeit</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>item %1 ends before its &quot;End&quot;</source>
        <translation>Element %1 endet vor seinem „End“</translation>
    </message>
    <message>
        <source>%1, Alarm %2: %3 is out of range</source>
        <translation>%1, Alarm %2: %3 liegt außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Settings: %1 is out of range; it is not used</source>
        <translation>Einstellungen: %1 liegt außerhalb des gültigen Bereichs und wird nicht verwendet</translation>
    </message>
    <message>
        <source>the last line is cut off</source>
        <translation>die letzte Zeile ist abgeschnitten</translation>
    </message>
</context>
<context>
    <name>vorda::SlaveLink</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Connecting..</source>
        <translation>Verbinde …</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Reconnecting..</source>
        <translation>Verbinde erneut …</translation>
    </message>
    <message>
        <source>Disconnecting..</source>
        <translation>Trenne …</translation>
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
    <name>vorda::SyncCopy</name>
    <message>
        <source>%1

This computer: %2
Settings service: %3</source>
        <translation>%1

Dieser Computer: %2
Einstellungsdienst: %3</translation>
    </message>
    <message>
        <source>%1

This computer: %2
Settings service: %3 (it does not read cleanly: %4)</source>
        <translation>%1

Dieser Computer: %2
Einstellungsdienst: %3 (nicht fehlerfrei lesbar: %4)</translation>
    </message>
    <message>
        <source>Download not applied: %1</source>
        <translation>Download nicht übernommen: %1</translation>
    </message>
</context>
<context>
    <name>vorda::SyncDialog</name>
    <message>
        <source>Uploading..</source>
        <translation>Hochladen …</translation>
    </message>
    <message>
        <source>Downloading..</source>
        <translation>Herunterladen …</translation>
    </message>
    <message>
        <source>Checking..</source>
        <translation>Prüfe …</translation>
    </message>
    <message>
        <source>Vorda Sync</source>
        <translation>Vorda Sync</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Get or Put newer settings</source>
        <translation>Neuere Einstellungen holen oder senden</translation>
    </message>
    <message>
        <source>Put local settings</source>
        <translation>Lokale Einstellungen senden</translation>
    </message>
    <message>
        <source>Get remote settings </source>
        <translation>Entfernte Einstellungen holen </translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Last Update</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten …</translation>
    </message>
    <message>
        <source>Please enter a valid ID</source>
        <translation>Bitte geben Sie eine gültige ID ein</translation>
    </message>
    <message>
        <source>Connecting..</source>
        <translation>Verbinde …</translation>
    </message>
    <message>
        <source>Error connecting</source>
        <translation>Fehler beim Verbinden</translation>
    </message>
    <message>
        <source>Error sending data</source>
        <translation>Fehler beim Senden der Daten</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>&amp;Synchronize Now</source>
        <translation>&amp;Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>vorda::SyncReply</name>
    <message>
        <source>Updated local settings</source>
        <translation>Lokale Einstellungen aktualisiert</translation>
    </message>
    <message>
        <source>Updated remote settings</source>
        <translation>Entfernte Einstellungen aktualisiert</translation>
    </message>
    <message>
        <source>Local settings out of date</source>
        <translation>Lokale Einstellungen veraltet</translation>
    </message>
    <message>
        <source>Local settings are out of date. Are you sure you want to replace them?</source>
        <translation>Die lokalen Einstellungen sind veraltet. Möchten Sie sie wirklich ersetzen?</translation>
    </message>
    <message>
        <source>Remote settings are out of date. Are you sure you want to replace them?</source>
        <translation>Die entfernten Einstellungen sind veraltet. Möchten Sie sie wirklich ersetzen?</translation>
    </message>
    <message>
        <source>Already synchronized</source>
        <translation>Bereits abgeglichen</translation>
    </message>
    <message>
        <source>Local and remote settings are already up to date.</source>
        <translation>Lokale und entfernte Einstellungen sind bereits auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Error : %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vorda::SyncSchedule</name>
    <message>
        <source>Manually</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Hourly</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
</context>
<context>
    <name>vorda::TimeConverter</name>
    <message>
        <source>&amp;Plan</source>
        <translation>&amp;Planen</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Jetzt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>When the time is..</source>
        <translation>Wenn es so spät ist …</translation>
    </message>
    <message>
        <source>At this location..</source>
        <translation>An diesem Ort …</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>vorda::TimeSyncDialog</name>
    <message>
        <source>Next sync</source>
        <translation>Nächster Abgleich</translation>
    </message>
    <message>
        <source>Time Sync</source>
        <translation>Zeitabgleich</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Last Update</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Time Server</source>
        <translation>Zeitserver</translation>
    </message>
    <message>
        <source>Select a server from the list or type in the name of a valid NISTaddress.</source>
        <translation>Wählen Sie einen Server aus der Liste oder geben Sie den Namen einer gültigen NIST-Adresse ein.</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Gleiche ab …</translation>
    </message>
    <message>
        <source>Error code %1</source>
        <translation>Fehlercode %1</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>&amp;Jetzt abgleichen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>vorda::TrayApplication</name>
    <message>
        <source>Stop&amp;watch</source>
        <translation>&amp;Stoppuhr</translation>
    </message>
    <message>
        <source>Stopwatch %1</source>
        <translation>Stoppuhr %1</translation>
    </message>
    <message>
        <source>Error reading GMT offset: %1</source>
        <translation>Fehler beim Lesen des GMT-Versatzes: %1</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so Vorda shows no icon there. To open Vorda&apos;s menu, start Vorda again.</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich, Vorda zeigt dort also kein Symbol. Um das Menü von Vorda zu öffnen, starten Sie Vorda erneut.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Always on &amp;top</source>
        <translation>I&amp;mmer im Vordergrund</translation>
    </message>
    <message>
        <source>World &amp;Map</source>
        <translation>&amp;Weltkarte</translation>
    </message>
    <message>
        <source>&amp;Exercise Time</source>
        <translation>Üb&amp;ungszeit</translation>
    </message>
    <message>
        <source>Time &amp;Sync</source>
        <translation>&amp;Zeitabgleich</translation>
    </message>
    <message>
        <source>Vorda S&amp;ync</source>
        <translation>&amp;Vorda Sync</translation>
    </message>
    <message>
        <source>Automatic &amp;Update</source>
        <translation>Au&amp;tomatische Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;Connection Settings</source>
        <translation>Ve&amp;rbindungseinstellungen</translation>
    </message>
    <message>
        <source>Create &amp;Vorda</source>
        <translation>Vorda &amp;erstellen</translation>
    </message>
    <message>
        <source>Create &amp;Feed</source>
        <translation>&amp;Feed erstellen</translation>
    </message>
    <message>
        <source>Create FX &amp;Rate</source>
        <translation>We&amp;chselkurs erstellen</translation>
    </message>
    <message>
        <source>&amp;Profile</source>
        <translation>&amp;Profil</translation>
    </message>
    <message>
        <source>&amp;Add Profile</source>
        <translation>Profil &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Profile</source>
        <translation>&amp;Profil löschen</translation>
    </message>
    <message>
        <source>Hide A&amp;ll</source>
        <translation>&amp;Alle ausblenden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>vorda::UpdateCheck</name>
    <message>
        <source>Requesting data...</source>
        <translation>Daten werden angefordert …</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Nächste Prüfung: %1</translation>
    </message>
    <message>
        <source>Opening connection...</source>
        <translation>Verbindung wird geöffnet …</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Vorda %1 is available: it comes with your distribution&apos;s updates</source>
        <translation>Vorda %1 ist erschienen: Es kommt mit den Aktualisierungen Ihrer Distribution</translation>
    </message>
</context>
<context>
    <name>vorda::UpdateDialog</name>
    <message>
        <source>Automatic Update</source>
        <translation>Automatische Aktualisierung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Choose how to check for updates</source>
        <translation>Wählen Sie, wie nach Aktualisierungen gesucht wird</translation>
    </message>
    <message>
        <source>Automatically</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Manually</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Update status</source>
        <translation>Aktualisierungsstatus</translation>
    </message>
    <message>
        <source>C&amp;heck Now</source>
        <translation>&amp;Jetzt prüfen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>vorda::UpdateInstall</name>
    <message>
        <source>Unable to write file</source>
        <translation>Die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>New Cities Data</source>
        <translation>Neue Städtedaten</translation>
    </message>
    <message>
        <source>Error: The new city database is incomplete</source>
        <translation>Fehler: Die neue Städtedatenbank ist unvollständig</translation>
    </message>
    <message>
        <source>New Executable</source>
        <translation>Neues Programm</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Keine Aktualisierungen verfügbar</translation>
    </message>
    <message>
        <source>The update is not signed by Vorda</source>
        <translation>Die Aktualisierung ist nicht von Vorda signiert</translation>
    </message>
    <message>
        <source>The update is not newer than the installed one</source>
        <translation>Die Aktualisierung ist nicht neuer als die installierte Version</translation>
    </message>
    <message>
        <source>New Cities Data. Clocks that kept an old city: %1</source>
        <translation>Neue Städtedaten. Uhren, die eine alte Stadt behalten haben: %1</translation>
    </message>
</context>
<context>
    <name>vorda::WindowLabelDialog</name>
    <message>
        <source>Set Window Label</source>
        <translation>Fensterbeschriftung festlegen</translation>
    </message>
    <message>
        <source>Window Label</source>
        <translation>Fensterbeschriftung</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>vorda::WorldMapWindow</name>
    <message>
        <source>Vorda World Time</source>
        <translation>Vorda-Weltzeit</translation>
    </message>
</context>
</TS>
