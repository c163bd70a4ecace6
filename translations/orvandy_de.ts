<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FindMatchModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Verzeichnis</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>https://dav.example.org/ or a host name</source>
        <translation>https://dav.example.org/ oder ein Hostname</translation>
    </message>
    <message>
        <source>Find them first</source>
        <translation>Erst suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd Address Books</source>
        <translation>Such&amp;en</translation>
    </message>
    <message>
        <source>Find Address Books</source>
        <translation>Adressbücher suchen</translation>
    </message>
    <message>
        <source>Sync &amp;when Orvandy starts</source>
        <translation>Synchronisieren, &amp;wenn Orvandy startet</translation>
    </message>
    <message>
        <source>Sync when Orvandy starts</source>
        <translation>Synchronisieren, wenn Orvandy startet</translation>
    </message>
    <message>
        <source>0: never</source>
        <translation>0: nie</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Vergessen</translation>
    </message>
    <message>
        <source>Forget the trusted certificate</source>
        <translation>Das vertraute Zertifikat vergessen</translation>
    </message>
    <message>
        <source>Sync &amp;every %1 minutes while it runs</source>
        <translation>&amp;Alle %1 Minuten synchronisieren, solange es läuft</translation>
    </message>
    <message>
        <source>&amp;Trusted certificate:</source>
        <translation>Vertrautes &amp;Zertifikat:</translation>
    </message>
    <message>
        <source>Trusted certificate&apos;s SHA-256 fingerprint</source>
        <translation>SHA-256-Fingerabdruck des vertrauten Zertifikats</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Address book:</source>
        <translation>A&amp;dressbuch:</translation>
    </message>
    <message>
        <source>Kept in the secret store</source>
        <translation>Im Passwortspeicher abgelegt</translation>
    </message>
    <message>
        <source>Trust this certificate? Only a certificate with exactly this fingerprint is then accepted from this server.</source>
        <translation>Diesem Zertifikat vertrauen? Von diesem Server wird dann nur ein Zertifikat mit genau diesem Fingerabdruck angenommen.</translation>
    </message>
    <message>
        <source>Type the server first: its address (https://dav.example.org/) or its host name.</source>
        <translation>Geben Sie zuerst den Server ein: seine Adresse (https://dav.example.org/) oder seinen Hostnamen.</translation>
    </message>
    <message>
        <source>The sync settings are saved, but the password is not: %1</source>
        <translation>Die Einstellungen der Synchronisation sind gespeichert, das Passwort aber nicht: %1</translation>
    </message>
    <message>
        <source>The sync settings are saved, but the secret store kept the old password: %1</source>
        <translation>Die Einstellungen der Synchronisation sind gespeichert, doch der Passwortspeicher hat das alte Passwort behalten: %1</translation>
    </message>
</context>
<context>
    <name>TMorePage</name>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobiltelefon</translation>
    </message>
    <message>
        <source>The mobile phone, in the mask of the contact&apos;s country</source>
        <translation>Das Mobiltelefon, in der Maske des Landes des Kontakts</translation>
    </message>
    <message>
        <source>Mobile:</source>
        <translation>Mobil:</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The contact&apos;s job title</source>
        <translation>Die Berufsbezeichnung des Kontakts</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>The name the contact goes by</source>
        <translation>Der Name, mit dem der Kontakt gerufen wird</translation>
    </message>
    <message>
        <source>Nickname:</source>
        <translation>Spitzname:</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>A date in the short date format; empty for none</source>
        <translation>Ein Datum im kurzen Datumsformat; leer für keines</translation>
    </message>
    <message>
        <source>Anniversary:</source>
        <translation>Jahrestag:</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Set Photo...</source>
        <translation>Foto wählen...</translation>
    </message>
    <message>
        <source>Take the contact&apos;s photo from a picture file</source>
        <translation>Das Foto des Kontakts aus einer Bilddatei nehmen</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message>
        <source>Remove the contact&apos;s photo</source>
        <translation>Das Foto des Kontakts entfernen</translation>
    </message>
    <message>
        <source>Kept from imported cards</source>
        <translation>Aus importierten Karten bewahrt</translation>
    </message>
    <message>
        <source>The other properties of the cards this contact was imported from, as they came; export writes them back</source>
        <translation>Die übrigen Angaben der Karten, aus denen dieser Kontakt importiert wurde, wie sie kamen; der Export schreibt sie zurück</translation>
    </message>
    <message>
        <source>Other phones</source>
        <translation>Weitere Telefone</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>A phone number, as dialled</source>
        <translation>Eine Telefonnummer, wie sie gewählt wird</translation>
    </message>
    <message>
        <source>E-mail addresses</source>
        <translation>E-Mail-Adressen</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>An e-mail address</source>
        <translation>Eine E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Web sites</source>
        <translation>Websites</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Webadresse</translation>
    </message>
    <message>
        <source>A web site&apos;s address</source>
        <translation>Die Adresse einer Website</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Arten</translation>
    </message>
    <message>
        <source>The types of the entry: the space bar checks one</source>
        <translation>Die Arten des Eintrags: die Leertaste hakt eine an</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add the value with the types checked as a new entry</source>
        <translation>Den Wert mit den angehakten Arten als neuen Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Give the chosen entry the value and the types checked</source>
        <translation>Dem gewählten Eintrag den Wert und die angehakten Arten geben</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the chosen entry</source>
        <translation>Den gewählten Eintrag entfernen</translation>
    </message>
    <message>
        <source>No photo</source>
        <translation>Kein Foto</translation>
    </message>
    <message>
        <source>A picture of %1 by %2 pixels</source>
        <translation>Ein Bild von %1 mal %2 Pixeln</translation>
    </message>
    <message>
        <source>A picture Orvandy cannot show</source>
        <translation>Ein Bild, das Orvandy nicht zeigen kann</translation>
    </message>
    <message>
        <source>Set Photo</source>
        <translation>Foto wählen</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose an entry to change or remove it; its types are shown beside it, its value below</source>
        <translation>Wählen Sie einen Eintrag, um ihn zu ändern oder zu entfernen; seine Arten stehen daneben, sein Wert darunter</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Orvandy</source>
        <translation>Über Orvandy</translation>
    </message>
    <message>
        <source>Version 1.06.00 for Win 3.x</source>
        <translation>Version 1.06.00 für Win 3.x</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressourcen:</translation>
    </message>
    <message>
        <source>Free GDI:</source>
        <translation>Freie GDI:</translation>
    </message>
    <message>
        <source>Free System:</source>
        <translation>Freies System:</translation>
    </message>
    <message>
        <source>Free User:</source>
        <translation>Freier Benutzer:</translation>
    </message>
    <message>
        <source>About box tool bar</source>
        <translation>Symbolleiste des Info-Fensters</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Close About Box</source>
        <translation>Info-Fenster schließen</translation>
    </message>
    <message>
        <source>Close about box</source>
        <translation>Info-Fenster schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>vCard 3.0</source>
        <translation>vCard 3.0</translation>
    </message>
    <message>
        <source>vCard 4.0</source>
        <translation>vCard 4.0</translation>
    </message>
    <message>
        <source>CSV, Google Contacts layout</source>
        <translation>CSV im Aufbau von Google Kontakte</translation>
    </message>
    <message>
        <source>CSV, Outlook layout</source>
        <translation>CSV im Aufbau von Outlook</translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation>Kontakte exportieren</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>&amp;All contacts</source>
        <translation>&amp;Alle Kontakte</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Alle Kontakte</translation>
    </message>
    <message>
        <source>Only the contacts in the &amp;list shown</source>
        <translation>Nur die Kontakte der angezeigten &amp;Liste</translation>
    </message>
    <message>
        <source>Only the contacts in the list shown</source>
        <translation>Nur die Kontakte der angezeigten Liste</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Name, company, city, e-mail address or phone number</source>
        <translation>Name, Firma, Ort, E-Mail-Adresse oder Telefonnummer</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Treffer</translation>
    </message>
</context>
<context>
    <name>TfrmInput</name>
    <message>
        <source>Contact must be entered before saving!</source>
        <translation>Vor dem Speichern muss ein Kontakt eingegeben werden!</translation>
    </message>
    <message>
        <source>New - %1</source>
        <translation>Neu - %1</translation>
    </message>
    <message>
        <source>Edit - %1</source>
        <translation>Bearbeiten - %1</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Apt:</source>
        <translation>Whg:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Staat:</translation>
    </message>
    <message>
        <source>Zip:</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Relation:</source>
        <translation>Beziehung:</translation>
    </message>
    <message>
        <source>Birthday:</source>
        <translation>Geburtstag:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Suite:</source>
        <translation>Büro:</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Dw.:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Last Date:</source>
        <translation>Zuletzt:</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Weiße Seiten</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Gelbe Seiten</translation>
    </message>
    <message>
        <source>&amp;Personal</source>
        <translation>&amp;Privat</translation>
    </message>
    <message>
        <source>&amp;Business</source>
        <translation>&amp;Geschäftlich</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Geschäftlich</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>&amp;Kategorien</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel changes and return to Orvandy</source>
        <translation>Änderungen verwerfen und zu Orvandy zurückkehren</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save changes and return to Orvandy</source>
        <translation>Änderungen speichern und zu Orvandy zurückkehren</translation>
    </message>
    <message>
        <source>&amp;Print Contact Info...</source>
        <translation>Kontaktinfo &amp;drucken...</translation>
    </message>
    <message>
        <source>Print contact info...</source>
        <translation>Kontaktinfo drucken...</translation>
    </message>
    <message>
        <source>&amp;Date &amp;&amp; Time</source>
        <translation>&amp;Datum &amp;&amp; Uhrzeit</translation>
    </message>
    <message>
        <source>Date - time stamp contact notes</source>
        <translation>Notizen des Kontakts mit Datum und Uhrzeit versehen</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Preview the contact information sheet...</source>
        <translation>Vorschau des Kontaktblatts...</translation>
    </message>
    <message>
        <source>Send &amp;E-mail (Personal)</source>
        <translation>&amp;E-Mail senden (privat)</translation>
    </message>
    <message>
        <source>Write to the personal e-mail address</source>
        <translation>An die private E-Mail-Adresse schreiben</translation>
    </message>
    <message>
        <source>Send E-&amp;mail (Business)</source>
        <translation>E-&amp;Mail senden (geschäftlich)</translation>
    </message>
    <message>
        <source>Write to the business e-mail address</source>
        <translation>An die geschäftliche E-Mail-Adresse schreiben</translation>
    </message>
    <message>
        <source>Open &amp;Web Site</source>
        <translation>&amp;Website öffnen</translation>
    </message>
    <message>
        <source>Open the web site in the browser</source>
        <translation>Die Website im Browser öffnen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Input Menu</source>
        <translation>Eingabemenü</translation>
    </message>
    <message>
        <source>Exit/Save Changes</source>
        <translation>Beenden/Änderungen speichern</translation>
    </message>
    <message>
        <source>Exit/Cancel Changes</source>
        <translation>Beenden/Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Date - Time Stamp</source>
        <translation>Datum und Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Kontaktinfo drucken</translation>
    </message>
    <message>
        <source>Contact pages</source>
        <translation>Kontaktseiten</translation>
    </message>
    <message>
        <source>Page tabs</source>
        <translation>Seitenreiter</translation>
    </message>
    <message>
        <source>Right click to change category...</source>
        <translation>Rechtsklick ändert die Kategorie...</translation>
    </message>
    <message>
        <source>Enter a new category!</source>
        <translation>Geben Sie eine neue Kategorie ein!</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB, too large for a photo</source>
        <translation>%1 ist größer als %2 MB, zu groß für ein Foto</translation>
    </message>
    <message>
        <source>%1 is no picture Orvandy can show</source>
        <translation>%1 ist kein Bild, das Orvandy zeigen kann</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>&amp;Mehr</translation>
    </message>
    <message>
        <source>Mobile, other phones, e-mail addresses, web sites and photo</source>
        <translation>Mobiltelefon, weitere Telefone, E-Mail-Adressen, Websites und Foto</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>vCard files (*.vcf *.vcard)</source>
        <translation>vCard-Dateien (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Importing contacts...</source>
        <translation>Kontakte werden importiert...</translation>
    </message>
    <message>
        <source>The import was stopped: no contact was added.</source>
        <translation>Der Import wurde abgebrochen: Es wurde kein Kontakt hinzugefügt.</translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation>Kontakte exportieren</translation>
    </message>
    <message>
        <source>Exporting contacts...</source>
        <translation>Kontakte werden exportiert...</translation>
    </message>
    <message>
        <source>The export was stopped: no file was written.</source>
        <translation>Der Export wurde abgebrochen: Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation>Schaltflächenhinweise ausschalten</translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation>Schaltflächenhinweise einschalten</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>&amp;Sichern...</translation>
    </message>
    <message>
        <source>Backup Orvandy database...</source>
        <translation>Orvandy-Datenbestand sichern...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Wiederherstellen...</translation>
    </message>
    <message>
        <source>Restore Orvandy database...</source>
        <translation>Orvandy-Datenbestand wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Import Contacts...</source>
        <translation>Kontakte &amp;importieren...</translation>
    </message>
    <message>
        <source>Import contacts from a vCard or CSV file...</source>
        <translation>Kontakte aus einer vCard- oder CSV-Datei importieren...</translation>
    </message>
    <message>
        <source>Ex&amp;port Contacts...</source>
        <translation>Kontakte ex&amp;portieren...</translation>
    </message>
    <message>
        <source>Export contacts to a vCard or CSV file...</source>
        <translation>Kontakte in eine vCard- oder CSV-Datei exportieren...</translation>
    </message>
    <message>
        <source>Customize Tool Bar...</source>
        <translation>Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>Customize tool bar...</source>
        <translation>Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>E&amp;xit...</source>
        <translation>&amp;Beenden...</translation>
    </message>
    <message>
        <source>Exit Orvandy</source>
        <translation>Orvandy beenden</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>Add new contact...</source>
        <translation>Neuen Kontakt hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Edit highlighted contact...</source>
        <translation>Markierten Kontakt bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete highlighted contact</source>
        <translation>Markierten Kontakt löschen</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>No&amp;tizen...</translation>
    </message>
    <message>
        <source>Display highlighted contact notes...</source>
        <translation>Notizen des markierten Kontakts anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print contact information...</source>
        <translation>Kontaktinformationen drucken...</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Gelbe Seiten</translation>
    </message>
    <message>
        <source>Move To Yellow</source>
        <translation>In Gelbe verschieben</translation>
    </message>
    <message>
        <source>Move Contact to Yellow</source>
        <translation>Kontakt in die Gelben Seiten verschieben</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find a contact by name, company, city, e-mail address or phone...</source>
        <translation>Einen Kontakt nach Name, Firma, Ort, E-Mail-Adresse oder Telefon suchen...</translation>
    </message>
    <message>
        <source>&amp;Undo Delete</source>
        <translation>Löschen &amp;rückgängig</translation>
    </message>
    <message>
        <source>Bring back the contact deleted last</source>
        <translation>Den zuletzt gelöschten Kontakt zurückholen</translation>
    </message>
    <message>
        <source>&amp;All Categories</source>
        <translation>&amp;Alle Kategorien</translation>
    </message>
    <message>
        <source>Display all categories</source>
        <translation>Alle Kategorien anzeigen</translation>
    </message>
    <message>
        <source>Display user defined category %1</source>
        <translation>Benutzerdefinierte Kategorie %1 anzeigen</translation>
    </message>
    <message>
        <source>&amp;Home Phone...</source>
        <translation>&amp;Privattelefon...</translation>
    </message>
    <message>
        <source>Dial home phone number...</source>
        <translation>Private Telefonnummer wählen...</translation>
    </message>
    <message>
        <source>&amp;Business Phone...</source>
        <translation>&amp;Geschäftstelefon...</translation>
    </message>
    <message>
        <source>Dial business phone number...</source>
        <translation>Geschäftliche Telefonnummer wählen...</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <translation>Schaltflächenhinweise</translation>
    </message>
    <message>
        <source>Local Long Distance</source>
        <translation>Ortsnahe Ferngespräche</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Set Orvandy preferences...</source>
        <translation>Einstellungen von Orvandy festlegen...</translation>
    </message>
    <message>
        <source>&amp;Help Contents...</source>
        <translation>&amp;Inhalt der Hilfe...</translation>
    </message>
    <message>
        <source>Help contents...</source>
        <translation>Inhalt der Hilfe...</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>Hilfe &amp;suchen zu...</translation>
    </message>
    <message>
        <source>Search for help on...</source>
        <translation>Hilfe suchen zu...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help...</source>
        <translation>Hilfe &amp;verwenden...</translation>
    </message>
    <message>
        <source>How to use help...</source>
        <translation>Hilfe verwenden...</translation>
    </message>
    <message>
        <source>About Orvandy...</source>
        <translation>Über Orvandy...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Contacts Menu</source>
        <translation>Menü Kontakte</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Categories Menu</source>
        <translation>Menü Kategorien</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Dial Menu</source>
        <translation>Menü Wählen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menü Optionen</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Tool Bar Menu</source>
        <translation>Menü Symbolleiste</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help Menu</source>
        <translation>Menü Hilfe</translation>
    </message>
    <message>
        <source>Backup Orvandy...</source>
        <translation>Orvandy sichern...</translation>
    </message>
    <message>
        <source>Restore Orvandy...</source>
        <translation>Orvandy wiederherstellen...</translation>
    </message>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>Enter New Contact</source>
        <translation>Neuen Kontakt eingeben</translation>
    </message>
    <message>
        <source>Enter new contact...</source>
        <translation>Neuen Kontakt eingeben...</translation>
    </message>
    <message>
        <source>Edit Highlighted Contact</source>
        <translation>Markierten Kontakt bearbeiten</translation>
    </message>
    <message>
        <source>Delete Highlighted Contact</source>
        <translation>Markierten Kontakt löschen</translation>
    </message>
    <message>
        <source>Display Contact Notes</source>
        <translation>Notizen des Kontakts anzeigen</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Kontaktinfo drucken</translation>
    </message>
    <message>
        <source>To Yellow Pages</source>
        <translation>Zu den Gelben Seiten</translation>
    </message>
    <message>
        <source>To Yellow Pages|</source>
        <translation>Zu den Gelben Seiten|</translation>
    </message>
    <message>
        <source>Move Contact to Yellow|</source>
        <translation>Kontakt in die Gelben Seiten verschieben|</translation>
    </message>
    <message>
        <source>Dial Business Phone</source>
        <translation>Geschäftstelefon wählen</translation>
    </message>
    <message>
        <source>Dial Home Phone</source>
        <translation>Privattelefon wählen</translation>
    </message>
    <message>
        <source>Set Preferences</source>
        <translation>Einstellungen festlegen</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Inhalt der Hilfe</translation>
    </message>
    <message>
        <source>Search For Help On</source>
        <translation>Hilfe suchen zu</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Hilfe verwenden</translation>
    </message>
    <message>
        <source>About Orvandy</source>
        <translation>Über Orvandy</translation>
    </message>
    <message>
        <source>Enter: edit the highlighted contact; Delete: delete it</source>
        <translation>Eingabe: den markierten Kontakt bearbeiten; Entf: ihn löschen</translation>
    </message>
    <message>
        <source>Phone numbers</source>
        <translation>Telefonnummern</translation>
    </message>
    <message>
        <source>Home:</source>
        <translation>Privat:</translation>
    </message>
    <message>
        <source>Business:</source>
        <translation>Geschäftlich:</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Durchw.:</translation>
    </message>
    <message>
        <source>Home phone</source>
        <translation>Privattelefon</translation>
    </message>
    <message>
        <source>Business phone</source>
        <translation>Geschäftstelefon</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Durchwahl</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Contacts:</source>
        <translation>Kontakte:</translation>
    </message>
    <message>
        <source>Number of contacts</source>
        <translation>Anzahl der Kontakte</translation>
    </message>
    <message>
        <source>Do you wish to delete this contact?</source>
        <translation>Möchten Sie diesen Kontakt löschen?</translation>
    </message>
    <message>
        <source>Move to White</source>
        <translation>In Weiße verschieben</translation>
    </message>
    <message>
        <source>Move contact to white pages</source>
        <translation>Kontakt in die Weißen Seiten verschieben</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Weiße Seiten</translation>
    </message>
    <message>
        <source>Go to white pages</source>
        <translation>Zu den Weißen Seiten wechseln</translation>
    </message>
    <message>
        <source>Move to Yellow</source>
        <translation>In Gelbe verschieben</translation>
    </message>
    <message>
        <source>Move contact to yellow pages</source>
        <translation>Kontakt in die Gelben Seiten verschieben</translation>
    </message>
    <message>
        <source>Go to yellow pages</source>
        <translation>Zu den Gelben Seiten wechseln</translation>
    </message>
    <message>
        <source>Dial &amp;Mobile Phone...</source>
        <translation>&amp;Mobiltelefon wählen...</translation>
    </message>
    <message>
        <source>Dial mobile phone number...</source>
        <translation>Mobilnummer wählen...</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>&amp;Jetzt abgleichen</translation>
    </message>
    <message>
        <source>Sync the contacts with the account&apos;s CardDAV server now</source>
        <translation>Die Kontakte jetzt mit dem CardDAV-Server des Kontos abgleichen</translation>
    </message>
    <message>
        <source>Orvandy closes as soon as the sync has finished...</source>
        <translation>Orvandy schließt, sobald der Abgleich beendet ist...</translation>
    </message>
    <message>
        <source>Sync Now: no account is set (Options, Preferences..., Sync)</source>
        <translation>Jetzt abgleichen: kein Konto eingerichtet (Optionen, Einstellungen..., Synchronisation)</translation>
    </message>
    <message>
        <source>Orvandy has no sync account yet: set its server, user name and password in Options, Preferences..., Sync.</source>
        <translation>Orvandy hat noch kein Konto zum Abgleichen: Server, Benutzername und Passwort unter Optionen, Einstellungen..., Synchronisation eintragen.</translation>
    </message>
    <message>
        <source>Syncing contacts...</source>
        <translation>Kontakte werden abgeglichen...</translation>
    </message>
    <message>
        <source>Orvandy cannot sync without its contact store, which could not be opened as Orvandy started.</source>
        <translation>Orvandy kann ohne seinen Kontaktspeicher nicht abgleichen, und dieser ließ sich beim Start von Orvandy nicht öffnen.</translation>
    </message>
    <message>
        <source>Syncing contacts: %1 of %2</source>
        <translation>Kontakte werden abgeglichen: %1 von %2</translation>
    </message>
    <message>
        <source>Synced with %1: %2 sent, %3 received, %4 merged, %5 deleted, %6 failed</source>
        <translation>Abgeglichen mit %1: %2 gesendet, %3 empfangen, %4 zusammengeführt, %5 gelöscht, %6 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Trust this certificate from now on, and sync again? Only a certificate of exactly this fingerprint will be accepted.</source>
        <translation>Diesem Zertifikat von nun an vertrauen und erneut abgleichen? Angenommen wird nur ein Zertifikat mit genau diesem Fingerabdruck.</translation>
    </message>
    <message>
        <source>Cannot write the trusted certificate to the settings file %1.</source>
        <translation>Das vertraute Zertifikat kann nicht in die Einstellungsdatei %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Orvandy: sync with %1</source>
        <translation>Orvandy: Abgleich mit %1</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Preference pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
    <message>
        <source>Close/Save Preferences</source>
        <translation>Einstellungen speichern und schließen</translation>
    </message>
    <message>
        <source>Save and close preferences</source>
        <translation>Einstellungen speichern und schließen</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>Dial Outside Line</source>
        <translation>Amtsholung wählen</translation>
    </message>
    <message>
        <source>Outside line prefix</source>
        <translation>Vorwahl für die Amtsholung</translation>
    </message>
    <message>
        <source>Long Distance Prefix</source>
        <translation>Fernvorwahl</translation>
    </message>
    <message>
        <source>Long distance prefix</source>
        <translation>Fernvorwahl</translation>
    </message>
    <message>
        <source>Local Area Code</source>
        <translation>Eigene Vorwahl</translation>
    </message>
    <message>
        <source>Local area code</source>
        <translation>Eigene Vorwahl</translation>
    </message>
    <message>
        <source>Modem Dial Prefix</source>
        <translation>Wählpräfix des Modems</translation>
    </message>
    <message>
        <source>Modem dial prefix</source>
        <translation>Wählpräfix des Modems</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Dial through the desktop&apos;s phone app
instead of the modem</source>
        <translation>Über die Telefon-App des Desktops
statt über das Modem wählen</translation>
    </message>
    <message>
        <source>Dial through the desktop&apos;s phone app instead of the modem</source>
        <translation>Über die Telefon-App des Desktops statt über das Modem wählen</translation>
    </message>
    <message>
        <source>The dial commands then hand the number, in international form, to the program your desktop has for telephone links (tel:): a softphone, or the app of a phone paired with this computer.</source>
        <translation>Die Wählbefehle geben die Nummer dann in internationaler Form an das Programm, das Ihr Desktop für Telefonlinks (tel:) hat: ein Softphone oder die App eines mit diesem Computer gekoppelten Telefons.</translation>
    </message>
    <message>
        <source>COM 1</source>
        <translation>COM 1</translation>
    </message>
    <message>
        <source>COM 2</source>
        <translation>COM 2</translation>
    </message>
    <message>
        <source>COM 3</source>
        <translation>COM 3</translation>
    </message>
    <message>
        <source>COM 4</source>
        <translation>COM 4</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Kanada</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Dänemark</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Niederlande</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norwegen</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Spanien</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Schweden</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>Vereinigte Staaten</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Anderes</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Phone App</source>
        <translation>Telefon-App</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
</context>
<context>
    <name>TfrmPrint</name>
    <message>
        <source>Print Contact Information</source>
        <translation>Kontaktinformationen drucken</translation>
    </message>
    <message>
        <source>Print Menu</source>
        <translation>Druckmenü</translation>
    </message>
    <message>
        <source>Close Print Screen</source>
        <translation>Druckfenster schließen</translation>
    </message>
    <message>
        <source>Close print screen</source>
        <translation>Druckfenster schließen</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Kontaktinfo drucken</translation>
    </message>
    <message>
        <source>Print contact info...</source>
        <translation>Kontaktinfo drucken...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Preview the phone list...</source>
        <translation>Vorschau der Telefonliste...</translation>
    </message>
    <message>
        <source>Choices</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Weiße Seiten</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Gelbe Seiten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Phone List</source>
        <translation>Telefonliste</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Contacts to print</source>
        <translation>Zu druckende Kontakte</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--format goes with --export</source>
        <translation>--format gehört zu --export</translation>
    </message>
    <message>
        <source>unknown format %1</source>
        <translation>unbekanntes Format %1</translation>
    </message>
    <message>
        <source>no file named</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message>
        <source>Exporting contacts</source>
        <translation>Kontakte werden exportiert</translation>
    </message>
    <message>
        <source>Orvandy: export</source>
        <translation>Orvandy: Export</translation>
    </message>
    <message>
        <source>Importing contacts</source>
        <translation>Kontakte werden importiert</translation>
    </message>
    <message>
        <source>Orvandy: import of %1</source>
        <translation>Orvandy: Import von %1</translation>
    </message>
    <message>
        <source>the contacts were added, but not flushed to disk: %1</source>
        <translation>die Kontakte wurden hinzugefügt, aber nicht auf die Platte geschrieben: %1</translation>
    </message>
    <message>
        <source>%1 holds no contacts</source>
        <translation>%1 enthält keine Kontakte</translation>
    </message>
    <message>
        <source>no card of %1 could be read</source>
        <translation>keine Karte aus %1 konnte gelesen werden</translation>
    </message>
    <message>
        <source>cannot create the program directory %1: %2</source>
        <translation>das Programmverzeichnis %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Orvandy is already running on the program directory %1. Only one copy at a time can work on the same contacts: use the window that is open, or close it first.</source>
        <translation>Orvandy läuft bereits mit dem Programmverzeichnis %1. Nur eine Kopie zugleich kann mit denselben Kontakten arbeiten: Verwenden Sie das geöffnete Fenster oder schließen Sie es zuerst.</translation>
    </message>
    <message>
        <source>Orvandy cannot make sure that it is the only copy working on the program directory %1, so it does not start: %2. Remove that lock file, or find out why it cannot be locked, and start Orvandy again.</source>
        <translation>Orvandy kann nicht sicherstellen, dass es die einzige Kopie ist, die mit dem Programmverzeichnis %1 arbeitet, und startet daher nicht: %2. Entfernen Sie diese Sperrdatei oder finden Sie heraus, warum sie nicht gesperrt werden kann, und starten Sie Orvandy erneut.</translation>
    </message>
    <message>
        <source>%1 needs a folder</source>
        <translation>%1 braucht einen Ordner</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>Cannot create the program directory %1: %2.</source>
        <translation>Das Programmverzeichnis %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>the program directory cannot be written, so it is not locked: %1</source>
        <translation>das Programmverzeichnis ist nicht beschreibbar und wird daher nicht gesperrt: %1</translation>
    </message>
    <message>
        <source>usage: orvandy [--program-dir DIR | DIR] [--ini-dir DIR]
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE
               [--format vcard3|vcard4|csv-google|csv-outlook]
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync
       orvandy --help | --version
</source>
        <translation>Aufruf: orvandy [--program-dir DIR | DIR] [--ini-dir DIR]
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE
                [--format vcard3|vcard4|csv-google|csv-outlook]
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync
        orvandy --help | --version
</translation>
    </message>
    <message>
        <source>
Orvandy keeps your contacts as the white pages (personal) and the yellow pages
(business). Without --import, --export or --sync it opens its main window.

Options:
  --program-dir DIR, DIR  keep the contacts (Orvandy3.dat, its backup Orvandy3.bak and
                          the notes files) in DIR, created when missing; default
                          $ORVANDY_PROGRAM_DIR, else $XDG_DATA_HOME/orvandy
                          (~/.local/share/orvandy)
  --ini-dir DIR           keep the settings file Orvandy.ini in DIR; default
                          $ORVANDY_INI_DIR, else $XDG_CONFIG_HOME (~/.config)
  --import FILE           add the contacts of a vCard (2.1, 3.0, 4.0) or CSV file,
                          without a window, and print the summary
  --export FILE           write every contact to FILE, without a window
  --format FORMAT         the export&apos;s format: vcard3 (vCard 3.0), vcard4 (vCard 4.0),
                          csv-google (Google Contacts&apos; CSV) or csv-outlook (Outlook&apos;s
                          CSV); default csv-google for a FILE named *.csv, else vcard3
  --sync                  sync the contacts with the CardDAV address book of the
                          account in the settings file&apos;s section [Sync], without a
                          window, and print the summary; the password comes from the
                          desktop&apos;s secret store, or from the file named by
                          $ORVANDY_SYNC_PASSWORD_FILE, which only its owner may read
  -h, --help              print this help and end
  --version               print the version and end

An option&apos;s value may also follow an equals sign (--import=FILE). With a window,
Qt&apos;s standard options (such as -platform or -style) are understood as well.

Exit status: 0 done (or the main window closed); 1 the command failed (a file
could not be read or written, held no contacts or no card that could be read,
the sync could not reach the server or left a card undone, the program
directory could not be created, or another copy of Orvandy holds it); 2 the
command line was not understood.
</source>
        <translation>
Orvandy verwaltet Ihre Kontakte als Weiße Seiten (privat) und Gelbe Seiten
(geschäftlich). Ohne --import, --export oder --sync öffnet es sein Hauptfenster.

Optionen:
  --program-dir DIR, DIR  die Kontakte (Orvandy3.dat, ihre Sicherung Orvandy3.bak
                          und die Notizdateien) in DIR ablegen, das bei Bedarf
                          angelegt wird; Vorgabe $ORVANDY_PROGRAM_DIR, sonst
                          $XDG_DATA_HOME/orvandy (~/.local/share/orvandy)
  --ini-dir DIR           die Einstellungsdatei Orvandy.ini in DIR ablegen; Vorgabe
                          $ORVANDY_INI_DIR, sonst $XDG_CONFIG_HOME (~/.config)
  --import FILE           die Kontakte einer vCard- (2.1, 3.0, 4.0) oder CSV-Datei
                          ohne Fenster hinzufügen und die Übersicht ausgeben
  --export FILE           alle Kontakte ohne Fenster in FILE schreiben
  --format FORMAT         Format des Exports: vcard3 (vCard 3.0), vcard4 (vCard 4.0),
                          csv-google (CSV für Google) oder csv-outlook (CSV für
                          Outlook); Vorgabe csv-google bei FILE *.csv, sonst vcard3
  --sync                  die Kontakte ohne Fenster mit dem CardDAV-Adressbuch des
                          Kontos in [Sync] der Einstellungsdatei abgleichen und die
                          Übersicht ausgeben; das Passwort kommt aus dem Schlüsselbund
                          des Desktops oder aus der Datei $ORVANDY_SYNC_PASSWORD_FILE,
                          die nur ihr Besitzer lesen darf
  -h, --help              diese Hilfe ausgeben und beenden
  --version               die Version ausgeben und beenden

Der Wert einer Option darf auch nach einem Gleichheitszeichen folgen
(--import=FILE). Mit Fenster gelten auch Qt-Optionen wie -platform und -style.

Rückgabewert: 0 erledigt (oder Hauptfenster geschlossen); 1 Befehl fehlgeschlagen
(eine Datei war nicht les- oder schreibbar, enthielt keine Kontakte oder keine
lesbare Karte, der Abgleich erreichte den Server nicht oder ließ eine Karte
unerledigt, das Programmverzeichnis war nicht anlegbar, oder eine andere Kopie
von Orvandy hält es); 2 die Befehlszeile wurde nicht verstanden.
</translation>
    </message>
    <message>
        <source>only one --import, --export or --sync at a time</source>
        <translation>nur ein --import, --export oder --sync auf einmal</translation>
    </message>
    <message>
        <source>no sync account: Server is not set in section [Sync] of %1</source>
        <translation>kein Konto für den Abgleich: Server ist im Abschnitt [Sync] von %1 nicht gesetzt</translation>
    </message>
    <message>
        <source>Syncing contacts</source>
        <translation>Kontakte werden abgeglichen</translation>
    </message>
    <message>
        <source>Orvandy: sync with %1</source>
        <translation>Orvandy: Abgleich mit %1</translation>
    </message>
</context>
<context>
    <name>chrome</name>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation>I&amp;Explorer-Stil</translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation>Symbolleiste mit flachen Schaltflächen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Standard Style</source>
        <translation>&amp;Standardstil</translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation>Symbolleiste mit erhabenen Schaltflächen anzeigen</translation>
    </message>
</context>
<context>
    <name>controls</name>
    <message>
        <source>%1 is an invalid tab stop</source>
        <translation>%1 ist kein gültiger Tabstopp</translation>
    </message>
</context>
<context>
    <name>dial</name>
    <message>
        <source>Turn local long distance off</source>
        <translation>Ortsnahe Ferngespräche ausschalten</translation>
    </message>
    <message>
        <source>Turn local long distance on</source>
        <translation>Ortsnahe Ferngespräche einschalten</translation>
    </message>
    <message>
        <source>Bad Comm Port ID</source>
        <translation>Ungültige Kennung der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>Comm Port in use by another program</source>
        <translation>Serielle Schnittstelle wird von einem anderen Programm benutzt</translation>
    </message>
    <message>
        <source>Comm Port Hardware Problem</source>
        <translation>Hardwareproblem an der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>Unexpected error Opening Comm Port</source>
        <translation>Unerwarteter Fehler beim Öffnen der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>Do you wish to dial a 1 before this number?</source>
        <translation>Möchten Sie vor dieser Nummer eine 1 wählen?</translation>
    </message>
    <message>
        <source>home</source>
        <translation>private</translation>
    </message>
    <message>
        <source>business</source>
        <translation>geschäftliche</translation>
    </message>
    <message>
        <source>%1 cannot be dialled: only digits may stand where its area code, exchange and number go, and the modem would take anything else as a command. Correct the %2 phone number in the contact&apos;s editor.</source>
        <translation>%1 kann nicht gewählt werden: Wo Vorwahl, Amt und Rufnummer stehen, sind nur Ziffern erlaubt, und alles andere nähme das Modem als Befehl. Korrigieren Sie die %2 Telefonnummer im Editor des Kontakts.</translation>
    </message>
    <message>
        <source>The modem command for %1 would be longer than the %2 characters a modem takes, and a number cut short dials someone else. Shorten the Modem Dial Prefix in Preferences.</source>
        <translation>Der Modembefehl für %1 wäre länger als die %2 Zeichen, die ein Modem annimmt, und eine gekürzte Nummer ruft jemand anderen an. Kürzen Sie das Wählpräfix des Modems in den Einstellungen.</translation>
    </message>
    <message>
        <source>Dial %1 on port %2 now?</source>
        <translation>%1 jetzt über Anschluss %2 wählen?</translation>
    </message>
    <message>
        <source>Don&apos;t forget to ask for extension %1.</source>
        <translation>Vergessen Sie nicht, nach Durchwahl %1 zu fragen.</translation>
    </message>
    <message>
        <source>Pick up your telephone.</source>
        <translation>Nehmen Sie den Hörer ab.</translation>
    </message>
    <message>
        <source>This contact has no %1 phone number to call. Enter it in the contact&apos;s editor.</source>
        <translation>Dieser Kontakt hat keine %1 Telefonnummer zum Anrufen. Tragen Sie sie im Editor des Kontakts ein.</translation>
    </message>
    <message>
        <source>The phone app needs to know which country %1 is in. Choose the contact&apos;s %2 country in the editor, or write the number with + and its country code.</source>
        <translation>Die Telefon-App muss wissen, in welchem Land %1 liegt. Wählen Sie im Editor das Land für die %2 Nummer des Kontakts, oder schreiben Sie die Nummer mit + und ihrer Landesvorwahl.</translation>
    </message>
    <message>
        <source>%1 is not a valid telephone number in %2. Correct the %3 phone number in the contact&apos;s editor.</source>
        <translation>%1 ist keine gültige Telefonnummer in %2. Korrigieren Sie die %3 Telefonnummer im Editor des Kontakts.</translation>
    </message>
    <message>
        <source>The number</source>
        <translation>Die Nummer</translation>
    </message>
    <message>
        <source>any country</source>
        <translation>irgendeinem Land</translation>
    </message>
    <message>
        <source>No program on this desktop takes phone links (tel:). Set up a phone app or softphone for them, or turn off &quot;Dial through the desktop&apos;s phone app instead of the modem&quot; in Preferences to dial through the modem.</source>
        <translation>Kein Programm dieses Desktops nimmt Telefonlinks (tel:) an. Richten Sie dafür eine Telefon-App oder ein Softphone ein, oder schalten Sie in den Einstellungen „Dial through the desktop&apos;s phone app instead of the modem“ aus, um über das Modem zu wählen.</translation>
    </message>
    <message>
        <source>Call %1 with the phone app?</source>
        <translation>%1 mit der Telefon-App anrufen?</translation>
    </message>
    <message>
        <source>The desktop did not take the link %1 for the phone app. Check the phone app&apos;s set-up.</source>
        <translation>Der Desktop hat den Link %1 für die Telefon-App nicht angenommen. Prüfen Sie die Einrichtung der Telefon-App.</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>mobile</translation>
    </message>
</context>
<context>
    <name>dialogs</name>
    <message>
        <source>the program cannot take termination signals</source>
        <translation>das Programm kann keine Beendigungssignale empfangen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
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
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>find</name>
    <message>
        <source>Type a name, company, city, e-mail address or phone number</source>
        <translation>Geben Sie einen Namen, eine Firma, einen Ort, eine E-Mail-Adresse oder eine Telefonnummer ein</translation>
    </message>
    <message>
        <source>No contact found</source>
        <translation>Kein Kontakt gefunden</translation>
    </message>
    <message>
        <source>%1 contact found</source>
        <translation>%1 Kontakt gefunden</translation>
    </message>
    <message>
        <source>%1 contacts found</source>
        <translation>%1 Kontakte gefunden</translation>
    </message>
    <message>
        <source>White and Yellow Pages</source>
        <translation>Weiße und Gelbe Seiten</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Weiße Seiten</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Gelbe Seiten</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>a topic needs a name of letters, digits, &quot;-&quot; and &quot;_&quot;</source>
        <translation>ein Thema braucht einen Namen aus Buchstaben, Ziffern, „-“ und „_“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a context number</source>
        <translation>„%1“ ist keine Kontextnummer</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>die Datei ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>topic &quot;%1&quot; has no @title line</source>
        <translation>Thema „%1“ hat keine @title-Zeile</translation>
    </message>
    <message>
        <source>a second topic named &quot;%1&quot;</source>
        <translation>ein zweites Thema namens „%1“</translation>
    </message>
    <message>
        <source>a second topic with the context number %1</source>
        <translation>ein zweites Thema mit der Kontextnummer %1</translation>
    </message>
    <message>
        <source>only comments and one @window line may stand before the first topic</source>
        <translation>vor dem ersten Thema dürfen nur Kommentare und eine @window-Zeile stehen</translation>
    </message>
    <message>
        <source>a topic has one @title line with its heading</source>
        <translation>ein Thema hat genau eine @title-Zeile mit seiner Überschrift</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header line here (write @@ for a body line beginning with @)</source>
        <translation>„%1“ ist hier keine Kopfzeile (schreiben Sie @@ für eine Textzeile, die mit @ beginnt)</translation>
    </message>
    <message>
        <source>the file holds no topic</source>
        <translation>die Datei enthält kein Thema</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>the name is not that of a file</source>
        <translation>der Name ist nicht der einer Datei</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Hilfethema</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic &quot;%2&quot;.</source>
        <translation>Die Hilfedatei „%1“ hat kein Thema „%2“.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Type a &amp;word, or select one from the list:</source>
        <translation>Geben Sie ein &amp;Wort ein oder wählen Sie eines aus der Liste:</translation>
    </message>
    <message>
        <source>Type a word</source>
        <translation>Geben Sie ein Wort ein</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>&amp;Topics found:</source>
        <translation>Gefundene &amp;Themen:</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Hilfe verwenden</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is damaged and cannot be shown (%2).</source>
        <translation>Die Hilfedatei „%1“ ist beschädigt und kann nicht angezeigt werden (%2).</translation>
    </message>
    <message>
        <source>Cannot open the help file &quot;%1&quot;: %2.</source>
        <translation>Die Hilfedatei „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic with the context number %2.</source>
        <translation>Die Hilfedatei „%1“ hat kein Thema mit der Kontextnummer %2.</translation>
    </message>
</context>
<context>
    <name>interchange</name>
    <message>
        <source>the row has %1 fields where the header has %2</source>
        <translation>die Zeile hat %1 Felder, die Kopfzeile %2</translation>
    </message>
    <message>
        <source>line %1 has a quote out of place</source>
        <translation>Zeile %1 hat ein Anführungszeichen an falscher Stelle</translation>
    </message>
    <message>
        <source>the row&apos;s quoted field never ends</source>
        <translation>das Feld in Anführungszeichen endet nie</translation>
    </message>
    <message>
        <source>%1 is neither a vCard file nor a CSV file with a header row of contact columns</source>
        <translation>%1 ist weder eine vCard-Datei noch eine CSV-Datei mit einer Kopfzeile aus Kontaktspalten</translation>
    </message>
    <message>
        <source>%1; nothing was imported</source>
        <translation>%1; es wurde nichts importiert</translation>
    </message>
    <message>
        <source>the card has no name, e-mail or phone</source>
        <translation>die Karte hat weder Namen noch E-Mail noch Telefon</translation>
    </message>
    <message>
        <source>The data file has room for no more contacts: nothing was imported</source>
        <translation>Die Datendatei hat keinen Platz für weitere Kontakte: Es wurde nichts importiert</translation>
    </message>
    <message>
        <source>Contacts are not exported over %1: it is the program&apos;s own file</source>
        <translation>Kontakte werden nicht über %1 exportiert: Das ist die eigene Datei des Programms</translation>
    </message>
    <message>
        <source>the data file ends in a partial record, which was left out</source>
        <translation>die Datendatei endet mit einem unvollständigen Datensatz, der ausgelassen wurde</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Contacts added:			%1</source>
        <translation>Hinzugefügte Kontakte:		%1</translation>
    </message>
    <message>
        <source>Already present, not added:	%1</source>
        <translation>Schon vorhanden, nicht hinzugefügt:	%1</translation>
    </message>
    <message>
        <source>Changed to fit:			%1</source>
        <translation>Passend geändert:		%1</translation>
    </message>
    <message>
        <source>Skipped:			%1</source>
        <translation>Übersprungen:			%1</translation>
    </message>
    <message>
        <source>The contacts were added, but their folder could not be flushed to disk: %1</source>
        <translation>Die Kontakte wurden hinzugefügt, aber ihr Ordner konnte nicht auf die Platte geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Changed to fit:</source>
        <translation>Passend geändert:</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Zeile %1, %2: %3</translation>
    </message>
    <message>
        <source>Skipped:</source>
        <translation>Übersprungen:</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Contacts exported:	%1</source>
        <translation>Exportierte Kontakte:	%1</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>Nach: %1</translation>
    </message>
    <message>
        <source>Not exported:</source>
        <translation>Nicht exportiert:</translation>
    </message>
    <message>
        <source>Stopped: nothing was changed</source>
        <translation>Abgebrochen: Es wurde nichts geändert</translation>
    </message>
    <message>
        <source>contact name</source>
        <translation>Kontaktname</translation>
    </message>
    <message>
        <source>last name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>first name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>home address</source>
        <translation>Privatadresse</translation>
    </message>
    <message>
        <source>apt</source>
        <translation>Wohnung</translation>
    </message>
    <message>
        <source>home city</source>
        <translation>Wohnort</translation>
    </message>
    <message>
        <source>home state</source>
        <translation>Staat (privat)</translation>
    </message>
    <message>
        <source>home zip</source>
        <translation>PLZ (privat)</translation>
    </message>
    <message>
        <source>home country</source>
        <translation>Land (privat)</translation>
    </message>
    <message>
        <source>home phone</source>
        <translation>Privattelefon</translation>
    </message>
    <message>
        <source>home email</source>
        <translation>private E-Mail</translation>
    </message>
    <message>
        <source>relation</source>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>business address</source>
        <translation>Geschäftsadresse</translation>
    </message>
    <message>
        <source>suite</source>
        <translation>Büro</translation>
    </message>
    <message>
        <source>business city</source>
        <translation>Ort (geschäftlich)</translation>
    </message>
    <message>
        <source>business state</source>
        <translation>Staat (geschäftlich)</translation>
    </message>
    <message>
        <source>business zip</source>
        <translation>PLZ (geschäftlich)</translation>
    </message>
    <message>
        <source>business country</source>
        <translation>Land (geschäftlich)</translation>
    </message>
    <message>
        <source>business phone</source>
        <translation>Geschäftstelefon</translation>
    </message>
    <message>
        <source>ext</source>
        <translation>Durchwahl</translation>
    </message>
    <message>
        <source>fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>business email</source>
        <translation>geschäftliche E-Mail</translation>
    </message>
    <message>
        <source>web site</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>last date</source>
        <translation>letzter Kontakt</translation>
    </message>
    <message>
        <source>the card has no END:VCARD line</source>
        <translation>die Karte hat keine END:VCARD-Zeile</translation>
    </message>
    <message>
        <source>line %1 is not a vCard property</source>
        <translation>Zeile %1 ist keine vCard-Eigenschaft</translation>
    </message>
    <message>
        <source>text outside a card</source>
        <translation>Text außerhalb einer Karte</translation>
    </message>
    <message>
        <source>the card has no VERSION line</source>
        <translation>die Karte hat keine VERSION-Zeile</translation>
    </message>
    <message>
        <source>vCard version %1 is not known</source>
        <translation>vCard-Version %1 ist unbekannt</translation>
    </message>
    <message>
        <source>line %1: character set %2 is not known</source>
        <translation>Zeile %1: Zeichensatz %2 ist unbekannt</translation>
    </message>
    <message>
        <source>notes: a line longer than a notes line is wrapped at %1 characters</source>
        <translation>Notizen: eine Zeile, länger als eine Notizzeile, bei %1 Zeichen umbrochen</translation>
    </message>
    <message>
        <source>notes: %1 lines longer than a notes line are wrapped at %2 characters</source>
        <translation>Notizen: %1 Zeilen, länger als eine Notizzeile, bei %2 Zeichen umbrochen</translation>
    </message>
    <message>
        <source>%1: %2 does not fit the field whole; it is kept beside the record</source>
        <translation>%1: %2 passt nicht ganz in das Feld; es wird neben dem Datensatz aufbewahrt</translation>
    </message>
    <message>
        <source>%1: %2 cut to %3 characters, %4; its whole text is kept</source>
        <translation>%1: %2 auf %3 Zeichen gekürzt, %4; der ganze Text wird aufbewahrt</translation>
    </message>
    <message>
        <source>%1: %2 stored as %3; its whole text is kept</source>
        <translation>%1: %2 gespeichert als %3; der ganze Text wird aufbewahrt</translation>
    </message>
    <message>
        <source>%1: %2 is no date with a year, left empty; its text is kept</source>
        <translation>%1: %2 ist kein Datum mit Jahr, leer gelassen; der Text wird aufbewahrt</translation>
    </message>
    <message>
        <source>category %1: no category has that name; it is kept beside the record</source>
        <translation>Kategorie %1: keine Kategorie hat diesen Namen; sie wird neben dem Datensatz aufbewahrt</translation>
    </message>
    <message>
        <source>notes: characters outside Windows-1252 replaced; the whole text is kept</source>
        <translation>Notizen: Zeichen außerhalb von Windows-1252 ersetzt; der ganze Text wird aufbewahrt</translation>
    </message>
    <message>
        <source>the row is longer than %1 bytes</source>
        <translation>die Zeile ist länger als %1 Bytes</translation>
    </message>
    <message>
        <source>The header row of %1 has more than %2 columns or %3 bytes: nothing was imported</source>
        <translation>Die Kopfzeile von %1 hat mehr als %2 Spalten oder %3 Bytes: nichts wurde importiert</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>Zeile %1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>the card is longer than %1 bytes</source>
        <translation>die Karte ist länger als %1 Bytes</translation>
    </message>
</context>
<context>
    <name>intl</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
</context>
<context>
    <name>links</name>
    <message>
        <source>&quot;%1&quot; is not a valid e-mail address</source>
        <translation>„%1“ ist keine gültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>There is no e-mail address to send to</source>
        <translation>Es gibt keine E-Mail-Adresse, an die gesendet werden kann</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: only http and https web sites are opened</source>
        <translation>„%1“ kann nicht geöffnet werden: Nur Websites mit http und https werden geöffnet</translation>
    </message>
    <message>
        <source>There is no web site to open</source>
        <translation>Es gibt keine Website zum Öffnen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid web site address</source>
        <translation>„%1“ ist keine gültige Website-Adresse</translation>
    </message>
    <message>
        <source>The desktop has no program to open %1 links with, or it could not be started</source>
        <translation>Der Desktop hat kein Programm, das %1-Links öffnet, oder es konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Orvandy - All Categories</source>
        <translation>Orvandy - Alle Kategorien</translation>
    </message>
    <message>
        <source>Orvandy - %1</source>
        <translation>Orvandy - %1</translation>
    </message>
</context>
<context>
    <name>printer</name>
    <message>
        <source>The printer &quot;%1&quot; %2</source>
        <translation>Der Drucker „%1“ %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>is already printing a job</source>
        <translation>druckt bereits einen Auftrag</translation>
    </message>
    <message>
        <source>could not start the print job</source>
        <translation>konnte den Druckauftrag nicht beginnen</translation>
    </message>
    <message>
        <source>has no print job open</source>
        <translation>hat keinen Druckauftrag offen</translation>
    </message>
    <message>
        <source>could not start a new page</source>
        <translation>konnte keine neue Seite beginnen</translation>
    </message>
    <message>
        <source>did not accept the print job</source>
        <translation>hat den Druckauftrag nicht angenommen</translation>
    </message>
    <message>
        <source>the queue does not accept jobs</source>
        <translation>die Warteschlange nimmt keine Aufträge an</translation>
    </message>
    <message>
        <source>PDF file %1</source>
        <translation>PDF-Datei %1</translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation>(kein Drucker)</translation>
    </message>
    <message>
        <source>no printer is installed</source>
        <translation>es ist kein Drucker eingerichtet</translation>
    </message>
    <message>
        <source>the printer is not known to the print system</source>
        <translation>das Drucksystem kennt den Drucker nicht</translation>
    </message>
    <message>
        <source>the printer cannot be used</source>
        <translation>der Drucker kann nicht benutzt werden</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the printer did not start the job</source>
        <translation>der Drucker hat den Auftrag nicht begonnen</translation>
    </message>
    <message>
        <source>the print system refused the job</source>
        <translation>das Drucksystem hat den Auftrag abgelehnt</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too short for one line of the phone list; nothing was printed</source>
        <translation>Der bedruckbare Bereich des Druckers „%1“ ist zu kurz für eine Zeile der Telefonliste; es wurde nichts gedruckt</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Contact Phone List - %1</source>
        <translation>Telefonliste der Kontakte - %1</translation>
    </message>
    <message>
        <source>Page - %1</source>
        <translation>Seite - %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>Telefon privat</translation>
    </message>
    <message>
        <source>Business Phone</source>
        <translation>Telefon geschäftlich</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Durchwahl</translation>
    </message>
    <message>
        <source>%1 phone list is now printing!</source>
        <translation>Die Telefonliste %1 wird jetzt gedruckt!</translation>
    </message>
    <message>
        <source>Number of Contacts:    %1</source>
        <translation>Anzahl der Kontakte:    %1</translation>
    </message>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too short for one line of the contact sheet; nothing was printed</source>
        <translation>Der bedruckbare Bereich des Druckers „%1“ ist zu kurz für eine Zeile des Kontaktblatts; es wurde nichts gedruckt</translation>
    </message>
    <message>
        <source>Personal Information:</source>
        <translation>Private Angaben:</translation>
    </message>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too narrow for the columns of the contact sheet; nothing was printed</source>
        <translation>Der bedruckbare Bereich des Druckers „%1“ ist zu schmal für die Spalten des Kontaktblatts; es wurde nichts gedruckt</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Home Address:</source>
        <translation>Privatadresse:</translation>
    </message>
    <message>
        <source>Apartment:</source>
        <translation>Wohnung:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Staat:</translation>
    </message>
    <message>
        <source>Zip Code:</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Relation:</source>
        <translation>Beziehung:</translation>
    </message>
    <message>
        <source>Birthday:</source>
        <translation>Geburtstag:</translation>
    </message>
    <message>
        <source>Business Information:</source>
        <translation>Geschäftliche Angaben:</translation>
    </message>
    <message>
        <source>Company Name:</source>
        <translation>Firmenname:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Suite:</source>
        <translation>Büro:</translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation>Durchwahl:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Web-Site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Last Contact:</source>
        <translation>Letzter Kontakt:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Kategorien:</translation>
    </message>
    <message>
        <source>White Pages:</source>
        <translation>Weiße Seiten:</translation>
    </message>
    <message>
        <source>Yellow Pages:</source>
        <translation>Gelbe Seiten:</translation>
    </message>
    <message>
        <source>All Categories:</source>
        <translation>Alle Kategorien:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Contact Information for %1 as of %2</source>
        <translation>Kontaktinformationen für %1 vom %2</translation>
    </message>
    <message>
        <source>Mobile Phone:</source>
        <translation>Mobiltelefon:</translation>
    </message>
    <message>
        <source>Phone (%1):</source>
        <translation>Telefon (%1):</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>E-mail (%1):</source>
        <translation>E-Mail (%1):</translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it could not be read earlier in this run</source>
        <translation>sie konnte in diesem Lauf schon zuvor nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1 (%2); the program goes on with its default settings and leaves the file as it is</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden (%2); das Programm arbeitet mit seinen Standardeinstellungen weiter und lässt die Datei, wie sie ist</translation>
    </message>
</context>
<context>
    <name>rtl</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation>Ungültiges Laufwerk</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige numerische Eingabe</translation>
    </message>
    <message>
        <source>Device write fault</source>
        <translation>Schreibfehler des Geräts</translation>
    </message>
    <message>
        <source>Device read fault</source>
        <translation>Lesefehler des Geräts</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Not a regular file but a directory</source>
        <translation>Keine gewöhnliche Datei, sondern ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a regular file but a named pipe (FIFO)</source>
        <translation>Keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>Not a regular file but a socket</source>
        <translation>Keine gewöhnliche Datei, sondern ein Socket</translation>
    </message>
    <message>
        <source>Not a regular file but a symbolic link</source>
        <translation>Keine gewöhnliche Datei, sondern ein symbolischer Link</translation>
    </message>
    <message>
        <source>Not a regular file but a device</source>
        <translation>Keine gewöhnliche Datei, sondern ein Gerät</translation>
    </message>
    <message>
        <source>Not a regular file but not a file of data</source>
        <translation>Keine gewöhnliche Datei und keine Datei mit Daten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Datei %1 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 record</source>
        <translation>%1 Datensatz</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <source>The data file %1 holds more than 32,768 contacts in use, more than a backup can number; the previous backup is kept as it was</source>
        <translation>Die Datendatei %1 enthält mehr als 32.768 benutzte Kontakte, mehr als eine Sicherung nummerieren kann; die vorige Sicherung bleibt, wie sie war</translation>
    </message>
    <message>
        <source>The backup is not restored: the data file %1 holds %2 past position 32,767, which this program cannot address, and restoring would lose them. The data file is kept as it was</source>
        <translation>Die Sicherung wird nicht wiederhergestellt: Die Datendatei %1 enthält %2 hinter Position 32.767, die dieses Programm nicht ansprechen kann, und das Wiederherstellen würde sie verlieren. Die Datendatei bleibt, wie sie war</translation>
    </message>
    <message>
        <source>The backup %1 holds %2, more than the 32,768 a data file can address; it is not restored and the data file is kept as it was</source>
        <translation>Die Sicherung %1 enthält %2, mehr als die 32.768, die eine Datendatei ansprechen kann; sie wird nicht wiederhergestellt, und die Datendatei bleibt, wie sie war</translation>
    </message>
    <message>
        <source>Total Records Processed:	%1</source>
        <translation>Verarbeitete Datensätze:	%1</translation>
    </message>
    <message>
        <source>Total Records Purged: 		%1</source>
        <translation>Entfernte Datensätze: 		%1</translation>
    </message>
    <message>
        <source>Total Records Backed Up: 	%1</source>
        <translation>Gesicherte Datensätze: 	%1</translation>
    </message>
    <message>
        <source>Total Records Restored:		%1</source>
        <translation>Wiederhergestellte Datensätze:	%1</translation>
    </message>
    <message>
        <source>There is no backup file to restore!</source>
        <translation>Es gibt keine Sicherungsdatei zum Wiederherstellen!</translation>
    </message>
    <message>
        <source>The contact &quot;%1&quot; cannot be brought back: its record in the data file has changed since it was deleted</source>
        <translation>Der Kontakt „%1“ kann nicht zurückgeholt werden: Sein Datensatz in der Datendatei hat sich seit dem Löschen geändert</translation>
    </message>
    <message>
        <source>The older data file %1 holds more than 32,768 contacts, more than a data file can address; it is not converted, and both files are kept as they were</source>
        <translation>Die ältere Datendatei %1 enthält mehr als 32.768 Kontakte, mehr als eine Datendatei ansprechen kann; sie wird nicht umgewandelt, und beide Dateien bleiben, wie sie waren</translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the contact on file. Convert it now?</source>
        <translation>Eine ältere Orvandy-Datendatei wurde gefunden. Das Umwandeln ersetzt den gespeicherten Kontakt. Jetzt umwandeln?</translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the %1 contacts on file. Convert it now?</source>
        <translation>Eine ältere Orvandy-Datendatei wurde gefunden. Das Umwandeln ersetzt die %1 gespeicherten Kontakte. Jetzt umwandeln?</translation>
    </message>
    <message>
        <source>The older data file was converted, but &quot;%1&quot; could not be deleted (%2). Delete it yourself; until then it is offered for conversion again.</source>
        <translation>Die ältere Datendatei wurde umgewandelt, aber „%1“ konnte nicht gelöscht werden (%2). Löschen Sie sie selbst; bis dahin wird sie erneut zum Umwandeln angeboten.</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records and %2 more past the last position this program can address. A purge would lose those, so it is refused; move some contacts out of the file with the program that wrote them</source>
        <translation>Die Kontaktdatei %1 ist voll: Sie enthält schon 32.768 Datensätze und %2 weitere hinter der letzten Position, die dieses Programm ansprechen kann. Ein Bereinigen würde diese verlieren und wird daher abgelehnt; verschieben Sie einige Kontakte mit dem Programm, das sie geschrieben hat, aus der Datei</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records. Back it up and restore it to purge the deleted one, which makes room for as many new contacts</source>
        <translation>Die Kontaktdatei %1 ist voll: Sie enthält schon 32.768 Datensätze. Sichern Sie sie und stellen Sie sie wieder her, um den gelöschten zu entfernen; das schafft Platz für ebenso viele neue Kontakte</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records. Back it up and restore it to purge the %2 deleted ones, which makes room for as many new contacts</source>
        <translation>Die Kontaktdatei %1 ist voll: Sie enthält schon 32.768 Datensätze. Sichern Sie sie und stellen Sie sie wieder her, um die %2 gelöschten zu entfernen; das schafft Platz für ebenso viele neue Kontakte</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records and none of them is deleted, so a purge frees no room. Delete the contacts you no longer need, then back up and restore to purge them</source>
        <translation>Die Kontaktdatei %1 ist voll: Sie enthält schon 32.768 Datensätze, und keiner davon ist gelöscht, sodass ein Bereinigen keinen Platz schafft. Löschen Sie die Kontakte, die Sie nicht mehr brauchen, und sichern und wiederherstellen Sie dann, um sie zu entfernen</translation>
    </message>
    <message>
        <source>one record</source>
        <translation>einen Datensatz</translation>
    </message>
    <message>
        <source>The data file %1 holds %2 past position 32,767, the last one this program can address. They are not listed, and they are kept as they are: restoring a backup over this file is refused so that they are not lost. Move contacts out of the file with the program that wrote it.</source>
        <translation>Die Datendatei %1 enthält %2 hinter Position 32.767, der letzten, die dieses Programm ansprechen kann. Sie werden nicht aufgeführt und bleiben, wie sie sind: Das Wiederherstellen einer Sicherung über diese Datei wird abgelehnt, damit sie nicht verloren gehen. Verschieben Sie Kontakte mit dem Programm, das die Datei geschrieben hat, aus ihr heraus.</translation>
    </message>
    <message>
        <source>%1 is already in Orvandy. Save this contact too?</source>
        <translation>%1 ist schon in Orvandy. Diesen Kontakt trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 is already in Orvandy (%2). Save this contact too?</source>
        <translation>%1 ist schon in Orvandy (%2). Diesen Kontakt trotzdem speichern?</translation>
    </message>
    <message>
        <source>cannot use the journal mode %1</source>
        <translation>der Journalmodus %1 kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>a contact row went missing</source>
        <translation>eine Kontaktzeile ist verschwunden</translation>
    </message>
    <message>
        <source>The data kept beside 1 contact in %1 no longer matches a record of the data file. It is kept aside, attached to no contact</source>
        <translation>Die neben 1 Kontakt in %1 gespeicherten Daten passen zu keinem Datensatz der Datendatei mehr. Sie werden beiseitegelegt und keinem Kontakt zugeordnet</translation>
    </message>
    <message>
        <source>The data kept beside %1 contacts in %2 no longer matches a record of the data file. It is kept aside, attached to no contact</source>
        <translation>Die neben %1 Kontakten in %2 gespeicherten Daten passen zu keinem Datensatz der Datendatei mehr. Sie werden beiseitegelegt und keinem Kontakt zugeordnet</translation>
    </message>
    <message>
        <source>The contact store %1 %2. Orvandy goes on without the data kept beside the contacts and leaves that file as it is</source>
        <translation>Der Kontaktspeicher %1 %2. Orvandy arbeitet ohne die neben den Kontakten gespeicherten Daten weiter und lässt diese Datei unverändert</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>is a named pipe, not a file</source>
        <translation>ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>may not be written</source>
        <translation>darf nicht geschrieben werden</translation>
    </message>
    <message>
        <source>is a database of another program</source>
        <translation>ist eine Datenbank eines anderen Programms</translation>
    </message>
    <message>
        <source>was written by a newer release of Orvandy</source>
        <translation>wurde von einer neueren Version von Orvandy geschrieben</translation>
    </message>
    <message>
        <source>is damaged or is not a database</source>
        <translation>ist beschädigt oder keine Datenbank</translation>
    </message>
    <message>
        <source>is locked by another program</source>
        <translation>ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>cannot be written: the disk is full</source>
        <translation>kann nicht geschrieben werden: der Datenträger ist voll</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>home</source>
        <translation>privat</translation>
    </message>
    <message>
        <source>work</source>
        <translation>geschäftlich</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>mobil</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>pager</source>
        <translation>Pager</translation>
    </message>
    <message>
        <source>text messages</source>
        <translation>Kurznachrichten</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>preferred</source>
        <translation>bevorzugt</translation>
    </message>
</context>
<context>
    <name>sync</name>
    <message>
        <source>The server %1 sent an answer that cannot be read: %2.</source>
        <translation>Der Server %1 hat eine Antwort geschickt, die sich nicht lesen lässt: %2.</translation>
    </message>
    <message>
        <source>The server %1 redirects from HTTPS to plain HTTP: refused.</source>
        <translation>Der Server %1 leitet von HTTPS auf unverschlüsseltes HTTP um: abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 redirects to another server, %2: refused.</source>
        <translation>Der Server %1 leitet auf einen anderen Server um, %2: abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 redirects more than %2 times.</source>
        <translation>Der Server %1 leitet öfter als %2-mal um.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted (%2). Its SHA-256 fingerprint is %3.</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut (%2). Sein SHA-256-Fingerabdruck ist %3.</translation>
    </message>
    <message>
        <source>The server %1 announced an answer of %2 bytes, more than the %3 allowed.</source>
        <translation>Der Server %1 hat eine Antwort von %2 Byte angekündigt, mehr als die erlaubten %3.</translation>
    </message>
    <message>
        <source>The server %1 sent an answer larger than the %2 bytes allowed.</source>
        <translation>Der Server %1 hat eine Antwort geschickt, die größer ist als die erlaubten %2 Byte.</translation>
    </message>
    <message>
        <source>The server %1 did not answer within %2 seconds.</source>
        <translation>Der Server %1 hat nicht innerhalb von %2 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The server %1 asks for a user name and a password.</source>
        <translation>Der Server %1 verlangt einen Benutzernamen und ein Passwort.</translation>
    </message>
    <message>
        <source>The server %1 refused the user name or the password.</source>
        <translation>Der Server %1 hat den Benutzernamen oder das Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>Cannot reach the server %1: %2</source>
        <translation>Der Server %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The card changed on the server %1 meanwhile.</source>
        <translation>Die Karte wurde auf dem Server %1 inzwischen geändert.</translation>
    </message>
    <message>
        <source>The server %1 has nothing at %2.</source>
        <translation>Der Server %1 hat nichts unter %2.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to %3 %4.</source>
        <translation>Der Server %1 hat auf %3 %4 mit %2 geantwortet.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to %3 %4 where a multistatus was due.</source>
        <translation>Der Server %1 hat auf %3 %4 mit %2 geantwortet, wo ein Multistatus fällig war.</translation>
    </message>
    <message>
        <source>The server %1 named a card on another server, %2: skipped.</source>
        <translation>Der Server %1 hat eine Karte auf einem anderen Server genannt, %2: übersprungen.</translation>
    </message>
    <message>
        <source>The server %1 named %2, which is not a card of the address book %3: skipped.</source>
        <translation>Der Server %1 hat %2 genannt, was keine Karte des Adressbuchs %3 ist: übersprungen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server&apos;s address.</source>
        <translation>„%1“ ist keine Adresse eines Servers.</translation>
    </message>
    <message>
        <source>The server %1 does not say where the user&apos;s address books are.</source>
        <translation>Der Server %1 sagt nicht, wo die Adressbücher des Benutzers liegen.</translation>
    </message>
    <message>
        <source>The server %1 names the user on another server, %2: refused.</source>
        <translation>Der Server %1 nennt den Benutzer auf einem anderen Server, %2: abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 names no address book home for the user.</source>
        <translation>Der Server %1 nennt keinen Ort für die Adressbücher des Benutzers.</translation>
    </message>
    <message>
        <source>The server %1 puts the address books on another server, %2: refused.</source>
        <translation>Der Server %1 legt die Adressbücher auf einen anderen Server, %2: abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 has no address book for the user.</source>
        <translation>Der Server %1 hat kein Adressbuch für den Benutzer.</translation>
    </message>
    <message>
        <source>The server %1 gave no ETag for %2: skipped.</source>
        <translation>Der Server %1 hat für %2 kein ETag genannt: übersprungen.</translation>
    </message>
    <message>
        <source>The server %1 sent no sync token.</source>
        <translation>Der Server %1 hat kein Sync-Token geschickt.</translation>
    </message>
    <message>
        <source>The server %1 cut its listing into too many parts.</source>
        <translation>Der Server %1 hat seine Auflistung in zu viele Teile zerlegt.</translation>
    </message>
    <message>
        <source>The server %1 sent %2, which was not asked for: skipped.</source>
        <translation>Der Server %1 hat %2 geschickt, das nicht angefragt war: übersprungen.</translation>
    </message>
    <message>
        <source>The server %1 sent no card or no ETag for %2: skipped.</source>
        <translation>Der Server %1 hat für %2 keine Karte oder kein ETag geschickt: übersprungen.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to PUT %3.</source>
        <translation>Der Server %1 hat auf PUT %3 mit %2 geantwortet.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to DELETE %3.</source>
        <translation>Der Server %1 hat auf DELETE %3 mit %2 geantwortet.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not answer: %1</source>
        <translation>Der Passwortspeicher des Desktops hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store holds no password for %1.</source>
        <translation>Der Passwortspeicher des Desktops enthält kein Passwort für %1.</translation>
    </message>
    <message>
        <source>The password file %1 is a symbolic link, not a regular file: refused.</source>
        <translation>Die Passwortdatei %1 ist ein symbolischer Link, keine gewöhnliche Datei: abgelehnt.</translation>
    </message>
    <message>
        <source>Cannot open the password file %1: %2</source>
        <translation>Die Passwortdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The password file %1 is not a regular file: refused.</source>
        <translation>Die Passwortdatei %1 ist keine gewöhnliche Datei: abgelehnt.</translation>
    </message>
    <message>
        <source>The password file %1 belongs to another user (%2): refused.</source>
        <translation>Die Passwortdatei %1 gehört einem anderen Benutzer (%2): abgelehnt.</translation>
    </message>
    <message>
        <source>The password file %1 may be read or written by others (mode %2); only its owner may (chmod 600): refused.</source>
        <translation>Die Passwortdatei %1 darf von anderen gelesen oder geschrieben werden (Modus %2); das darf nur ihr Eigentümer (chmod 600): abgelehnt.</translation>
    </message>
    <message>
        <source>Cannot read the password file %1: %2</source>
        <translation>Die Passwortdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The password file %1 is longer than a password.</source>
        <translation>Die Passwortdatei %1 ist länger als ein Passwort.</translation>
    </message>
    <message>
        <source>The password file %1 is empty.</source>
        <translation>Die Passwortdatei %1 ist leer.</translation>
    </message>
    <message>
        <source>The password file %1 holds more than one line.</source>
        <translation>Die Passwortdatei %1 enthält mehr als eine Zeile.</translation>
    </message>
    <message>
        <source>the answer ends before its multistatus does</source>
        <translation>die Antwort endet vor ihrem Multistatus</translation>
    </message>
    <message>
        <source>the answer declares a DTD</source>
        <translation>die Antwort deklariert eine DTD</translation>
    </message>
    <message>
        <source>malformed XML (%1, line %2)</source>
        <translation>fehlerhaftes XML (%1, Zeile %2)</translation>
    </message>
    <message>
        <source>the answer nests its elements deeper than %1</source>
        <translation>die Antwort verschachtelt ihre Elemente tiefer als %1</translation>
    </message>
    <message>
        <source>the answer is not a multistatus but &lt;%1&gt;</source>
        <translation>die Antwort ist kein Multistatus, sondern &lt;%1&gt;</translation>
    </message>
    <message>
        <source>A new card for the server %1 has no UID to name it by.</source>
        <translation>Eine neue Karte für den Server %1 hat keine UID, nach der sie benannt werden kann.</translation>
    </message>
    <message>
        <source>%1 (Orvandy&apos;s copy)</source>
        <translation>%1 (Kopie von Orvandy)</translation>
    </message>
    <message>
        <source>the server&apos;s card has no name, e-mail or phone that a contact could be made of; skipped until it changes</source>
        <translation>die Karte des Servers hat keinen Namen, keine E-Mail und kein Telefon, aus denen sich ein Kontakt machen ließe; übersprungen, bis sie sich ändert</translation>
    </message>
    <message>
        <source>Sent to the server:	%1</source>
        <translation>An den Server gesendet:	%1</translation>
    </message>
    <message>
        <source>Received:		%1</source>
        <translation>Empfangen:		%1</translation>
    </message>
    <message>
        <source>Merged:			%1</source>
        <translation>Zusammengeführt:	%1</translation>
    </message>
    <message>
        <source>Deleted:		%1</source>
        <translation>Gelöscht:		%1</translation>
    </message>
    <message>
        <source>Conflicts:		%1</source>
        <translation>Konflikte:		%1</translation>
    </message>
    <message>
        <source>Failed:			%1</source>
        <translation>Fehlgeschlagen:		%1</translation>
    </message>
    <message>
        <source>Changed on both sides; the server&apos;s version kept, Orvandy&apos;s added as:</source>
        <translation>Auf beiden Seiten geändert; die Fassung des Servers bleibt, die von Orvandy kam hinzu als:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Fehlgeschlagen:</translation>
    </message>
    <message>
        <source>%1: the card kept changing on the server; left for the next sync</source>
        <translation>%1: die Karte änderte sich auf dem Server immer wieder; dem nächsten Abgleich überlassen</translation>
    </message>
    <message>
        <source>The account has no address book on its server.</source>
        <translation>Das Konto hat kein Adressbuch auf seinem Server.</translation>
    </message>
    <message>
        <source>The account has several address books (%1): give the one to sync as the server.</source>
        <translation>Das Konto hat mehrere Adressbücher (%1): geben Sie das abzugleichende als Server an.</translation>
    </message>
    <message>
        <source>the card at %1 has the UID of another card; skipped</source>
        <translation>die Karte unter %1 hat die UID einer anderen Karte; übersprungen</translation>
    </message>
    <message>
        <source>the server&apos;s card does not read as one vCard; skipped until it changes</source>
        <translation>die Karte des Servers lässt sich nicht als eine vCard lesen; übersprungen, bis sie sich ändert</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Choose date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Invalid input value.  Use escape key to abandon changes</source>
        <translation>Ungültige Eingabe.  Mit der Esc-Taste verwerfen Sie die Änderungen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>F10 or Alt: to the menu bar and back; Alt and a menu&apos;s first letter: open that menu; Left and Right: the next menu</source>
        <translation>F10 oder Alt: zur Menüleiste und zurück; Alt und der erste Buchstabe eines Menüs: dieses Menü öffnen; Links und Rechts: das nächste Menü</translation>
    </message>
    <message>
        <source>Customize Speedbar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Kategorien:</translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation>&amp;Verfügbare Schaltflächen:</translation>
    </message>
    <message>
        <source>Insert: put the button on the tool bar; Delete: take it off</source>
        <translation>Einfg: die Schaltfläche auf die Symbolleiste setzen; Entf: sie entfernen</translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.</source>
        <translation>Um Befehlsschaltflächen hinzuzufügen, ziehen Sie sie auf die Symbolleiste. Um sie zu entfernen, ziehen Sie sie von der Symbolleiste herunter.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
