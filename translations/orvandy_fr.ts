<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FindMatchModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Orvandy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 1.06.00 for Win 3.x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free GDI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About box tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>btnOK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close About Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close about box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>vCard 3.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vCard 4.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV, Google Contacts layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV, Outlook layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the contacts in the &amp;list shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the contacts in the list shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmFind</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name, company, city, e-mail address or phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matches</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>vCard files (*.vcf *.vcard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing contacts...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was stopped: no contact was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting contacts...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export was stopped: no file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>usage: orvandy [--program-dir DIR | DIR] [--ini-dir DIR]
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE
               [--format vcard3|vcard4|csv-google|csv-outlook]
       orvandy --help | --version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Orvandy keeps your contacts as the white pages (personal) and the yellow pages
(business). Without --import or --export it opens its main window.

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
  -h, --help              print this help and end
  --version               print the version and end

An option&apos;s value may also follow an equals sign (--import=FILE). With a window,
Qt&apos;s standard options (such as -platform or -style) are understood as well.

Exit status: 0 done (or the main window closed); 1 the command failed (a file
could not be read or written, held no contacts or no card that could be read,
the program directory could not be created, or another copy of Orvandy holds
it); 2 the command line was not understood.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only one --import or --export at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format goes with --export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvandy: export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvandy: import of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the contacts were added, but not flushed to disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no card of %1 could be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the program directory %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvandy is already running on the program directory %1. Only one copy at a time can work on the same contacts: use the window that is open, or close it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvandy cannot make sure that it is the only copy working on the program directory %1, so it does not start: %2. Remove that lock file, or find out why it cannot be locked, and start Orvandy again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the program directory %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program directory cannot be written, so it is not locked: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chrome</name>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>controls</name>
    <message>
        <source>%1 is an invalid tab stop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dial</name>
    <message>
        <source>Turn local long distance off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn local long distance on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Comm Port ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comm Port in use by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comm Port Hardware Problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected error Opening Comm Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wish to dial a 1 before this number?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be dialled: only digits may stand where its area code, exchange and number go, and the modem would take anything else as a command. Correct the %2 phone number in the contact&apos;s editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The modem command for %1 would be longer than the %2 characters a modem takes, and a number cut short dials someone else. Shorten the Modem Dial Prefix in Preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial %1 on port %2 now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t forget to ask for extension %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick up your telephone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact has no %1 phone number to call. Enter it in the contact&apos;s editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone app needs to know which country %1 is in. Choose the contact&apos;s %2 country in the editor, or write the number with + and its country code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a valid telephone number in %2. Correct the %3 phone number in the contact&apos;s editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program on this desktop takes phone links (tel:). Set up a phone app or softphone for them, or turn off &quot;Dial through the desktop&apos;s phone app instead of the modem&quot; in Preferences to dial through the modem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call %1 with the phone app?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop did not take the link %1 for the phone app. Check the phone app&apos;s set-up.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dialogs</name>
    <message>
        <source>the program cannot take termination signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>find</name>
    <message>
        <source>Type a name, company, city, e-mail address or phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contact found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 contact found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 contacts found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White and Yellow Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a topic needs a name of letters, digits, &quot;-&quot; and &quot;_&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a context number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic &quot;%1&quot; has no @title line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second topic named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second topic with the context number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only comments and one @window line may stand before the first topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a topic has one @title line with its heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header line here (write @@ for a body line beginning with @)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds no topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name is not that of a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a &amp;word, or select one from the list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Topics found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is damaged and cannot be shown (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the help file &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic with the context number %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>interchange</name>
    <message>
        <source>the row has %1 fields where the header has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 has a quote out of place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the row&apos;s quoted field never ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is neither a vCard file nor a CSV file with a header row of contact columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the card has no name, e-mail or phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file has room for no more contacts: nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts are not exported over %1: it is the program&apos;s own file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the data file ends in a partial record, which was left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts added:			%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already present, not added:	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed to fit:			%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped:			%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contacts were added, but their folder could not be flushed to disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed to fit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts exported:	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not exported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: nothing was changed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>intl</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>links</name>
    <message>
        <source>&quot;%1&quot; is not a valid e-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no e-mail address to send to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: only http and https web sites are opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no web site to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid web site address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop has no program to open %1 links with, or it could not be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>printer</name>
    <message>
        <source>The printer &quot;%1&quot; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is already printing a job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not start the print job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has no print job open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not start a new page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not accept the print job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the queue does not accept jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no printer is installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer is not known to the print system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer did not start the job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the print system refused the job</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too short for one line of the phone list; nothing was printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be read earlier in this run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the settings file %1 (%2); the program goes on with its designed settings and leaves the file as it is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rtl</name>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device write fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device read fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but a named pipe (FIFO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file but not a file of data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 holds more than 32,768 contacts in use, more than a backup can number; the previous backup is kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup is not restored: the data file %1 holds %2 past position 32,767, which this program cannot address, and restoring would lose them. The data file is kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup %1 holds %2, more than the 32,768 a data file can address; it is not restored and the data file is kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Records Processed:	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Records Purged: 		%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Records Backed Up: 	%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Records Restored:		%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no backup file to restore!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact &quot;%1&quot; cannot be brought back: its record in the data file has changed since it was deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The older data file %1 holds more than 32,768 contacts, more than a data file can address; it is not converted, and both files are kept as they were</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the contact on file. Convert it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the %1 contacts on file. Convert it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The older data file was converted, but &quot;%1&quot; could not be deleted (%2). Delete it yourself; until then it is offered for conversion again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Choose date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid input value.  Use escape key to abandon changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F10 or Alt: to the menu bar and back; Alt and a menu&apos;s first letter: open that menu; Left and Right: the next menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize Speedbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert: put the button on the tool bar; Delete: take it off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
