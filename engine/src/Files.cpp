#include "stage/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "stage/Log.h"

namespace stage {

namespace {

const char* const kAppFolder = "vanterhall-escape/";

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the folder is there afterwards.
bool makeFolders(const std::string& dir) {
    if (dir.empty()) return false;
    std::string path;
    size_t pos = 0;
    while (pos <= dir.size()) {
        size_t next = dir.find('/', pos);
        if (next == std::string::npos) next = dir.size();
        path = dir.substr(0, next);
        if (!path.empty() && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        pos = next + 1;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + kAppFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/" + kAppFolder;
    return std::string("/tmp/") + kAppFolder;
}

// Writes all of `data`, going on after short writes and interruptions.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The folder ("." for none) and the file name of a path.
std::pair<std::string, std::string> folderAndName(const std::string& fullPath) {
    const size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos) return {".", fullPath};
    return {slash == 0 ? "/" : fullPath.substr(0, slash), fullPath.substr(slash + 1)};
}

// Atomic writes go through ".<name>.tmp.<pid>.<n>" in the target's folder.
std::string temporaryName(const std::string& dir, const std::string& name, unsigned long n) {
    return join(dir, "." + name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n));
}

// A decimal number as std::to_string writes it: digits, no leading zero,
// not zero, below `limit`.
bool parseCount(const std::string& text, unsigned long limit, unsigned long& out) {
    if (text.empty() || text.size() > 20 || text[0] == '0') return false;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned long digit = static_cast<unsigned long>(c - '0');
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

// The process id in a name of our temporary pattern, or 0 when the name is
// anything else; `target` gets the name of the file it was to replace.
pid_t temporaryOwner(const std::string& file, std::string& target) {
    if (file.size() < 2 || file[0] != '.') return 0;
    const size_t lastDot = file.rfind('.');
    if (lastDot == std::string::npos || lastDot == 0) return 0;
    const size_t pidDot = file.rfind('.', lastDot - 1);
    if (pidDot == std::string::npos || pidDot == 0) return 0;
    static const std::string kTmp = ".tmp";
    // ".<name>.tmp": a name of at least one character between the dots.
    if (pidDot < kTmp.size() + 2 || file.compare(pidDot - kTmp.size(), kTmp.size(), kTmp) != 0) return 0;
    unsigned long n = 0, pid = 0;
    if (!parseCount(file.substr(lastDot + 1), ULONG_MAX, n)) return 0;
    if (!parseCount(file.substr(pidDot + 1, lastDot - pidDot - 1), INT_MAX, pid)) return 0;
    target = file.substr(1, pidDot - kTmp.size() - 1);
    return static_cast<pid_t>(pid);
}

// A kill during a save leaves its temporary file behind. Only those of the
// files this program saves count: the folder may be shared with programs
// that name their own temporaries alike. Ours (this process has no save
// running yet) and those of processes that are gone are removed; a live
// process's may still be renamed into place.
void removeLeftoverTemporaries(const std::string& dir, const std::set<std::string>& saved) {
    if (saved.empty()) return;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(folder)) {
        const std::string file = entry->d_name;
        std::string target;
        const pid_t owner = temporaryOwner(file, target);
        if (owner == 0 || saved.count(target) == 0) continue;
        if (owner != self && (::kill(owner, 0) == 0 || errno != ESRCH)) continue;
        const std::string path = join(dir, file);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0)
            log("removed a leftover temporary file: %s", path.c_str());
        else
            log("leftover temporary file cannot be removed: %s: %s", path.c_str(), std::strerror(errno));
    }
    ::closedir(folder);
}

// How many taken temporary names a write steps over before it gives up.
const int kTemporaryTries = 1000;

std::atomic<unsigned long> temporaryCounter{0};

}  // namespace

Files& Files::get() {
    static Files instance;
    return instance;
}

void Files::setPackageRoot(const std::string& dir) {
    _root = dir;
    forgetLookups();
}

void Files::addSearchPath(const std::string& path) {
    _paths.push_back(path);
    forgetLookups();
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    _paths = paths;
    forgetLookups();
}

std::string Files::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Absolute names (saved copies among them) are cheap and always asked afresh.
    if (isAbsolute(name)) {
        ++_diskLookups;
        return isRegularFile(name) ? name : "";
    }
    auto known = _resolved.find(name);
    const int where = known != _resolved.end() ? known->second : _resolved.emplace(name, resolve(name)).first->second;
    if (where == kNowhere) return "";
    if (where == kAtRoot) return join(_root, name);
    const std::string& dir = _paths[static_cast<size_t>(where)];
    return join(isAbsolute(dir) ? dir : join(_root, dir), name);
}

// A file written or removed at `fullPath` can change the answer only for a
// name ending in the same file name, whatever folder it was found through.
void Files::forgetName(const std::string& fullPath) const {
    const size_t slash = fullPath.rfind('/');
    const std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    for (auto it = _resolved.begin(); it != _resolved.end();) {
        const std::string& name = it->first;
        const bool same = name == base || (name.size() > base.size() &&
                                           name.compare(name.size() - base.size(), base.size(), base) == 0 &&
                                           name[name.size() - base.size() - 1] == '/');
        it = same ? _resolved.erase(it) : std::next(it);
    }
}

int Files::resolve(const std::string& name) const {
    auto isRegularFile = [this](const std::string& path) {
        ++_diskLookups;
        return ::stage::isRegularFile(path);
    };
    auto underSearchPaths = [&]() -> int {
        for (size_t i = 0; i < _paths.size(); ++i) {
            const std::string& dir = _paths[i];
            if (isRegularFile(join(isAbsolute(dir) ? dir : join(_root, dir), name))) return static_cast<int>(i);
        }
        return kNowhere;
    };

    if (name.find('/') != std::string::npos) {
        if (isRegularFile(join(_root, name))) return kAtRoot;
        return underSearchPaths();
    }
    const int found = underSearchPaths();
    if (found != kNowhere) return found;
    return isRegularFile(join(_root, name)) ? kAtRoot : kNowhere;
}

std::string Files::getWritablePath() const {
    std::string dir = _writable.empty() ? defaultWritablePath() : _writable;
    if (!_writableMade) {
        _writableMade = true;
        if (makeFolders(dir))
            removeLeftoverTemporaries(dir, _saved);
        else
            log("writable folder cannot be created: %s: %s", dir.c_str(), std::strerror(errno));
    }
    return dir;
}

void Files::setWritablePath(const std::string& dir) {
    std::string absolute = dir;
    // Saved copies are looked up by their full path; a relative one would be
    // searched in the package instead, and a later change of the current
    // folder would move the saves.
    if (!absolute.empty() && !isAbsolute(absolute)) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here))
            absolute = join(here, absolute);
        else
            log("writable folder stays relative: %s: %s", dir.c_str(), std::strerror(errno));
    }
    _writable = withSlash(absolute);
    _writableMade = false;
    forgetLookups();
    getWritablePath();
}

void Files::claimSavedFile(const std::string& name) {
    if (!_saved.insert(name).second || !_writableMade) return;
    // Claimed after the folder was made: its leftovers go now.
    removeLeftoverTemporaries(_writable.empty() ? defaultWritablePath() : _writable, {name});
}

bool Files::isFileExist(const std::string& path) const { return !fullPathForFilename(path).empty(); }

std::string Files::getStringFromFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return "";
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("file cannot be read: %s: %s", full.c_str(), std::strerror(errno));
        return "";
    }
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("file cannot be read: %s: %s", full.c_str(), std::strerror(errno));
            data.clear();
            break;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

bool Files::writeStringToFileAtomic(const std::string& data, const std::string& fullPath) const {
    // Arm the hook for this write only, whatever happens below.
    const long failAfter = _failAfter;
    _failAfter = -1;

    const auto [dir, name] = folderAndName(fullPath);
    if (name.empty()) {
        log("save failed: %s: no file name", fullPath.c_str());
        return false;
    }

    // A name can be taken by what a killed process of the same id left, or by
    // anything else: step to the next one, never touching what is there.
    std::string temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < kTemporaryTries; ++tries) {
        temp = temporaryName(dir, name, ++temporaryCounter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        log("save failed: %s: cannot create %s: %s", fullPath.c_str(), temp.c_str(), std::strerror(errno));
        return false;
    }

    auto fail = [&](const char* step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log("save failed: %s: %s: %s (old file kept)", fullPath.c_str(), step, std::strerror(error));
        return false;
    };

    if (failAfter >= 0) {
        const size_t part = std::min(data.size(), static_cast<size_t>(failAfter));
        if (!writeAll(fd, data.data(), part)) return fail("write", errno);
        return fail(part < data.size() ? "write" : "sync", ENOSPC);
    }
    if (!writeAll(fd, data.data(), data.size())) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close", errno);
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) return fail("rename", errno);
    forgetName(fullPath);

    // The new name only survives a power cut once the folder itself is synced.
    // The data is in place by now, so a failure here is logged, not reported.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        log("save: folder not synced: %s: %s", dir.c_str(), std::strerror(errno));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

std::string Files::nextTemporaryName(const std::string& fullPath) const {
    const auto [dir, name] = folderAndName(fullPath);
    return temporaryName(dir, name, temporaryCounter + 1);
}

bool Files::removeFile(const std::string& fullPath) const {
    if (::unlink(fullPath.c_str()) == 0) {
        forgetName(fullPath);
        return true;
    }
    if (errno != ENOENT) log("file cannot be removed: %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
}

}  // namespace stage
