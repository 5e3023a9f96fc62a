/*
 * Reads scripts line by line and runs each line as a named command on the driver. A line is split
 * into words, the first is looked up in one table, and the rest go to the command, which answers
 * with an empty string on success or with the reason it failed. The first failure ends the script
 * and is kept with its file and line. An include runs another file through the same loop, with a
 * stack of the files being played to refuse circles and deep nesting. Built-in commands are
 * registered on construction, and the game side adds its own to the same table.
 */
#include "ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayDriver.h"
#include "stage/Audio.h"

namespace {

// Both limits are included, so equal ones demand an exact number of arguments.
std::string needArgs(const std::vector<std::string>& args, size_t least, size_t most, const std::string& usage) {
    if (args.size() < least || args.size() > most) return "usage: " + usage;
    return "";
}

// Brings different spellings of one file, through links or "..", to the same text, which the check
// for circular includes compares. If the path cannot be resolved, it is used as written.
std::string canonical(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : full.string();
}

}  // namespace

ScriptRunner::ScriptRunner(PlayDriver& driver) : _driver(driver) { addBuiltins(); }

// A name already in the table is replaced, so a command added later overrides a built-in one.
void ScriptRunner::addCommand(const std::string& name, Command command) { _commands[name] = std::move(command); }

std::vector<std::string> ScriptRunner::words(const std::string& line, bool* unclosed) {
    std::vector<std::string> out;
    std::string word;
    // `any` tells an empty word from no word: "" in quotes gives an empty argument, while two
    // spaces in a row give nothing.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                // Backslash and n inside quotes is the one escape; any other backslash stays as it
                // is.
                word += '\n';
                ++i;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // A quote does not end the word it stands in, so a"b c"d is the single word ab cd.
            quoted = any = true;
        } else if (c == ' ' || c == '\t') {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to push it out.
    if (any) out.push_back(word);
    if (unclosed) *unclosed = quoted;
    return out;
}

std::string ScriptRunner::number(const std::string& text, double lo, double hi, const char* what, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // Text left over, as in "3s", is refused. Empty text needs its own test, because strtod then
    // stops at the terminator just as it does after a full number.
    if (text.empty() || !end || *end != '\0') return "\"" + text + "\" is not a number";
    // strtod reads "nan" and "inf", and gives inf for 1e999.
    if (!std::isfinite(out) || errno == ERANGE) return "\"" + text + "\" is not a finite number";
    // Both limits are allowed. `out` has been written even when an error is returned, so callers
    // must look at the result first.
    if (out < lo || out > hi) {
        std::ostringstream range;
        range << "\"" << text << "\" is out of range: " << what << " go from " << lo << " to " << hi;
        return range.str();
    }
    return "";
}

std::string ScriptRunner::open(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    // On some systems a folder opens without error and fails only when read, which would pass for
    // an empty script.
    if (std::filesystem::is_directory(path, ec)) return "cannot read " + path + ": it is a folder";
    in.open(path);
    if (!in) return "cannot read " + path + ": " + std::strerror(errno);
    return "";
}

bool ScriptRunner::runFile(const std::string& path) {
    std::ifstream in;
    if (auto why = open(path, in); !why.empty()) {
        _failure = why;
        return false;
    }
    // Puts the file on the stack before it runs, so that a script it includes cannot include it in
    // turn. The pop follows on success and on failure alike, which leaves the stack right for the
    // next file.
    _playing.push_back({canonical(path), path});
    const bool ok = run(in, path);
    _playing.pop_back();
    return ok;
}

// False with `why` set when the include itself is refused; false with `why`
// empty when the included script failed (its failure is kept).
bool ScriptRunner::runIncluded(const std::string& path, std::string& why) {
    const std::string full = canonical(path);
    for (size_t i = 0; i < _playing.size(); ++i) {
        if (_playing[i].first != full) continue;
        why = path + " is already being played (";
        // Lists the chain from the earlier use onwards: when a includes b and b includes a, it
        // reads "a -> b -> a".
        for (size_t j = i; j < _playing.size(); ++j) why += _playing[j].second + " -> ";
        why += path + ")";
        return false;
    }
    // The stack counts the files being played now, not all includes so far, so a script may
    // include many files one after another.
    if (_playing.size() >= MAX_INCLUDE_DEPTH) {
        why = "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " files";
        return false;
    }
    std::ifstream included;
    why = open(path, included);
    if (!why.empty()) return false;
    _playing.push_back({full, path});
    const bool ok = run(included, path);
    _playing.pop_back();
    return ok;
}

// Can be called from within itself through an include, so the line and its number are locals.
// Commands already run are not undone when a later line fails.
bool ScriptRunner::run(std::istream& in, const std::string& scriptName) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a Windows line end, which would otherwise become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An editor's byte-order mark before the first command.
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        const auto hash = line.find('#');
        // A "#" inside quotes is text, not a comment.
        if (hash != std::string::npos) {
            size_t quotes = 0;
            for (size_t i = 0; i < hash; ++i)
                if (line[i] == '"') ++quotes;
            // An even number of quotes before the "#" means that it stands outside them. In expect
            // log "a#b" there is one, so the line is kept whole.
            if (quotes % 2 == 0) line.erase(hash);
        }
        bool unclosed = false;
        auto args = words(line, &unclosed);
        // Blank and comment lines end here. An unclosed quote cannot slip past, since an opening
        // quote always yields a word, even an empty one.
        if (args.empty()) continue;
        const std::string name = args.front();
        args.erase(args.begin());
        std::string result;
        if (unclosed) {
            result = "a quote is not closed";
        } else if (name == "include") {
            // Shared openings live in files beside the script.
            if (args.size() != 1 || args[0].empty()) {
                result = "usage: include FILE";
            } else {
                // A relative path starts at the including script's folder: "b.txt" included from
                // "scripts/a.txt" becomes "scripts/b.txt".
                const auto slash = scriptName.rfind('/');
                const std::string path =
                    args[0].front() == '/' || slash == std::string::npos ? args[0] : scriptName.substr(0, slash + 1) + args[0];
                // An empty result here means that the included script itself failed. _failure
                // already names its file and line, and going on to the code below would not add to
                // it, so the loop leaves at once.
                if (!runIncluded(path, result) && result.empty()) return false;
            }
        } else {
            auto it = _commands.find(name);
            if (it == _commands.end()) {
                result = "unknown command \"" + name + "\"";
            } else {
                // Time is measured around single commands and not around an include, whose own
                // commands have been measured already.
                const double before = _driver.now();
                result = it->second(args);
                const double after = _driver.now();
                // A restart starts the clock again.
                _secondsPlayed += after >= before ? after - before : after;
                ++_commandsRun;
            }
        }
        if (!result.empty()) {
            _failure = scriptName + ":" + std::to_string(lineNumber) + ": " + name + ": " + result;
            _driver.addTrace("script " + _failure);
            return false;
        }
    }
    return true;
}

// The commands hold references to the driver, which therefore has to outlive this runner.
void ScriptRunner::addBuiltins() {
    PlayDriver& d = _driver;
    addCommand("wait", [&d](const std::vector<std::string>& a) {
        // Written as std::string and not as a bare literal because the lambda's return type is
        // deduced, so all its returns must have the same type.
        if (a.size() != 1) return std::string("usage: wait SECONDS");
        double s;
        if (auto e = number(a[0], 0, MAX_SECONDS, "seconds", s); !e.empty()) return e;
        d.wait(s);
        return std::string();
    });
    addCommand("wait-until", [&d](const std::vector<std::string>& a) {
        if (auto e = needArgs(a, 1, 2, "wait-until PATH [TIMEOUT]"); !e.empty()) return e;
        double timeout = 10;
        if (a.size() == 2)
            if (auto e = number(a[1], 0, MAX_SECONDS, "seconds", timeout); !e.empty()) return "timeout " + e;
        return d.waitUntil(a[0], timeout);
    });
    addCommand("tap", [&d](const std::vector<std::string>& a) {
        if (auto e = needArgs(a, 1, 1, "tap PATH"); !e.empty()) return e;
        return d.tapPath(a[0]);
    });
    addCommand("touch", [&d](const std::vector<std::string>& a) {
        if (a.size() != 2) return std::string("usage: touch X Y");
        // Negative values are accepted, so a touch may fall outside the design area.
        double v[2];
        for (size_t i = 0; i < 2; ++i)
            if (auto e = number(a[i], -MAX_COORDINATE, MAX_COORDINATE, "coordinates", v[i]); !e.empty()) return e;
        d.tap(static_cast<float>(v[0]), static_cast<float>(v[1]));
        return std::string();
    });
    addCommand("drag", [&d](const std::vector<std::string>& a) {
        // The fifth value is the duration, 0.2 seconds unless given; the loop overwrites only as
        // many entries as there are arguments.
        double v[5] = {0, 0, 0, 0, 0.2};
        if (a.size() < 4 || a.size() > 5) return std::string("usage: drag X1 Y1 X2 Y2 [SECONDS]");
        for (size_t i = 0; i < a.size(); ++i) {
            auto e = i < 4 ? number(a[i], -MAX_COORDINATE, MAX_COORDINATE, "coordinates", v[i])
                           : number(a[i], 0, MAX_SECONDS, "seconds", v[i]);
            if (!e.empty()) return e;
        }
        d.drag(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
               static_cast<float>(v[3]), v[4]);
        return std::string();
    });
    addCommand("tilt", [&d](const std::vector<std::string>& a) {
        double x, s = 0.5;
        if (a.empty() || a.size() > 2) return std::string("usage: tilt X [SECONDS]");
        if (auto e = number(a[0], -MAX_TILT, MAX_TILT, "tilts (in g)", x); !e.empty()) return e;
        if (a.size() == 2)
            if (auto e = number(a[1], 0, MAX_SECONDS, "seconds", s); !e.empty()) return e;
        d.tilt(x, s);
        return std::string();
    });
    addCommand("background", [&d](const std::vector<std::string>& a) {
        if (!a.empty()) return std::string("usage: background");
        d.background();
        return std::string();
    });
    addCommand("foreground", [&d](const std::vector<std::string>& a) {
        if (!a.empty()) return std::string("usage: foreground");
        d.foreground();
        return std::string();
    });
    addCommand("snapshot", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: snapshot FILE");
        return d.saveSnapshot(a[0]);
    });
    // Hands over to a command stored as "expect " plus the first argument, so a new check needs
    // only an addCommand under such a name. It holds `this` to reach the table, so the runner must
    // stay where it was built.
    addCommand("expect", [this](const std::vector<std::string>& a) {
        if (a.empty()) return std::string("usage: expect WHAT ...");
        auto it = _commands.find("expect " + a[0]);
        if (it == _commands.end()) return "cannot check \"" + a[0] + "\" yet";
        return it->second(std::vector<std::string>(a.begin() + 1, a.end()));
    });
    addCommand("expect sound", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect sound FILE");
        // Any start of the file since the records began will do, not just a recent one. With
        // Records::None the list is empty and this check fails.
        for (const auto& e : d.sounds())
            if (e.file == a[0] && PlayDriver::isPlay(e)) return std::string();
        std::string played;
        for (const auto& e : d.sounds())
            if (PlayDriver::isPlay(e)) played += (played.empty() ? "" : ", ") + e.file;
        return "not played; played: " + (played.empty() ? std::string("nothing") : played);
    });
    addCommand("expect untappable", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect untappable PATH");
        std::string why;
        auto* node = d.find(a[0], &why);
        // A missing node fails the check: untappable means that the node is there but a tap at its
        // centre would not reach it.
        if (!node) return why;
        return d.whyNotTappable(node).empty() ? a[0] + " would take a tap" : std::string();
    });
    addCommand("expect log", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect log TEXT");
        // Searches what the driver has kept of the log, so the text may come from long before this
        // line. With Records::None it is never found.
        return d.logContains(a[0]) ? std::string() : "no log line contains \"" + a[0] + "\"";
    });
}
