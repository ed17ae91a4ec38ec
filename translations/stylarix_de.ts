<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CurveRule</name>
    <message>
        <source>%1: %2 is outside this pen&apos;s range 0 to %3</source>
        <translation>%1: %2 liegt außerhalb des Bereichs dieses Stifts (0 bis %3)</translation>
    </message>
    <message>
        <source>%1: %2 is above %3 (%4)</source>
        <translation>%1: %2 liegt über dem Wert „%3“ (%4)</translation>
    </message>
</context>
<context>
    <name>CurveSet</name>
    <message>
        <source>not in the file</source>
        <translation>nicht in der Datei</translation>
    </message>
    <message>
        <source>not in the set</source>
        <translation>nicht im Satz</translation>
    </message>
    <message>
        <source>only tip curves are imported</source>
        <translation>nur Kurven der Spitze werden importiert</translation>
    </message>
    <message>
        <source>only eraser curves are imported</source>
        <translation>nur Kurven des Radierers werden importiert</translation>
    </message>
    <message>
        <source>tablet &quot;%1&quot; takes the curves of another tablet</source>
        <translation>Tablett „%1“ erhält die Kurven eines anderen Tabletts</translation>
    </message>
    <message>
        <source>not in the file&apos;s tablet &quot;%1&quot;</source>
        <translation>nicht im Tablett „%1“ der Datei</translation>
    </message>
    <message>
        <source>the set&apos;s curves of this tablet go to &quot;%1&quot;</source>
        <translation>die Kurven dieses Tabletts im Satz gehen an „%1“</translation>
    </message>
    <message>
        <source>its pressure resolution is %1</source>
        <translation>seine Druckauflösung ist %1</translation>
    </message>
</context>
<context>
    <name>CurveShapes</name>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Softer</source>
        <translation>Weicher</translation>
    </message>
    <message>
        <source>Firm</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Firmer</source>
        <translation>Fester</translation>
    </message>
</context>
<context>
    <name>CurveValues</name>
    <message>
        <source>Lower Point</source>
        <translation>Unterer Punkt</translation>
    </message>
    <message>
        <source>Middle Point</source>
        <translation>Mittlerer Punkt</translation>
    </message>
    <message>
        <source>Upper Point</source>
        <translation>Oberer Punkt</translation>
    </message>
    <message>
        <source>Lower Point opacity</source>
        <translation>Unterer Punkt, Deckkraft</translation>
    </message>
    <message>
        <source>Lower Point force</source>
        <translation>Unterer Punkt, Druck</translation>
    </message>
    <message>
        <source>Middle Point opacity</source>
        <translation>Mittlerer Punkt, Deckkraft</translation>
    </message>
    <message>
        <source>Middle Point force</source>
        <translation>Mittlerer Punkt, Druck</translation>
    </message>
    <message>
        <source>Upper Point opacity</source>
        <translation>Oberer Punkt, Deckkraft</translation>
    </message>
    <message>
        <source>Upper Point force</source>
        <translation>Oberer Punkt, Druck</translation>
    </message>
    <message>
        <source>Upper Threshold</source>
        <translation>Obere Schwelle</translation>
    </message>
    <message>
        <source>Lower Threshold</source>
        <translation>Untere Schwelle</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Druck</translation>
    </message>
</context>
<context>
    <name>DesktopHandler</name>
    <message>
        <source>The desktop keeps settings for no stylus.</source>
        <translation>Der Desktop hat für keinen Stift Einstellungen.</translation>
    </message>
    <message>
        <source>The styluses are not the ones read from the desktop.</source>
        <translation>Die Stifte sind nicht die vom Desktop gelesenen.</translation>
    </message>
    <message>
        <source>Another program changed %1 on the desktop since it was read; nothing was written.</source>
        <translation>Ein anderes Programm hat %1 auf dem Desktop geändert, seit es gelesen wurde; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The desktop&apos;s tablet settings are not a file.</source>
        <translation>Die Tablett-Einstellungen des Desktops sind keine Datei.</translation>
    </message>
</context>
<context>
    <name>DesktopTablets</name>
    <message>
        <source>This desktop&apos;s tablets</source>
        <translation>Die Tabletts dieses Desktops</translation>
    </message>
    <message>
        <source>Apply new settings to this desktop&apos;s tablets?</source>
        <translation>Neue Einstellungen auf die Tabletts dieses Desktops anwenden?</translation>
    </message>
    <message>
        <source>GNOME keeps no pressure thresholds: they stay at their ends.</source>
        <translation>GNOME speichert keine Druckschwellen: Sie bleiben an ihren Enden.</translation>
    </message>
    <message>
        <source>All applications</source>
        <translation>Alle Anwendungen</translation>
    </message>
    <message>
        <source>This desktop&apos;s tablets are not loaded.</source>
        <translation>Die Tabletts dieses Desktops sind nicht geladen.</translation>
    </message>
    <message>
        <source>%1 keep fewer numbers than Stylarix: the curves they keep come as near the ones shown here as they can. The largest difference, in percent of the full pressure:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Apply them all the same?</source>
        <translation>%1 speichern weniger Zahlen als Stylarix: Die Kurven, die sie speichern, kommen den hier gezeigten so nahe wie möglich. Die größte Abweichung, in Prozent des vollen Drucks:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Trotzdem anwenden?</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Largest difference</source>
        <translation>Größte Abweichung</translation>
    </message>
</context>
<context>
    <name>DocumentWrites</name>
    <message>
        <source>Unable to write the curves into %1...</source>
        <translation>Die Kurven konnten nicht in %1 geschrieben werden...</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>All Fles (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Home page</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>No web browser opened the home page. Its address, to copy into one:

%1</source>
        <translation>Kein Webbrowser hat die Homepage geöffnet. Ihre Adresse, um sie in einen zu kopieren:

%1</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
</context>
<context>
    <name>Stylarix</name>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über Stylarix</translation>
    </message>
    <message>
        <source>color: rgb(0, 0, 255);</source>
        <translation>color: rgb(0, 0, 255);</translation>
    </message>
    <message>
        <source>This software is distributed &quot;as it is&quot; without any warranty.</source>
        <translation>Diese Software wird „wie besehen“ und ohne jede Gewährleistung weitergegeben.</translation>
    </message>
    <message>
        <source>color: rgb(128, 0, 0);</source>
        <translation>color: rgb(128, 0, 0);</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Homepage: </source>
        <translation>Homepage: </translation>
    </message>
    <message>
        <source>Stylarix version: 2.5 - x64</source>
        <translation>Stylarix-Version: 2.5 - x64</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Stylarix authors</source>
        <translation>Copyright © 2026 die Autoren von Stylarix</translation>
    </message>
</context>
<context>
    <name>TBackupHistoryWindow</name>
    <message>
        <source>unknown time</source>
        <translation>Zeit unbekannt</translation>
    </message>
    <message>
        <source>Backup history</source>
        <translation>Sicherungsverlauf</translation>
    </message>
    <message>
        <source>name not understood</source>
        <translation>Name nicht erkannt</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>&amp;Restore this backup</source>
        <translation>Diese Sicherung &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No preference file is loaded.</source>
        <translation>Es ist keine Einstellungsdatei geladen.</translation>
    </message>
    <message>
        <source>Backups of %1, newest first:</source>
        <translation>Sicherungen von %1, die neueste zuerst:</translation>
    </message>
    <message>
        <source>Choose a backup to see its curve beside the current one.</source>
        <translation>Wählen Sie eine Sicherung, um ihre Kurve neben der aktuellen zu sehen.</translation>
    </message>
    <message>
        <source>No row is shown in the main window.</source>
        <translation>Im Hauptfenster ist keine Zeile gewählt.</translation>
    </message>
    <message>
        <source>The backup of %1 has no %2.</source>
        <translation>Die Sicherung vom %1 enthält kein „%2“.</translation>
    </message>
    <message>
        <source>%1 cannot be read as a preference file.</source>
        <translation>%1 kann nicht als Einstellungsdatei gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the backup of %2 in purple beside the current curve.</source>
        <translation>%1: die Sicherung vom %2 in Lila neben der aktuellen Kurve.</translation>
    </message>
    <message>
        <source>%1 cannot be read as a desktop backup.</source>
        <translation>%1 kann nicht als Desktop-Sicherung gelesen werden.</translation>
    </message>
</context>
<context>
    <name>TBackupListModel</name>
    <message>
        <source>name not understood</source>
        <translation>Name nicht erkannt</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>TCurveSetPreview</name>
    <message>
        <source>Import curves</source>
        <translation>Kurven importieren</translation>
    </message>
    <message>
        <source>Nothing is written until Apply or Save.</source>
        <translation>Geschrieben wird erst mit Übernehmen oder Speichern.</translation>
    </message>
    <message>
        <source>Curves of the set&apos;s tablet</source>
        <translation>Kurven des Tabletts im Satz</translation>
    </message>
    <message>
        <source>go onto this file&apos;s tablet</source>
        <translation>gehen auf dieses Tablett der Datei</translation>
    </message>
    <message>
        <source>Tip and eraser</source>
        <translation>Spitze und Radierer</translation>
    </message>
    <message>
        <source>Tip only</source>
        <translation>Nur Spitze</translation>
    </message>
    <message>
        <source>Eraser only</source>
        <translation>Nur Radierer</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>With these options nothing can be imported: %1.</source>
        <translation>Mit diesen Optionen lässt sich nichts importieren: %1.</translation>
    </message>
    <message>
        <source>%1 changed, %2 unchanged, %3 skipped (in the set, not in the file), %4 kept (in the file, not taken from the set).</source>
        <translation>%1 geändert, %2 unverändert, %3 übersprungen (im Satz, nicht in der Datei), %4 belassen (in der Datei, nicht aus dem Satz übernommen).</translation>
    </message>
    <message>
        <source>The file already holds these curves.</source>
        <translation>Die Datei enthält diese Kurven bereits.</translation>
    </message>
    <message>
        <source>(the file&apos;s tablet of this name)</source>
        <translation>(das gleichnamige Tablett der Datei)</translation>
    </message>
    <message>
        <source>The eight numbers of &quot;Now&quot; and &quot;After the import&quot;, in order: %1.</source>
        <translation>Die acht Zahlen von „Jetzt“ und „Nach dem Import“, der Reihe nach: %1.</translation>
    </message>
</context>
<context>
    <name>TDrawClass</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
</context>
<context>
    <name>TFileHandler</name>
    <message>
        <source>Unable to create backup: </source>
        <translation>Die Sicherung kann nicht angelegt werden: </translation>
    </message>
</context>
<context>
    <name>TFormChoose</name>
    <message>
        <source>Choose Default Config - (multiple files present)</source>
        <translation>Standardkonfiguration wählen – (mehrere Dateien vorhanden)</translation>
    </message>
    <message>
        <source>Intuos or Cintiq</source>
        <translation>Intuos oder Cintiq</translation>
    </message>
    <message>
        <source>Bamboo</source>
        <translation>Bamboo</translation>
    </message>
    <message>
        <source>Tablet Pc</source>
        <translation>Tablet-PC</translation>
    </message>
    <message>
        <source>This desktop&apos;s tablets</source>
        <translation>Die Tabletts dieses Desktops</translation>
    </message>
</context>
<context>
    <name>TFormEdit</name>
    <message>
        <source>Advanced curve editor</source>
        <translation>Erweiterter Kurveneditor</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Pressure threshold</source>
        <translation>Druckschwelle</translation>
    </message>
    <message>
        <source>Lower:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Center:</source>
        <translation>Mitte:</translation>
    </message>
    <message>
        <source>Upper:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Incorrect input data...</source>
        <translation>Ungültige Eingabe...</translation>
    </message>
    <message>
        <source>%1 takes a whole number from 0 to %2 (&quot;%3&quot; is not one).</source>
        <translation>%1 braucht eine ganze Zahl von 0 bis %2 („%3“ ist keine).</translation>
    </message>
    <message>
        <source>%1: %2 became %3</source>
        <translation>%1: aus %2 wurde %3</translation>
    </message>
    <message>
        <source>Values outside this pen&apos;s pressure range 0 to %1 were clamped to it:<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Werte außerhalb des Druckbereichs dieses Stifts (0 bis %1) wurden auf ihn begrenzt:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Already in the file: </source>
        <translation>Bereits in der Datei: </translation>
    </message>
</context>
<context>
    <name>TGraphView</name>
    <message>
        <source>drag</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>key move</source>
        <translation>Verschieben mit Pfeiltasten</translation>
    </message>
</context>
<context>
    <name>TImportRowModel</name>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>belassen</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Tablet / Application (Tool end)</source>
        <translation>Tablett / Anwendung (Stiftende)</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>After the import</source>
        <translation>Nach dem Import</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>TPenDocument</name>
    <message>
        <source>%1 would give %2 values that a pen cannot hold:<byte value="xd"/>
<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Nothing was changed.</source>
        <translation>%1 würde %2 Werte geben, die ein Stift nicht aufnehmen kann:<byte value="xd"/>
<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>this pen</source>
        <translation>diesem Stift</translation>
    </message>
    <message>
        <source>the pens</source>
        <translation>den Stiften</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste curve</source>
        <translation>Kurve einfügen</translation>
    </message>
    <message>
        <source>copy to all applications</source>
        <translation>In alle Anwendungen kopieren</translation>
    </message>
    <message>
        <source>Copy curve to all applications</source>
        <translation>Kurve in alle Anwendungen kopieren</translation>
    </message>
    <message>
        <source>curve shape %1</source>
        <translation>Kurvenform %1</translation>
    </message>
    <message>
        <source>Curve shape %1</source>
        <translation>Kurvenform %1</translation>
    </message>
</context>
<context>
    <name>TPrefFileLock</name>
    <message>
        <source>another program</source>
        <translation>einem anderen Programm</translation>
    </message>
    <message>
        <source>%1 cannot be locked for writing: the folder is not writable (%2).</source>
        <translation>%1 kann nicht zum Schreiben gesperrt werden: In den Ordner kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked for writing (%2).</source>
        <translation>%1 kann nicht zum Schreiben gesperrt werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked for writing: its lock file %2 is not a regular file; remove it and try again.</source>
        <translation>%1 kann nicht zum Schreiben gesperrt werden: Die Sperrdatei %2 ist keine normale Datei; entfernen Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 is being changed by %2 (process %3 on %4, lock file %5); try again when it has finished.</source>
        <translation>%1 wird gerade von %2 geändert (Prozess %3 auf %4, Sperrdatei %5); versuchen Sie es erneut, wenn das beendet ist.</translation>
    </message>
    <message>
        <source>%1 is being changed by another program (lock file %2); try again when it has finished.</source>
        <translation>%1 wird gerade von einem anderen Programm geändert (Sperrdatei %2); versuchen Sie es erneut, wenn das beendet ist.</translation>
    </message>
</context>
<context>
    <name>TPressureTester</name>
    <message>
        <source>Tip</source>
        <translation>Spitze</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>Mouse (full pressure)</source>
        <translation>Maus (voller Druck)</translation>
    </message>
    <message>
        <source>Test pressure</source>
        <translation>Druck testen</translation>
    </message>
    <message>
        <source>Tool end:</source>
        <translation>Stiftende:</translation>
    </message>
    <message>
        <source>Pressure:</source>
        <translation>Druck:</translation>
    </message>
    <message>
        <source>Peak:</source>
        <translation>Höchstwert:</translation>
    </message>
    <message>
        <source>&amp;Follow the pen: show the row of the tool end in use</source>
        <translation>Dem Stift &amp;folgen: die Zeile des benutzten Stiftendes zeigen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>No pen is shown.</source>
        <translation>Es wird kein Stift gezeigt.</translation>
    </message>
    <message>
        <source>Shown: %1</source>
        <translation>Gezeigt: %1</translation>
    </message>
    <message>
        <source>0 (lifted)</source>
        <translation>0 (abgehoben)</translation>
    </message>
    <message>
        <source>%1 % (no pen shown)</source>
        <translation>%1 % (kein Stift gezeigt)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>The pad receives the pressure that the driver delivers: the pen&apos;s force after the curve that was last applied. A curve changed here reaches the driver only after Apply; &quot;As edited&quot; shows every pressure as the curve shown would deliver it. The marker on the graph shows where the pressure lies on the curve shown.</source>
        <translation>Das Feld empfängt den Druck, den der Treiber liefert: den Druck des Stifts nach der zuletzt übernommenen Kurve. Eine hier geänderte Kurve erreicht den Treiber erst nach „Übernehmen“; „Wie bearbeitet“ zeigt jeden Druck so, wie ihn die angezeigte Kurve liefern würde. Die Markierung im Diagramm zeigt, wo der Druck auf der angezeigten Kurve liegt.</translation>
    </message>
    <message>
        <source>As &amp;applied</source>
        <translation>Wie &amp;übernommen</translation>
    </message>
    <message>
        <source>As &amp;edited</source>
        <translation>Wie &amp;bearbeitet</translation>
    </message>
    <message>
        <source>A curve fitted to your strokes</source>
        <translation>Eine Kurve nach Ihren Strichen</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>Auf&amp;nehmen</translation>
    </message>
    <message>
        <source>&amp;Save recording...</source>
        <translation>Aufnahme &amp;speichern...</translation>
    </message>
    <message>
        <source>use fitted curve</source>
        <translation>angepasste Kurve verwenden</translation>
    </message>
    <message>
        <source>Stop &amp;recording</source>
        <translation>Aufnahme b&amp;eenden</translation>
    </message>
    <message>
        <source>Draw a few ordinary strokes.</source>
        <translation>Zeichnen Sie ein paar gewöhnliche Striche.</translation>
    </message>
    <message>
        <source>Strokes recorded: %1</source>
        <translation>Aufgenommene Striche: %1</translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation>Aufnahme speichern</translation>
    </message>
    <message>
        <source>Stylarix recordings (*%1)</source>
        <translation>Stylarix-Aufnahmen (*%1)</translation>
    </message>
    <message>
        <source>The recording was not saved to %1: %2.</source>
        <translation>Die Aufnahme wurde nicht unter %1 gespeichert: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>
<byte value="xd"/>
Replace it with this recording?</source>
        <translation>%1 existiert bereits.<byte value="xd"/>
<byte value="xd"/>
Durch diese Aufnahme ersetzen?</translation>
    </message>
    <message>
        <source>Unable to save the recording to %1:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Aufnahme konnte nicht unter %1 gespeichert werden:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Strokes recorded: %1, saved to %2</source>
        <translation>Aufgenommene Striche: %1, gespeichert unter %2</translation>
    </message>
    <message>
        <source>Recording: %1 strokes</source>
        <translation>Aufnahme: %1 Striche</translation>
    </message>
    <message>
        <source>Pressure shown:</source>
        <translation>Gezeigter Druck:</translation>
    </message>
    <message>
        <source>strokes</source>
        <translation>Striche</translation>
    </message>
    <message>
        <source>&amp;Open recording...</source>
        <translation>Aufnahme &amp;öffnen...</translation>
    </message>
    <message>
        <source>Strokes drawn with a mouse have no pressure; draw with the pen</source>
        <translation>Mit der Maus gezeichnete Striche haben keinen Druck; zeichnen Sie mit dem Stift</translation>
    </message>
    <message>
        <source>Open recording</source>
        <translation>Aufnahme öffnen</translation>
    </message>
    <message>
        <source>Unable to open the recording %1:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Aufnahme %1 konnte nicht geöffnet werden:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Strokes read from %1: %2</source>
        <translation>Aus %1 gelesene Striche: %2</translation>
    </message>
</context>
<context>
    <name>TProposalPanel</name>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Proposed</source>
        <translation>Vorschlag</translation>
    </message>
    <message>
        <source>&amp;Use this curve</source>
        <translation>Diese Kurve &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;Lighter</source>
        <translation>&amp;Leichter</translation>
    </message>
    <message>
        <source>F&amp;irmer</source>
        <translation>Fes&amp;ter</translation>
    </message>
    <message>
        <source>Less force for the same opacity</source>
        <translation>Weniger Druck für dieselbe Deckkraft</translation>
    </message>
    <message>
        <source>More force for the same opacity</source>
        <translation>Mehr Druck für dieselbe Deckkraft</translation>
    </message>
    <message>
        <source>No curve can be proposed: %1.</source>
        <translation>Es kann keine Kurve vorgeschlagen werden: %1.</translation>
    </message>
    <message>
        <source>Apply the Linear shape and record again for a sharper fit.</source>
        <translation>Übernehmen Sie die Form „Linear“ und nehmen Sie erneut auf, um genauer anzupassen.</translation>
    </message>
    <message>
        <source>The pen shown has another resolution: record again for it.</source>
        <translation>Der angezeigte Stift hat eine andere Auflösung: Nehmen Sie für ihn erneut auf.</translation>
    </message>
    <message>
        <source>Record a few ordinary strokes to have a curve proposed.</source>
        <translation>Nehmen Sie ein paar gewöhnliche Striche auf, um eine Kurve vorgeschlagen zu bekommen.</translation>
    </message>
    <message>
        <source>Your strokes begin at %1 % of the full force, the typical force is %2 % and the comfortable peak %3 %.</source>
        <translation>Ihre Striche beginnen bei %1 % des vollen Drucks, der typische Druck liegt bei %2 % und der bequem erreichte Höchstwert bei %3 %.</translation>
    </message>
</context>
<context>
    <name>TResetNotice</name>
    <message>
        <source>&amp;Review...</source>
        <translation>&amp;Prüfen...</translation>
    </message>
    <message>
        <source>Show what putting back the curves Stylarix applied would change</source>
        <translation>Zeigen, was das Zurückholen der von Stylarix übernommenen Kurven ändern würde</translation>
    </message>
    <message>
        <source>&amp;Keep the driver&apos;s</source>
        <translation>Die des Treibers &amp;behalten</translation>
    </message>
    <message>
        <source>Leave the driver&apos;s curves as they are and do not say this again</source>
        <translation>Die Kurven des Treibers so lassen und dies nicht mehr melden</translation>
    </message>
</context>
<context>
    <name>TTabletForm</name>
    <message>
        <source>Stylarix[*]</source>
        <translation>Stylarix[*]</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open system file</source>
        <translation>Systemdatei öffnen</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Graph settings</source>
        <translation>Diagrammeinstellungen</translation>
    </message>
    <message>
        <source>Tablet</source>
        <translation>Tablett</translation>
    </message>
    <message>
        <source>Tablet name</source>
        <translation>Name des Tabletts</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Application profile</source>
        <translation>Anwendungsprofil</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Reload settings</source>
        <translation>Einstellungen neu laden</translation>
    </message>
    <message>
        <source>Pressure Graph</source>
        <translation>Druckkurve</translation>
    </message>
    <message>
        <source>Force axis: the weight stands for the pen&apos;s pressure, light at the bottom, full at the top. It is a picture, not a switch.</source>
        <translation>Druckachse: Das Gewicht steht für den Druck des Stifts, leicht unten, voll oben. Es ist ein Bild, kein Schalter.</translation>
    </message>
    <message>
        <source>Opacity axis: the drop stands for the output, none at the left, full at the right.</source>
        <translation>Deckkraftachse: Der Tropfen steht für die Ausgabe, keine links, volle rechts.</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>PointX</source>
        <translation>PunktX</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>PointY</source>
        <translation>PunktY</translation>
    </message>
    <message>
        <source>Graph Settings</source>
        <translation>Diagrammeinstellungen</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Copy curve</source>
        <translation>Kurve kopieren</translation>
    </message>
    <message>
        <source>Paste curve</source>
        <translation>Kurve einfügen</translation>
    </message>
    <message>
        <source>Copy curve to all applications</source>
        <translation>Kurve in alle Anwendungen kopieren</translation>
    </message>
    <message>
        <source>Maintain linear curve</source>
        <translation>Kurve linear halten</translation>
    </message>
    <message>
        <source>Restict control point movement</source>
        <translation>Bewegung der Kontrollpunkte einschränken</translation>
    </message>
    <message>
        <source>Disable editing of threshold points</source>
        <translation>Bearbeiten der Schwellenpunkte sperren</translation>
    </message>
    <message>
        <source>Advanced curve editor...</source>
        <translation>Erweiterter Kurveneditor...</translation>
    </message>
    <message>
        <source>Wacom utility (Backup, Reset)...</source>
        <translation>Wacom-Dienstprogramm (Sichern, Zurücksetzen)...</translation>
    </message>
    <message>
        <source>C&amp;reate backup point</source>
        <translation>Sicherungspunkt &amp;anlegen</translation>
    </message>
    <message>
        <source>R&amp;estore backup point</source>
        <translation>Sicherungspunkt &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>HomePage...</source>
        <translation>Homepage...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Curve shape</source>
        <translation>Kurvenform</translation>
    </message>
    <message>
        <source>Test pressure...</source>
        <translation>Druck testen...</translation>
    </message>
    <message>
        <source>Backup &amp;history...</source>
        <translation>Sicherungs&amp;verlauf...</translation>
    </message>
    <message>
        <source>Applied to %1.</source>
        <translation>Übernommen in %1.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Gespeichert in %1.</translation>
    </message>
    <message>
        <source>Saved to %1. %2 is left as it was.</source>
        <translation>Gespeichert in %1. %2 bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>The curves were not saved to %1: %2.</source>
        <translation>Die Kurven wurden nicht in %1 gespeichert: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>
<byte value="xd"/>
Replace it with these curves?</source>
        <translation>%1 ist bereits vorhanden.<byte value="xd"/>
<byte value="xd"/>
Durch diese Kurven ersetzen?</translation>
    </message>
    <message>
        <source>Writes the curves into the driver&apos;s own preference file:
the driver&apos;s services are stopped for the write and started again.
A backup of the file is taken first.</source>
        <translation>Schreibt die Kurven in die Einstellungsdatei des Treibers:
die Dienste des Treibers werden dafür beendet und wieder gestartet.
Vorher wird eine Sicherung der Datei angelegt.</translation>
    </message>
    <message>
        <source>Writes the curves into the loaded file, a plain write:
the driver&apos;s services are left alone.
A backup of the file is taken first.</source>
        <translation>Schreibt die Kurven in die geladene Datei, ohne weiteres:
die Dienste des Treibers bleiben unberührt.
Vorher wird eine Sicherung der Datei angelegt.</translation>
    </message>
    <message>
        <source>The write of Save, without the progress window:
the driver&apos;s services are left alone.
A backup of the file is taken first.</source>
        <translation>Wie „Speichern“, ohne das Fortschrittsfenster:
die Dienste des Treibers bleiben unberührt.
Vorher wird eine Sicherung der Datei angelegt.</translation>
    </message>
    <message>
        <source>No backup was taken.</source>
        <translation>Es wurde keine Sicherung angelegt.</translation>
    </message>
    <message>
        <source>Backup: %1</source>
        <translation>Sicherung: %1</translation>
    </message>
    <message>
        <source>%1 was made by an earlier version of Stylarix, which did not record the file it was taken from.<byte value="xd"/>
<byte value="xd"/>
Is it the backup point of %2?</source>
        <translation>%1 stammt von einer früheren Version von Stylarix, die sich nicht merkte, von welcher Datei sie angelegt wurde.<byte value="xd"/>
<byte value="xd"/>
Ist es der Sicherungspunkt von %2?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>advanced editor</source>
        <translation>Erweiterter Editor</translation>
    </message>
    <message>
        <source>Copied to all applications: 1 %1 pen changed.</source>
        <translation>In alle Anwendungen kopiert: 1 Stift (%1) geändert.</translation>
    </message>
    <message>
        <source>Copied to all applications: %1 %2 pens changed.</source>
        <translation>In alle Anwendungen kopiert: %1 Stifte (%2) geändert.</translation>
    </message>
    <message>
        <source> %1 of them hold a smaller pressure range and took the values clamped to it.</source>
        <translation> %1 davon haben einen kleineren Druckbereich und erhielten die Werte darauf begrenzt.</translation>
    </message>
    <message>
        <source>Stylarix curves (*%1)</source>
        <translation>Stylarix-Kurven (*%1)</translation>
    </message>
    <message>
        <source>Copy curve as text</source>
        <translation>Kurve als Text kopieren</translation>
    </message>
    <message>
        <source>Paste curve from text</source>
        <translation>Kurve aus Text einfügen</translation>
    </message>
    <message>
        <source>Export curve...</source>
        <translation>Kurve exportieren...</translation>
    </message>
    <message>
        <source>Import curve...</source>
        <translation>Kurve importieren...</translation>
    </message>
    <message>
        <source>Export curve</source>
        <translation>Kurve exportieren</translation>
    </message>
    <message>
        <source>Unable to export the curve to %1:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Kurve kann nicht nach %1 exportiert werden:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Curve exported to %1</source>
        <translation>Kurve nach %1 exportiert</translation>
    </message>
    <message>
        <source>Import curve</source>
        <translation>Kurve importieren</translation>
    </message>
    <message>
        <source>Unable to read %1:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Nothing was changed.</source>
        <translation>%1 kann nicht gelesen werden:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>import curve</source>
        <translation>Kurve importieren</translation>
    </message>
    <message>
        <source>Curve imported from %1</source>
        <translation>Kurve aus %1 importiert</translation>
    </message>
    <message>
        <source>Curve copied as text</source>
        <translation>Kurve als Text kopiert</translation>
    </message>
    <message>
        <source>paste curve text</source>
        <translation>Kurventext einfügen</translation>
    </message>
    <message>
        <source>The clipboard</source>
        <translation>Die Zwischenablage</translation>
    </message>
    <message>
        <source>Curve pasted from text</source>
        <translation>Kurve aus Text eingefügt</translation>
    </message>
    <message>
        <source>%1 is not a curve file (%2).</source>
        <translation>%1 ist keine Kurvendatei (%2).</translation>
    </message>
    <message>
        <source>%1 holds a curve that Stylarix cannot use (%2).</source>
        <translation>%1 enthält eine Kurve, die Stylarix nicht verwenden kann (%2).</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Restore and apply the backup of %1?<byte value="xd"/>
<byte value="xd"/>
(Please close all tablet-related applications!)</source>
        <translation>Die Sicherung vom %1 wiederherstellen und übernehmen?<byte value="xd"/>
<byte value="xd"/>
(Bitte schließen Sie alle Anwendungen, die das Tablett nutzen!)</translation>
    </message>
    <message>
        <source>Wacom preference file not found...</source>
        <translation>Wacom-Einstellungsdatei nicht gefunden...</translation>
    </message>
    <message>
        <source>preference file does not contain necessary values. Try to run Wacom Tablet Properties first.</source>
        <translation>Die Einstellungsdatei enthält nicht die nötigen Werte. Öffnen Sie zuerst die Wacom-Tablett-Eigenschaften.</translation>
    </message>
    <message>
        <source>Preference file error</source>
        <translation>Fehler in der Einstellungsdatei</translation>
    </message>
    <message>
        <source>Dat (*.dat)</source>
        <translation>Dat (*.dat)</translation>
    </message>
    <message>
        <source>Unable to create directory for backup: </source>
        <translation>Der Ordner für die Sicherung kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>Unable to write backup point: </source>
        <translation>Der Sicherungspunkt kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>Pressure graph</source>
        <translation>Druckkurve</translation>
    </message>
    <message>
        <source>No Tablet available</source>
        <translation>Kein Tablett vorhanden</translation>
    </message>
    <message>
        <source>The Wacom Tablet Preference File Utility was not found. Stylarix looked for it here:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please use Wacom Tablet Preference File Utility.</source>
        <translation>Das Wacom-Dienstprogramm für Tablett-Einstellungsdateien wurde nicht gefunden. Stylarix hat hier gesucht:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte verwenden Sie das Wacom-Dienstprogramm für Tablett-Einstellungsdateien.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>The curves shown here have not been applied to %1.<byte value="xd"/>
<byte value="xd"/>
Apply them now (please close all tablet-related applications first), discard them, or cancel?</source>
        <translation>Die hier gezeigten Kurven wurden noch nicht in %1 übernommen.<byte value="xd"/>
<byte value="xd"/>
Jetzt übernehmen (bitte zuerst alle Anwendungen schließen, die das Tablett nutzen), verwerfen oder abbrechen?</translation>
    </message>
    <message>
        <source>The curves shown here have not been saved to %1.<byte value="xd"/>
<byte value="xd"/>
Save them now, discard them, or cancel?</source>
        <translation>Die hier gezeigten Kurven wurden noch nicht in %1 gespeichert.<byte value="xd"/>
<byte value="xd"/>
Jetzt speichern, verwerfen oder abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Unable to start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Detail: %1</source>
        <translation>Einzelheiten: %1</translation>
    </message>
    <message>
        <source>Nothing to write: the file already holds these curves.</source>
        <translation>Nichts zu schreiben: Die Datei enthält diese Kurven bereits.</translation>
    </message>
    <message>
        <source>The curve was not exported to %1: %2.</source>
        <translation>Die Kurve wurde nicht nach %1 exportiert: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>
<byte value="xd"/>
Replace it with this curve?</source>
        <translation>%1 ist bereits vorhanden.<byte value="xd"/>
<byte value="xd"/>
Durch diese Kurve ersetzen?</translation>
    </message>
    <message>
        <source>The threshold points are locked. To move them, clear %1 → “%2”.</source>
        <translation>Die Schwellenpunkte sind gesperrt. Zum Verschieben das Häkchen bei %1 → „%2“ entfernen.</translation>
    </message>
    <message>
        <source>The advanced editor</source>
        <translation>Der erweiterte Editor</translation>
    </message>
    <message>
        <source>Stylarix curve sets (*%1)</source>
        <translation>Stylarix-Kurvensätze (*%1)</translation>
    </message>
    <message>
        <source>&amp;Export all curves...</source>
        <translation>Alle Kurven &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import curves...</source>
        <translation>Kurven &amp;importieren...</translation>
    </message>
    <message>
        <source>Export all curves</source>
        <translation>Alle Kurven exportieren</translation>
    </message>
    <message>
        <source>The curves were not exported to %1: %2.</source>
        <translation>Die Kurven wurden nicht nach %1 exportiert: %2.</translation>
    </message>
    <message>
        <source>Unable to export the curves to %1:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Kurven können nicht nach %1 exportiert werden:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>These curves were left out, as no import could take them:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Diese Kurven wurden ausgelassen, da kein Import sie übernehmen könnte:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>%1 curves exported to %2</source>
        <translation>%1 Kurven nach %2 exportiert</translation>
    </message>
    <message>
        <source>Import curves</source>
        <translation>Kurven importieren</translation>
    </message>
    <message>
        <source>Unable to read %1:<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>%1 kann nicht gelesen werden:<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 holds no curve set that Stylarix can use (%2).</source>
        <translation>%1 enthält keinen Kurvensatz, den Stylarix verwenden kann (%2).</translation>
    </message>
    <message>
        <source>Curves of %1 onto %2.</source>
        <translation>Kurven aus %1 auf %2.</translation>
    </message>
    <message>
        <source>Curves imported from %1</source>
        <translation>Kurven aus %1 importiert</translation>
    </message>
    <message>
        <source>import curves</source>
        <translation>Kurven importieren</translation>
    </message>
    <message>
        <source>The driver&apos;s curves differ from what Stylarix applied on %1 (1 curve).</source>
        <translation>Die Kurven des Treibers weichen von denen ab, die Stylarix am %1 übernommen hat (1&#xa0;Kurve).</translation>
    </message>
    <message>
        <source>The driver&apos;s curves differ from what Stylarix applied on %1 (%2 curves).</source>
        <translation>Die Kurven des Treibers weichen von denen ab, die Stylarix am %1 übernommen hat (%2&#xa0;Kurven).</translation>
    </message>
    <message>
        <source>The curves Stylarix applied on %1, put back onto the driver&apos;s.</source>
        <translation>Die Kurven, die Stylarix am %1 übernommen hat, zurück anstelle der Kurven des Treibers.</translation>
    </message>
    <message>
        <source>The curves Stylarix applied</source>
        <translation>Die von Stylarix übernommenen Kurven</translation>
    </message>
    <message>
        <source>The curves Stylarix applied are back in the window; Apply writes them.</source>
        <translation>Die von Stylarix übernommenen Kurven sind wieder im Fenster; Übernehmen schreibt sie.</translation>
    </message>
    <message>
        <source>Unable to keep the driver&apos;s curves:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Die Kurven des Treibers können nicht behalten werden:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>curve</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Nothing to write: this desktop&apos;s tablets hold these curves already.</source>
        <translation>Nichts zu schreiben: Die Tabletts dieses Desktops haben diese Kurven bereits.</translation>
    </message>
    <message>
        <source>Restore and apply the backup of %1?</source>
        <translation>Die Sicherung von %1 wiederherstellen und anwenden?</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>TXMLHandler</name>
    <message>
        <source>Error writing preference file.</source>
        <translation>Fehler beim Schreiben der Einstellungsdatei.</translation>
    </message>
</context>
<context>
    <name>WorkflowText</name>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Stopping service...</source>
        <translation>Dienst wird angehalten...</translation>
    </message>
    <message>
        <source>Creating a backup...</source>
        <translation>Sicherung wird angelegt...</translation>
    </message>
    <message>
        <source>Restarting service...</source>
        <translation>Dienst wird neu gestartet...</translation>
    </message>
    <message>
        <source>. Nothing was written.</source>
        <translation>. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Saving new settings...</source>
        <translation>Neue Einstellungen werden gespeichert...</translation>
    </message>
    <message>
        <source>Changes applied...</source>
        <translation>Änderungen übernommen...</translation>
    </message>
    <message>
        <source>Saving changes...</source>
        <translation>Änderungen werden gespeichert...</translation>
    </message>
    <message>
        <source>Changes saved...</source>
        <translation>Änderungen gespeichert...</translation>
    </message>
    <message>
        <source>Restoring settings...</source>
        <translation>Einstellungen werden wiederhergestellt...</translation>
    </message>
    <message>
        <source>Backup restored...</source>
        <translation>Sicherung wiederhergestellt...</translation>
    </message>
    <message>
        <source>Apply new settings?<byte value="xd"/>
<byte value="xd"/>
(Please close all tablet-related applications)</source>
        <translation>Neue Einstellungen übernehmen?<byte value="xd"/>
<byte value="xd"/>
(Bitte schließen Sie alle Anwendungen, die das Tablett nutzen)</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Applying changes</source>
        <translation>Änderungen werden übernommen</translation>
    </message>
    <message>
        <source>Unable to write new preference file...</source>
        <translation>Die neue Einstellungsdatei kann nicht geschrieben werden...</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Save preference file</source>
        <translation>Einstellungsdatei speichern</translation>
    </message>
    <message>
        <source>Save file error...</source>
        <translation>Fehler beim Speichern der Datei...</translation>
    </message>
    <message>
        <source>Overwrite last backup point?</source>
        <translation>Den letzten Sicherungspunkt überschreiben?</translation>
    </message>
    <message>
        <source>Backup preference file</source>
        <translation>Einstellungsdatei sichern</translation>
    </message>
    <message>
        <source>Backup point created...</source>
        <translation>Sicherungspunkt angelegt...</translation>
    </message>
    <message>
        <source>Restore and Apply backup point?<byte value="xd"/>
<byte value="xd"/>
(Please close all tablet-related aplications!)</source>
        <translation>Sicherungspunkt wiederherstellen und übernehmen?<byte value="xd"/>
<byte value="xd"/>
(Bitte schließen Sie alle Anwendungen, die das Tablett nutzen!)</translation>
    </message>
    <message>
        <source>Restore preference file</source>
        <translation>Einstellungsdatei wiederherstellen</translation>
    </message>
    <message>
        <source>Unable to restore backup...</source>
        <translation>Die Sicherung kann nicht wiederhergestellt werden...</translation>
    </message>
    <message>
        <source>Unable to create backup: </source>
        <translation>Die Sicherung kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Write the file without a backup?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Die Datei ohne Sicherung schreiben?</translation>
    </message>
    <message>
        <source>Nothing to write...</source>
        <translation>Nichts zu schreiben...</translation>
    </message>
</context>
<context>
    <name>WriteQuestions</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>No backup</source>
        <translation>Keine Sicherung</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was loaded: the driver or another program changed the curves of<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
otherwise than they were changed here.<byte value="xd"/>
<byte value="xd"/>
Overwrite these curves with the ones shown here, reload the file and lose the changes made here, or cancel?</source>
        <translation>%1 wurde seit dem Laden auf der Festplatte geändert: Der Treiber oder ein anderes Programm hat die Kurven von<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
anders geändert als hier.<byte value="xd"/>
<byte value="xd"/>
Diese Kurven mit den hier gezeigten überschreiben, die Datei neu laden und die hier gemachten Änderungen verlieren, oder abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Overwrite curves</source>
        <translation>Kurven &amp;überschreiben</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation>Datei auf der Festplatte geändert</translation>
    </message>
    <message>
        <source>Another program changed the curves of<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
on the desktop since they were read here.<byte value="xd"/>
<byte value="xd"/>
Overwrite these curves with the ones shown here, read the desktop&apos;s tablets again and lose the changes made here, or cancel?</source>
        <translation>Ein anderes Programm hat die Kurven von<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
auf dem Desktop geändert, seit sie hier gelesen wurden.<byte value="xd"/>
<byte value="xd"/>
Diese Kurven mit den hier gezeigten überschreiben, die Tabletts des Desktops neu lesen und die hier gemachten Änderungen verlieren, oder abbrechen?</translation>
    </message>
    <message>
        <source>Changed on the desktop</source>
        <translation>Auf dem Desktop geändert</translation>
    </message>
</context>
</TS>
