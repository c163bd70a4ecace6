/*
 * Turns the command line and the environment into two absolute folders. resolvePaths reads the
 * arguments first, with takeOption stepping over an option's separate value; a folder still empty
 * afterwards is filled from the environment, then from a default under the home folder. An empty
 * path therefore means "not chosen yet" until the last step. Both folders are worked out even when
 * error is set, so the caller has to check error itself.
 */
#include "app/ProgramPaths.h"

#include "platform/i18n/Translate.h"

namespace app {
namespace {

std::filesystem::path fromEnv(const std::function<const char*(const char*)>& env,
                              const char* name) {
    const char* v = env(name);
    // An unset variable and one set to an empty string both give an empty path, so the next choice
    // applies.
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path home(const std::function<const char*(const char*)>& env) {
    std::filesystem::path h = fromEnv(env, "HOME");
    return h.empty() ? std::filesystem::path("/tmp") : h;
}

} // namespace

bool takeOption(const std::vector<std::string>& args, size_t& i, const std::string& flag,
                std::string& into, bool& missing) {
    const std::string& a = args[i];
    if (a == flag) {
        if (i + 1 >= args.size())
            missing = true;
        else
            into = args[++i];
        return true;
    }
    // Matches only at the start of the argument: for --ini-dir, "--ini-dir=/y" gives "/y", while
    // "--ini-dirs" is no match.
    if (a.rfind(flag + "=", 0) == 0) {
        into = a.substr(flag.size() + 1);
        return true;
    }
    return false;
}

ProgramPaths resolvePaths(const std::vector<std::string>& args,
                          const std::function<const char*(const char*)>& env) {
    ProgramPaths p;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Holds i by reference, so when takeOption moves on to the value, the loop skips it too.
        auto value = [&](const std::string& flag, std::filesystem::path& into) {
            std::string text;
            bool missing = false;
            if (!takeOption(args, i, flag, text, missing))
                return false;
            if (missing)
                p.error = i18n::arg(i18n::translate("app", "%1 needs a folder"), {flag});
            else
                into = text;
            return true;
        };
        if (value("--program-dir", p.programDir) || value("--ini-dir", p.windowsDir))
            continue;
        if (!a.empty() && a[0] == '-') {
            p.error = i18n::arg(i18n::translate("app", "unknown option %1"), {a});
            continue;
        }
        // The last folder named wins, whether bare or after --program-dir.
        p.programDir = a;
    }
    if (p.programDir.empty())
        p.programDir = fromEnv(env, "ORVANDY_PROGRAM_DIR");
    if (p.programDir.empty()) {
        std::filesystem::path data = fromEnv(env, "XDG_DATA_HOME");
        if (data.empty())
            data = home(env) / ".local" / "share";
        p.programDir = data / "orvandy";
    }
    if (p.windowsDir.empty())
        p.windowsDir = fromEnv(env, "ORVANDY_INI_DIR");
    if (p.windowsDir.empty()) {
        p.windowsDir = fromEnv(env, "XDG_CONFIG_HOME");
        if (p.windowsDir.empty())
            p.windowsDir = home(env) / ".config";
    }
    std::error_code ec;
    p.programDir = std::filesystem::absolute(p.programDir, ec);
    p.windowsDir = std::filesystem::absolute(p.windowsDir, ec);
    return p;
}

} // namespace app
