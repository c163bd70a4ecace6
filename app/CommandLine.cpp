/*
 * Handles the command lines that need no window, and returns an empty optional when a window is
 * wanted instead. runCommandLine answers help and version first, then lets takeInterchangeCommand
 * lift the command's own options out of the arguments, so that resolvePaths sees only the rest.
 * The program directory is created, locked and made known to rtl, in that order, before
 * runInterchangeCommand looks up the data file there. Import and export share the body of that
 * function, while a sync branches off to runSyncCommand. Exceptions thrown inside the try blocks
 * of these two end as an error line and status 1.
 */
#include "app/CommandLine.h"

#include "app/ProgramLock.h"
#include "app/ProgramPaths.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/profile/Profile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "sync/Secrets.h"
#include "sync/SyncEngine.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

namespace app {

namespace {

// The usage and the options are one text each for a translator, the option
// names and values kept as they are.
constexpr const char* kUsage =
    I18N_NOOP("app", "usage: orvandy [--program-dir DIR | DIR] [--ini-dir DIR]\n"
                     "       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE\n"
                     "       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE\n"
                     "               [--format vcard3|vcard4|csv-google|csv-outlook]\n"
                     "       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync\n"
                     "       orvandy --help | --version\n");

// Kept in step with the manual page's synopsis and options (resources/orvandy.1.in);
// the package test compares them.
constexpr const char* kOptions = I18N_NOOP(
    "app",
    "\n"
    "Orvandy keeps your contacts as the white pages (personal) and the yellow pages\n"
    "(business). Without --import, --export or --sync it opens its main window.\n"
    "\n"
    "Options:\n"
    "  --program-dir DIR, DIR  keep the contacts (Orvandy3.dat, its backup Orvandy3.bak and\n"
    "                          the notes files) in DIR, created when missing; default\n"
    "                          $ORVANDY_PROGRAM_DIR, else $XDG_DATA_HOME/orvandy\n"
    "                          (~/.local/share/orvandy)\n"
    "  --ini-dir DIR           keep the settings file Orvandy.ini in DIR; default\n"
    "                          $ORVANDY_INI_DIR, else $XDG_CONFIG_HOME (~/.config)\n"
    "  --import FILE           add the contacts of a vCard (2.1, 3.0, 4.0) or CSV file,\n"
    "                          without a window, and print the summary\n"
    "  --export FILE           write every contact to FILE, without a window\n"
    "  --format FORMAT         the export's format: vcard3 (vCard 3.0), vcard4 (vCard 4.0),\n"
    "                          csv-google (Google Contacts' CSV) or csv-outlook (Outlook's\n"
    "                          CSV); default csv-google for a FILE named *.csv, else vcard3\n"
    "  --sync                  sync the contacts with the CardDAV address book of the\n"
    "                          account in the settings file's section [Sync], without a\n"
    "                          window, and print the summary; the password comes from the\n"
    "                          desktop's secret store, or from the file named by\n"
    "                          $ORVANDY_SYNC_PASSWORD_FILE, which only its owner may read\n"
    "  -h, --help              print this help and end\n"
    "  --version               print the version and end\n"
    "\n"
    "An option's value may also follow an equals sign (--import=FILE). With a window,\n"
    "Qt's standard options (such as -platform or -style) are understood as well.\n"
    "\n"
    "Exit status: 0 done (or the main window closed); 1 the command failed (a file\n"
    "could not be read or written, held no contacts or no card that could be read,\n"
    "the sync could not reach the server or left a card undone, the program\n"
    "directory could not be created, or another copy of Orvandy holds it); 2 the\n"
    "command line was not understood.\n");

bool endsWithNoCase(const std::string& s, const std::string& tail) {
    // The size test has to come first: for a string shorter than the tail the unsigned difference
    // would wrap round and substr would throw. "LIST.CSV" with ".csv" compares the last four
    // characters and matches.
    return s.size() >= tail.size() && ansi::equalNoCase(s.substr(s.size() - tail.size()), tail);
}

// "Importing contacts: 1,200 of 32,767", rewritten in place on a terminal.
interchange::Progress terminalProgress(std::FILE* err, std::string what) {
    // The empty result means "show nothing", which keeps carriage returns out of a redirected log.
    // Code that calls the result itself has to test it first.
    if (!::isatty(::fileno(err)))
        return {};
    // The stream is captured as a plain pointer, so it must stay open for as long as the returned
    // function is in use; the label is moved in and owned by it.
    return [err, what = std::move(what)](int done, int total) {
        std::fprintf(err, "\r%s",
                     i18n::arg(i18n::translate("app", "%1: %2 of %3"),
                               {what, intl::formatThousands(done), intl::formatThousands(total)})
                         .c_str());
        // The last count ends the line, so that the summary or an error begins on a fresh one.
        if (done == total)
            std::fputc('\n', err);
        // The caller may pass a buffered stream, which would hold back a line that has no newline
        // yet.
        std::fflush(err);
        return true;
    };
}

void printLines(std::FILE* out, const std::string& heading, const std::vector<std::string>& lines) {
    std::fprintf(out, "%s\n", heading.c_str());
    for (const std::string& l : lines)
        std::fprintf(out, "%s\n", l.c_str());
}

} // namespace

const char* version() {
    return ORVANDY_VERSION;
}

std::string usageText() {
    // Translated at each call, not when the constant is set up, so the text follows the language
    // in force at that moment.
    return i18n::translate("app", kUsage);
}

std::string helpText() {
    // kOptions starts with a newline of its own, which makes the blank line between the two texts.
    return usageText() + i18n::translate("app", kOptions);
}

// Goes through the arguments once and collects in rest whatever it does not know, in the old
// order: "--ini-dir X --export a.csv" leaves "--ini-dir X" and gives an export to a.csv in
// Google's CSV. An error does not stop the walk, so the caller must look at error before it trusts
// kind, file or format.
InterchangeCommand takeInterchangeCommand(std::vector<std::string>& args) {
    InterchangeCommand c;
    std::string formatName;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound before takeOption is handed i, so it still names the option itself in the tests
        // further down, whatever happens to i.
        const std::string& a = args[i];
        // True means that the flag was recognised, even if its value is missing. A bare --import
        // therefore still sets the kind and reports "--import needs a value", where false would
        // have let it drop into rest as an unknown argument.
        auto value = [&](const std::string& flag, std::string& into) {
            bool missing = false;
            if (!takeOption(args, i, flag, into, missing))
                return false;
            if (missing)
                c.error = i18n::arg(i18n::translate("app", "%1 needs a value"), {flag});
            return true;
        };
        std::string file;
        if (value("--import", file) || value("--export", file)) {
            // A prefix test, because the argument may be "--import" or "--import=FILE". One of the
            // two flags has matched by now, so whatever does not start with --import is the
            // export.
            const auto kind = a.rfind("--import", 0) == 0 ? InterchangeCommand::Kind::Import
                                                          : InterchangeCommand::Kind::Export;
            // A second command still replaces the first: "--import a --export b" ends as an export
            // to b, but with the error set, and runCommandLine turns that into status 2 before
            // anything is run.
            if (c.kind != InterchangeCommand::Kind::None)
                c.error = i18n::translate("app", "only one --import, --export or --sync at a time");
            c.kind = kind;
            c.file = file;
            continue;
        }
        if (value("--format", formatName))
            continue;
        // Takes no value, so only the exact word counts; "--sync=x" stays in rest for resolvePaths
        // to judge.
        if (a == "--sync") {
            if (c.kind != InterchangeCommand::Kind::None)
                c.error = i18n::translate("app", "only one --import, --export or --sync at a time");
            c.kind = InterchangeCommand::Kind::Sync;
            continue;
        }
        rest.push_back(a);
    }
    // Only after the loop, since a refers into args until then.
    args = rest;
    // Decided after the walk because --format may stand before --export. A given name wins over
    // the file's ending; an empty one counts as not given.
    if (!formatName.empty()) {
        if (c.kind != InterchangeCommand::Kind::Export)
            c.error = i18n::translate("app", "--format goes with --export");
        else if (const auto f = interchange::formatFromName(formatName))
            c.format = *f;
        else
            c.error = i18n::arg(i18n::translate("app", "unknown format %1"), {formatName});
    } else if (endsWithNoCase(c.file, ".csv")) {
        // An import from a .csv file comes through here too, without effect: only the export is
        // handed the format.
        c.format = interchange::Format::CsvGoogle;
    }
    // Fills in only when nothing more exact was found, so "--import needs a value" is not
    // overwritten. A sync works on no file and is left out.
    if (c.kind != InterchangeCommand::Kind::None && c.kind != InterchangeCommand::Kind::Sync &&
        c.file.empty() && c.error.empty())
        c.error = i18n::translate("app", "no file named");
    return c;
}

interchange::CategoryNames categoryNamesFromSettings() {
    const profile::ProfileFile ini(profile::profilePath(profile::kSettingsFileName));
    interchange::CategoryNames names;
    // The keys count from 1 with two digits, the array from 0: mniCat01_Caption goes to names[0]
    // and mniCat10_Caption to names[9].
    for (int k = 1; k <= 10; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "mniCat%02d_Caption", k);
        names[static_cast<size_t>(k - 1)] = ini.readString("Main Form", key, "User Defined");
    }
    return names;
}

// Gathers the account, the password and the store in turn and ends with status 1 at the first one
// it cannot get; the engine starts only when all are there.
static int runSyncCommand(std::FILE* out, std::FILE* err) {
    // The network and the secret store answer through Qt's event loop.
    static int argc = 1;
    // QCoreApplication refers to argc and argv for its whole life, so they are static, and the
    // name is a writable array because argv holds char pointers. The real arguments are not passed
    // on to Qt.
    static char name[] = "orvandy";
    static char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const profile::ProfileFile ini(profile::profilePath(profile::kSettingsFileName));
    const carddav::SyncSettings settings = carddav::SyncSettings::read(ini);
    if (settings.server.isEmpty()) {
        std::fprintf(err, "orvandy: %s\n",
                     i18n::arg(i18n::translate("app", "no sync account: Server is not set in "
                                                      "section [Sync] of %1"),
                               {ini.path().string()})
                         .c_str());
        return 1;
    }
    carddav::Account account{settings.server, settings.user, {}, settings.trustedFingerprint};
    // Without a user name no secret is looked up, and the password stays the empty one given
    // above.
    if (!settings.user.isEmpty()) {
        // Fetched before the store is opened, so a missing password ends the run with the contacts
        // untouched.
        const carddav::Secret secret = carddav::Secrets::forHeadlessRun(settings.secretKey());
        if (!secret.ok) {
            std::fprintf(err, "orvandy: %s\n", secret.error.toStdString().c_str());
            return 1;
        }
        account.password = secret.password;
    }
    const std::filesystem::path dataFile =
        rtl::findFileNoCase(rtl::programDir(), store::kDataFileName);
    try {
        // The sync state lives in the store: without it there is no sync.
        store::StoreAccess storeAccess(rtl::programDir() / store::kStoreFileName);
        // Stricter than import and export, which print the notice and go on. The dereference below
        // relies on this return: with no notice, the store must be there.
        if (const std::optional<std::string> notice = storeAccess.takeNotice()) {
            std::fprintf(err, "orvandy: %s\n", notice->c_str());
            return 1;
        }
        store::ContactStore& contactStore = *storeAccess.store();
        // Matches the store with the data file before the engine gets both. Entries kept aside are
        // only reported; the sync goes on.
        const store::ReconcileResult bound = contactStore.reconcile(dataFile);
        if (bound.keptAside > 0)
            std::fprintf(err, "orvandy: %s\n",
                         store::keptAsideText(contactStore.file(), bound.keptAside).c_str());
        carddav::CardDavClient client(account);
        const interchange::Progress progress =
            terminalProgress(err, i18n::translate("app", "Syncing contacts"));
        // The wrapper drops the bool that the progress function returns, and tests for the empty
        // function of a run without a terminal. It holds progress by reference, so progress has to
        // be declared before the engine in order to outlive it.
        carddav::SyncEngine engine(client, contactStore, dataFile, categoryNamesFromSettings(),
                                   [&progress](int done, int total) {
                                       if (progress)
                                           progress(done, total);
                                   });
        engine.preferBook(QUrl(settings.addressBook));
        const carddav::SyncSummary s = engine.run();
        // Printed whatever the outcome, so the user also learns what was done by a sync that ends
        // with an error.
        printLines(out,
                   i18n::arg(i18n::translate("app", "Orvandy: sync with %1"),
                             {settings.server.toStdString()}),
                   carddav::syncSummaryLines(s));
        if (!s.error.empty())
            std::fprintf(err, "orvandy: %s\n", s.error.c_str());
        // The status follows ok(), not whether an error line was printed.
        return s.ok() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(err, "orvandy: %s\n", rtl::reportText(e).c_str());
        return 1;
    }
}

// Needs a command without an error, and rtl's program directory already set. Sync and Export are
// tested for and the rest is treated as an import, so a command of kind None must not get here.
int runInterchangeCommand(const InterchangeCommand& command, std::FILE* out, std::FILE* err) {
    if (command.kind == InterchangeCommand::Kind::Sync)
        return runSyncCommand(out, err);
    const std::filesystem::path dataFile =
        rtl::findFileNoCase(rtl::programDir(), store::kDataFileName);
    // Made absolute so that the summary and the messages name the whole path: list.vcf given in
    // /tmp is reported as /tmp/list.vcf.
    const std::filesystem::path file = std::filesystem::absolute(command.file);
    try {
        const interchange::CategoryNames names = categoryNamesFromSettings();
        // The contacts' extras travel with them; without the store the
        // command goes on with the records alone, and says so.
        store::StoreAccess storeAccess(rtl::programDir() / store::kStoreFileName);
        if (const std::optional<std::string> notice = storeAccess.takeNotice())
            std::fprintf(err, "orvandy: %s\n", notice->c_str());
        store::ContactStore* contactStore = storeAccess.store();
        // The pointer may be null here. The export and the import are handed it either way; only
        // reconcile needs the test.
        if (contactStore) {
            const store::ReconcileResult bound = contactStore->reconcile(dataFile);
            if (bound.keptAside > 0)
                std::fprintf(err, "orvandy: %s\n",
                             store::keptAsideText(contactStore->file(), bound.keptAside).c_str());
        }
        if (command.kind == InterchangeCommand::Kind::Export) {
            const auto s = interchange::exportContacts(
                file, command.format, dataFile, names, nullptr,
                terminalProgress(err, i18n::translate("app", "Exporting contacts")), contactStore);
            printLines(out, i18n::translate("app", "Orvandy: export"),
                       interchange::exportSummaryLines(s, file.string()));
            // Failure has to arrive as an exception: the summary is printed but not weighed for
            // the status.
            return 0;
        }
        const auto s = interchange::importContacts(
            file, dataFile, names, contactStore,
            terminalProgress(err, i18n::translate("app", "Importing contacts")));
        printLines(out, i18n::arg(i18n::translate("app", "Orvandy: import of %1"), {file.string()}),
                   interchange::importSummaryLines(s));
        // A warning that leaves the status alone: the contacts are in the file, so the card tests
        // below still decide.
        if (!s.notFlushed.empty())
            std::fprintf(
                err, "orvandy: %s\n",
                i18n::arg(
                    i18n::translate("app", "the contacts were added, but not flushed to disk: %1"),
                    {s.notFlushed})
                    .c_str());
        // Tested before the counts, which could not tell a file without cards from one whose cards
        // were all unreadable.
        if (!s.anyCards()) {
            std::fprintf(
                err, "orvandy: %s\n",
                i18n::arg(i18n::translate("app", "%1 holds no contacts"), {file.string()}).c_str());
            return 1;
        }
        // A card already present counts as read, so importing the same file twice succeeds: 0
        // added and 5 already present make 5, and the status is 0.
        if (s.added + s.alreadyPresent == 0) {
            std::fprintf(
                err, "orvandy: %s\n",
                i18n::arg(i18n::translate("app", "no card of %1 could be read"), {file.string()})
                    .c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(err, "orvandy: %s\n", rtl::reportText(e).c_str());
        return 1;
    }
}

// Works on a copy of the arguments, so argv reaches the window's start unchanged. An empty result
// is returned before any directory is created or lock taken.
std::optional<int> runCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // Answered whatever else the line holds, as command-line programs do.
    for (const std::string& a : args) {
        // Looks at each argument, an option's value included: "--import -h" prints the help.
        if (a == "--help" || a == "-h") {
            std::fprintf(stdout, "%s", helpText().c_str());
            return 0;
        }
    }
    // A loop of its own, so that help wins in either order: "--version --help" prints the help.
    for (const std::string& a : args) {
        if (a == "--version") {
            std::fprintf(stdout, "Orvandy %s\n", version());
            return 0;
        }
    }
    const InterchangeCommand command = takeInterchangeCommand(args);
    // The error is tested as well because a stray option leaves the kind at None: "--format
    // vcard4" alone must be reported, not open the window.
    if (command.kind == InterchangeCommand::Kind::None && command.error.empty())
        return std::nullopt;
    const ProgramPaths paths = resolvePaths(args, [](const char* n) { return std::getenv(n); });
    // One message at a time, the command's before the paths'. Both are looked at before the
    // directory is created below, so a mistyped line does not leave a new one behind.
    const std::string error = !command.error.empty() ? command.error : paths.error;
    if (!error.empty()) {
        std::fprintf(stderr, "orvandy: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(paths.programDir, ec);
    // A directory that exists already is no error and leaves ec clear. It has to be there before
    // the lock, whose file lies in it.
    if (ec) {
        std::fprintf(stderr, "orvandy: %s\n",
                     i18n::arg(i18n::translate("app", "cannot create the program directory %1: %2"),
                               {paths.programDir.string(), ec.message()})
                         .c_str());
        return 1;
    }
    // The same lock as the window's: an import or a sync must not change the
    // data file under a running copy, nor an export read it half written.
    const ProgramLock lock(paths.programDir);
    if (lock.state() == ProgramLock::State::Busy) {
        std::fprintf(stderr, "orvandy: %s\n", alreadyRunningText(paths.programDir).c_str());
        return 1;
    }
    // ReadOnly passes both tests just as Held does, so contacts in a directory this user cannot
    // write can still be exported.
    if (lock.state() == ProgramLock::State::Refused) {
        std::fprintf(stderr, "orvandy: %s\n",
                     lockRefusedText(paths.programDir, lock.error()).c_str());
        return 1;
    }
    // Must come before the command, which finds the data file and the store through
    // rtl::programDir().
    rtl::setProgramDir(paths.programDir);
    rtl::setWindowsDir(paths.windowsDir);
    // Ahead of the command too, since its progress lines format their numbers through intl.
    intl::loadFromLocale();
    // The lock is a local of this function, so it is let go only after the command has returned.
    return runInterchangeCommand(command, stdout, stderr);
}

} // namespace app
