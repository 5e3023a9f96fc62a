#include "ScriptRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PlayDriver.h"
#include "stage/Audio.h"

namespace {

bool toDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

std::string needArgs(const std::vector<std::string>& args, size_t least, size_t most, const std::string& usage) {
    if (args.size() < least || args.size() > most) return "usage: " + usage;
    return "";
}

}  // namespace

ScriptRunner::ScriptRunner(PlayDriver& driver) : _driver(driver) { addBuiltins(); }

void ScriptRunner::addCommand(const std::string& name, Command command) { _commands[name] = std::move(command); }

std::vector<std::string> ScriptRunner::words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                word += '\n';
                ++i;
            } else {
                word += c;
            }
        } else if (c == '"') {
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
    if (any) out.push_back(word);
    return out;
}

bool ScriptRunner::run(std::istream& in, const std::string& scriptName) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto hash = line.find('#');
        // A "#" inside quotes is text, not a comment.
        if (hash != std::string::npos) {
            size_t quotes = 0;
            for (size_t i = 0; i < hash; ++i)
                if (line[i] == '"') ++quotes;
            if (quotes % 2 == 0) line.erase(hash);
        }
        auto args = words(line);
        if (args.empty()) continue;
        const std::string name = args.front();
        args.erase(args.begin());
        std::string result;
        if (name == "include") {
            // Shared openings live in files beside the script.
            if (args.size() != 1) {
                result = "usage: include FILE";
            } else {
                const auto slash = scriptName.rfind('/');
                const std::string path =
                    args[0].front() == '/' || slash == std::string::npos ? args[0] : scriptName.substr(0, slash + 1) + args[0];
                std::ifstream included(path);
                if (!included) {
                    result = "cannot read " + path;
                } else if (!run(included, path)) {
                    return false;
                }
            }
        } else {
            auto it = _commands.find(name);
            result = it == _commands.end() ? "unknown command \"" + name + "\"" : it->second(args);
        }
        if (!result.empty()) {
            _failure = scriptName + ":" + std::to_string(number) + ": " + name + ": " + result;
            _driver.addTrace("script " + _failure);
            return false;
        }
    }
    return true;
}

void ScriptRunner::addBuiltins() {
    PlayDriver& d = _driver;
    addCommand("wait", [&d](const std::vector<std::string>& a) {
        double s;
        if (a.size() != 1 || !toDouble(a[0], s) || s < 0) return std::string("usage: wait SECONDS");
        d.wait(s);
        return std::string();
    });
    addCommand("wait-until", [&d](const std::vector<std::string>& a) {
        if (auto e = needArgs(a, 1, 2, "wait-until PATH [TIMEOUT]"); !e.empty()) return e;
        double timeout = 10;
        if (a.size() == 2 && (!toDouble(a[1], timeout) || timeout < 0)) return std::string("bad timeout");
        return d.waitUntil(a[0], timeout);
    });
    addCommand("tap", [&d](const std::vector<std::string>& a) {
        if (auto e = needArgs(a, 1, 1, "tap PATH"); !e.empty()) return e;
        return d.tapPath(a[0]);
    });
    addCommand("touch", [&d](const std::vector<std::string>& a) {
        double x, y;
        if (a.size() != 2 || !toDouble(a[0], x) || !toDouble(a[1], y)) return std::string("usage: touch X Y");
        d.tap(static_cast<float>(x), static_cast<float>(y));
        return std::string();
    });
    addCommand("drag", [&d](const std::vector<std::string>& a) {
        double v[5] = {0, 0, 0, 0, 0.2};
        if (a.size() < 4 || a.size() > 5) return std::string("usage: drag X1 Y1 X2 Y2 [SECONDS]");
        for (size_t i = 0; i < a.size(); ++i)
            if (!toDouble(a[i], v[i])) return "not a number: " + a[i];
        d.drag(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
               static_cast<float>(v[3]), v[4]);
        return std::string();
    });
    addCommand("tilt", [&d](const std::vector<std::string>& a) {
        double x, s = 0.5;
        if (a.empty() || a.size() > 2 || !toDouble(a[0], x) || (a.size() == 2 && !toDouble(a[1], s)))
            return std::string("usage: tilt X [SECONDS]");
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
    addCommand("expect", [this](const std::vector<std::string>& a) {
        if (a.empty()) return std::string("usage: expect WHAT ...");
        auto it = _commands.find("expect " + a[0]);
        if (it == _commands.end()) return "cannot check \"" + a[0] + "\" yet";
        return it->second(std::vector<std::string>(a.begin() + 1, a.end()));
    });
    addCommand("expect sound", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect sound FILE");
        for (const auto& e : d.sounds())
            if (e.file == a[0] && (e.what == "playEffect" || e.what == "playMusic")) return std::string();
        std::string played;
        for (const auto& e : d.sounds())
            if (e.what == "playEffect" || e.what == "playMusic") played += (played.empty() ? "" : ", ") + e.file;
        return "not played; played: " + (played.empty() ? std::string("nothing") : played);
    });
    addCommand("expect untappable", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect untappable PATH");
        std::string why;
        auto* node = d.find(a[0], &why);
        if (!node) return why;
        return d.whyNotTappable(node).empty() ? a[0] + " would take a tap" : std::string();
    });
    addCommand("expect log", [&d](const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("usage: expect log TEXT");
        return d.logContains(a[0]) ? std::string() : "no log line contains \"" + a[0] + "\"";
    });
}
