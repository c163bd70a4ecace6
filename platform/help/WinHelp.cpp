/*
 * Carries out the help commands by reading the help file, finding the topic and handing both to
 * the process's one viewer. Both WinHelp forms end in run, which loads the file before it opens
 * the viewer, so a command that fails creates no window. Problems with the file are reported here
 * and come back as false. helpFilePath is separate: it picks the file a caller can pass in.
 */
#include "platform/help/WinHelp.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/rtl/Files.h"

#include <QCoreApplication>
#include <QFile>

namespace help {
namespace {

// Decodes the path as Qt decodes file names. The result serves the messages and also identifies
// the document when run compares names.
QString displayName(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

void tell(const QString& text) {
    dialogs::dialogs().messageDlg(text, dialogs::MsgType::Error, dialogs::mbOK);
}

// The help file read anew, so an edited file shows at once; nullptr after the
// problem has been reported.
std::shared_ptr<const HelpDocument> load(const std::filesystem::path& file) {
    const QString name = displayName(file);
    try {
        // Just HelpFileError is turned into a message; other exceptions pass on to the caller.
        return std::make_shared<const HelpDocument>(HelpDocument{HelpFile::load(file), name});
    } catch (const HelpFileError& e) {
        const QString why = QString::fromStdString(e.what());
        if (e.problem() == HelpFileError::Problem::Damaged)
            tell(QCoreApplication::translate(
                     "help", "The help file \"%1\" is damaged and cannot be shown (%2).")
                     .arg(name, why));
        else
            tell(QCoreApplication::translate("help", "Cannot open the help file \"%1\": %2.")
                     .arg(name, why));
        return nullptr;
    }
}

// number is read by HELP_CONTEXT alone and key by HELP_PARTIALKEY alone. HELP_QUIT and
// HELP_HELPONHELP do not touch file, so it may be empty or missing for them.
bool run(QWidget* owner, const std::filesystem::path& file, unsigned command, std::uint32_t number,
         std::string_view key) {
    switch (command) {
    case HELP_QUIT:
        HelpViewer::quit();
        return true;
    case HELP_HELPONHELP:
        HelpViewer::open(owner).showTopic(howToUseHelp(), 0);
        return true;
    case HELP_CONTEXT: {
        const auto doc = load(file);
        if (!doc)
            return false;
        // Looked up before the viewer is opened, so an unknown number leaves a viewer already open
        // on its topic.
        const HelpTopic* topic = doc->file.byContext(number);
        if (!topic) {
            tell(QCoreApplication::translate(
                     "help", "The help file \"%1\" has no topic with the context number %2.")
                     .arg(doc->name)
                     .arg(number));
            return false;
        }
        HelpViewer::open(owner).showTopic(doc, doc->file.indexOf(*topic));
        return true;
    }
    case HELP_PARTIALKEY: {
        const auto doc = load(file);
        if (!doc)
            return false;
        HelpViewer& viewer = HelpViewer::open(owner);
        // The search works on the file asked for; behind it the viewer shows
        // that file's contents unless it already shows one of its topics.
        if (!viewer.document() || viewer.document()->name != doc->name)
            viewer.showTopic(doc, 0);
        // The length is passed because a string_view need not end in a zero byte.
        viewer.openSearch(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::filesystem::path helpFilePath() {
    const std::filesystem::path inProgramDir =
        rtl::findFileNoCase(rtl::programDir(), kHelpFileName);
    // With an error code, exists does not throw; a place that cannot be examined counts as having
    // no file.
    std::error_code ec;
    if (std::filesystem::exists(inProgramDir, ec))
        return inProgramDir;
    const std::filesystem::path exeDir =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    // For an executable in /opt/x/bin this tries /opt/x/bin and then /opt/x/share/orvandy.
    for (const std::filesystem::path& shipped :
         {exeDir / kHelpFileName, exeDir.parent_path() / "share" / "orvandy" / kHelpFileName})
        if (std::filesystem::exists(shipped, ec))
            return shipped;
    return inProgramDir;
}

} // namespace help

bool WinHelp(QWidget* owner, const std::filesystem::path& helpFile, unsigned command,
             std::uint32_t data) {
    return help::run(owner, helpFile, command, data, {});
}

// Passes 0 as the number, which HELP_PARTIALKEY does not read.
bool WinHelp(QWidget* owner, const std::filesystem::path& helpFile, unsigned command,
             std::string_view key) {
    return help::run(owner, helpFile, command, 0, key);
}
