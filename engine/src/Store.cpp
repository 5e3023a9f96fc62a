/*
 * Keeps settings as a map from key to text, backed by one JSON file in the writable directory.
 * Each getter and setter first goes through load(), which reads the file just once. Typed getters
 * parse the stored text and give the fallback when it does not fit; typed setters turn their value
 * into text for setString(), which rewrites the whole file on every change. reload() forgets the
 * memory copy, so the next access reads the disk again.
 */
#include "stage/Store.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "stage/Files.h"
#include "stage/Log.h"

namespace stage {

namespace {

const char* const kFileName = "settings.json";

// The whole text must be the number; "12abc" is not 12.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus sign
    T value{};
    auto result = std::from_chars(begin, end, value);
    // For an int, "1.5" stops at the dot and is refused, as is a number out of range. On failure
    // out keeps its old value.
    if (result.ec != std::errc() || result.ptr != end || begin == end) return false;
    out = value;
    return true;
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore instance;
    return instance;
}

void KeyValueStore::load() {
    if (_loaded) return;
    // Set before reading, so a missing or broken file is tried once and not at every access.
    _loaded = true;
    _values.clear();
    Files::get().claimSavedFile(kFileName);
    _path = Files::get().getWritablePath() + kFileName;
    const std::string text = Files::get().getStringFromFile(_path);
    if (text.empty()) return;
    // With the last argument false a syntax error gives a discarded value instead of an exception.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("settings unreadable, starting empty: %s", _path.c_str());
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // A hand-edited number or bool is kept as its text.
        _values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

// Needs the _path that load() sets; setString() and flush() both make sure of it.
void KeyValueStore::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than failing the save.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Files::get().writeStringToFileAtomic(text, _path)) log("settings not saved: %s", _path.c_str());
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) {
    load();
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

int KeyValueStore::getInt(const std::string& key, int fallback) {
    load();
    auto it = _values.find(key);
    int value = 0;
    return it != _values.end() && parseNumber(it->second, value) ? value : fallback;
}

float KeyValueStore::getFloat(const std::string& key, float fallback) {
    load();
    auto it = _values.find(key);
    float value = 0.f;
    // from_chars also accepts "inf" and "nan", so these are turned into the fallback here.
    return it != _values.end() && parseNumber(it->second, value) && std::isfinite(value) ? value : fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) {
    load();
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    load();
    _values[key] = value;
    save();
}

void KeyValueStore::setBool(const std::string& key, bool value) { setString(key, value ? "true" : "false"); }

void KeyValueStore::setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }

void KeyValueStore::setFloat(const std::string& key, float value) {
    // Shortest text that reads back as the same float, whatever the locale.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    setString(key, std::string(buffer, result.ptr));
}

bool KeyValueStore::has(const std::string& key) {
    load();
    return _values.count(key) != 0;
}

void KeyValueStore::flush() {
    // Before the first load the map and the path are empty, so there is nothing to write and
    // nowhere to put it.
    if (_loaded) save();
}

void KeyValueStore::reload() {
    _loaded = false;
    _values.clear();
    _path.clear();
}

}  // namespace stage
