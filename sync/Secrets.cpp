/*
 * Reads, stores and deletes the sync account's password in the desktop's secret store, and reads
 * it from a file for runs without a desktop. Each store call sets up a QtKeychain job, and
 * runJob() blocks in a local event loop until the job has finished; only then are its error and
 * data looked at. Failures come back as a Secret with a translated text, built by refused().
 * readFile() checks the opened file before it reads a byte.
 */
#include "sync/Secrets.h"

#include "platform/i18n/Translate.h"

#include <QEventLoop>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <qt6keychain/keychain.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace carddav {

namespace {

// The secret store's name for the program's entries.
const QString kService = QStringLiteral("Orvandy");
constexpr size_t kMaxPasswordFile = 4096;

// The values are views, often of temporaries in the caller's argument list; they live until the
// call ends, by which time the text has been copied into the QString.
Secret refused(const char* source, std::initializer_list<std::string_view> values) {
    return {false, {}, QString::fromStdString(i18n::arg(i18n::translate("sync", source), values))};
}

// Runs a keychain job to its end; QtKeychain's jobs answer through the event loop.
void runJob(QKeychain::Job& job) {
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The jobs live on their callers' stacks and are asked for their result afterwards, so
    // QtKeychain must not delete them when they finish.
    job.setAutoDelete(false);
    // Never the plain-text file QtKeychain falls back to without a store.
    job.setInsecureFallback(false);
    job.start();
    // Key and mouse events wait until the loop ends, so the user cannot start another action in
    // the middle of this call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

Secret storeError(const QKeychain::Job& job) {
    return refused(I18N_NOOP("sync", "The desktop's secret store did not answer: %1"),
                   {job.errorString().toStdString()});
}

} // namespace

Secret Secrets::read(const QString& account) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(account);
    runJob(job);
    // Tested before the general check, which would also catch it and report a store that did not
    // answer.
    if (job.error() == QKeychain::EntryNotFound)
        return refused(I18N_NOOP("sync", "The desktop's secret store holds no password for %1."),
                       {account.toStdString()});
    if (job.error() != QKeychain::NoError)
        return storeError(job);
    return {true, job.textData(), {}};
}

Secret Secrets::store(const QString& account, const QString& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(account);
    job.setTextData(password);
    runJob(job);
    if (job.error() != QKeychain::NoError)
        return storeError(job);
    return {true, {}, {}};
}

Secret Secrets::forget(const QString& account) {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(account);
    runJob(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        return storeError(job);
    return {true, {}, {}};
}

Secret Secrets::readFile(const QString& path) {
    const std::string name = path.toStdString();
    // O_NOFOLLOW: a link could point anywhere, and its own mode says nothing.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; the S_ISREG check
    // then refuses the pipe.
    if (fd < 0) {
        if (errno == ELOOP)
            return refused(I18N_NOOP("sync", "The password file %1 is a symbolic link, not a "
                                             "regular file: refused."),
                           {name});
        return refused(I18N_NOOP("sync", "Cannot open the password file %1: %2"),
                       {name, std::strerror(errno)});
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the descriptor, not the path, so the checks below hold for the very file that is read,
    // even if the name is changed meanwhile.
    if (::fstat(fd, &st) != 0)
        return refused(I18N_NOOP("sync", "Cannot open the password file %1: %2"),
                       {name, std::strerror(errno)});
    if (!S_ISREG(st.st_mode))
        return refused(I18N_NOOP("sync", "The password file %1 is not a regular file: refused."),
                       {name});
    if (st.st_uid != ::geteuid())
        return refused(I18N_NOOP("sync", "The password file %1 belongs to another user (%2): "
                                         "refused."),
                       {name, std::to_string(st.st_uid)});
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return refused(I18N_NOOP("sync", "The password file %1 may be read or written by others "
                                         "(mode %2); only its owner may (chmod 600): refused."),
                       {name, mode});
    }
    std::string bytes(kMaxPasswordFile + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(I18N_NOOP("sync", "Cannot read the password file %1: %2"),
                           {name, std::strerror(errno)});
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    // The buffer is one byte larger than the limit to make this visible: 4096 bytes pass, while a
    // file of 5000 stops the loop at 4097 and is refused.
    if (got > kMaxPasswordFile)
        return refused(I18N_NOOP("sync", "The password file %1 is longer than a password."),
                       {name});
    bytes.resize(got);
    // One line end is taken off, LF before CR, so "pw\r\n" gives "pw". With "pw\n\n" one LF stays
    // and the file is refused below as more than one line.
    if (bytes.ends_with('\n'))
        bytes.pop_back();
    if (bytes.ends_with('\r'))
        bytes.pop_back();
    if (bytes.empty())
        return refused(I18N_NOOP("sync", "The password file %1 is empty."), {name});
    if (bytes.find('\n') != std::string::npos)
        return refused(I18N_NOOP("sync", "The password file %1 holds more than one line."), {name});
    return {true, QString::fromStdString(bytes), {}};
}

Secret Secrets::forHeadlessRun(const QString& account) {
    const QByteArray file = qgetenv(kPasswordFileVariable);
    // Once the variable names a file, its error is returned as it is, with no second try in the
    // secret store.
    if (!file.isEmpty())
        return readFile(QString::fromLocal8Bit(file));
    return read(account);
}

} // namespace carddav
