// Package files, search paths and the writable directory.
//
// A bare file name is looked up in the search paths in the order they were
// added, then in the package root; the first folder that holds it wins.
// Relative search paths are relative to the package root. A name with a
// folder part ("res/a.png") is tried against the package root first, then
// under each search path; an absolute path only as it is.
//
// The answer for a relative name, found or not, is remembered until the
// package root, the search paths or the writable directory change, or a
// write or removal through this class touches a file of the same name.
// Files put in place behind its back are seen after forgetLookups().
//
// The writable directory defaults to $XDG_DATA_HOME/vanterhall-escape/, or
// ~/.local/share/vanterhall-escape/ without it. A relative one is made
// absolute when it is set, against the current directory then.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Files {
public:
    static Files& get();

    void setPackageRoot(const std::string& dir);
    const std::string& getPackageRoot() const { return _root; }
    void addSearchPath(const std::string& path);  // appended at the end
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _paths; }
    // Full path of the first match, or "" when no folder holds the name.
    std::string fullPathForFilename(const std::string& name) const;
    // Drops every remembered answer.
    void forgetLookups() { _resolved.clear(); }
    // How many times a file was looked for on disk (tests and benchmarks).
    unsigned long diskLookups() const { return _diskLookups; }

    // Always absolute and ends with a separator. Created (with its parents)
    // when set, or when the default is first asked for; the temporary files
    // that killed atomic writes of claimed files left there are removed then
    // (only those of this process id or of processes that are gone).
    std::string getWritablePath() const;
    // This program saves `name` in the writable folder: temporary files of
    // its atomic writes left there are ours to remove, now and whenever the
    // folder changes. Nothing else there is ever removed.
    void claimSavedFile(const std::string& name);
    // "" goes back to the default; a relative folder is taken from the
    // current directory at this call.
    void setWritablePath(const std::string& dir);

    bool isFileExist(const std::string& path) const;  // full path or bare name
    // Whole file as bytes; "" when missing. Bare names go through the search.
    std::string getStringFromFile(const std::string& path) const;
    // Writes through a temporary file in the same folder, flushed and synced,
    // renamed over the target, then the folder synced. On any failure the old
    // file is left whole and false is returned. The temporary file is
    // ".<name>.tmp.<pid>.<n>"; a name already taken is skipped, not touched.
    bool writeStringToFileAtomic(const std::string& data, const std::string& fullPath) const;
    // The temporary file the next atomic write to `fullPath` tries first (tests).
    std::string nextTemporaryName(const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // Test hook: the next atomic write writes only `bytes` bytes of its
    // temporary file and then fails as a full disk would (also when `bytes`
    // covers the whole data: the failure then comes at the sync). One write
    // only; negative turns it off.
    void failNextWriteAfter(long bytes) { _failAfter = bytes; }

private:
    // Where a name resolves: a search path's index, or one of these.
    static constexpr int kNowhere = -1, kAtRoot = -2;
    int resolve(const std::string& name) const;
    void forgetName(const std::string& fullPath) const;

    std::string _root;
    std::vector<std::string> _paths;
    std::string _writable;  // as set, with a trailing "/"; "" for the default
    mutable bool _writableMade = false;
    std::set<std::string> _saved;  // names claimed by claimSavedFile
    mutable long _failAfter = -1;
    mutable std::unordered_map<std::string, int> _resolved;  // name -> where
    mutable unsigned long _diskLookups = 0;
};

}  // namespace stage
