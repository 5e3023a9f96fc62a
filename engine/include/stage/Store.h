// The key-value store, kept as a file in the writable directory.
//
// The file is "settings.json": one JSON object whose values are all strings
// (bools "true"/"false", numbers in their shortest decimal text). It is read
// on first access and rewritten, atomically, on every set. A value that does
// not parse as the type asked for reads as the fallback; an unreadable file
// is logged and the store starts empty.
#pragma once

#include <map>
#include <string>

namespace stage {

class KeyValueStore {
public:
    static KeyValueStore& get();

    bool getBool(const std::string& key, bool fallback = false);
    int getInt(const std::string& key, int fallback = 0);
    float getFloat(const std::string& key, float fallback = 0.f);
    std::string getString(const std::string& key, const std::string& fallback = "");
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key);
    // Every set writes the file; flush is kept for callers that expect it.
    void flush();
    // Forgets the in-memory copy so the next read loads the file again (a
    // fresh process, or a new writable directory).
    void reload();

private:
    void load();
    void save();
    bool _loaded = false;
    std::string _path;  // the file the values came from, and go back to
    std::map<std::string, std::string> _values;
};

}  // namespace stage
