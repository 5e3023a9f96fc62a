// Runs a play script: one command a line, "#" starts a comment. A failing
// command or expectation stops the script with its line number and what was
// found instead.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PlayDriver;

class ScriptRunner {
public:
    // A command gets its arguments and returns "" on success, else the failure.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    // Files included inside one another, the outermost one counted.
    static constexpr size_t MAX_INCLUDE_DEPTH = 16;
    // The longest time one command may wait or play for: a day of game time.
    static constexpr double MAX_SECONDS = 24 * 60 * 60;
    // Design coordinates a touch may use, well beyond the 640 x 1136 screen.
    static constexpr double MAX_COORDINATE = 10000;
    // An accelerometer reading in g; phones report a few g at most.
    static constexpr double MAX_TILT = 10;

    explicit ScriptRunner(PlayDriver& driver);

    void addCommand(const std::string& name, Command command);
    // Runs every line; returns true when the script ran to its end.
    bool run(std::istream& in, const std::string& scriptName);
    // The same for a script file; a file that cannot be read (a folder, a
    // missing file) fails with `failure()` saying why.
    bool runFile(const std::string& path);
    const std::string& failure() const { return _failure; }

    // Commands run so far (included files' too), and the virtual seconds
    // they played, restarts included.
    long commandsRun() const { return _commandsRun; }
    double secondsPlayed() const { return _secondsPlayed; }

    // Splits a line into words; "double quotes" keep spaces, \n inside them
    // stands for a line feed. `unclosed` tells whether a quote was left open.
    static std::vector<std::string> words(const std::string& line, bool* unclosed = nullptr);
    // Reads a script number: "" when `text` is a finite number from `lo` to
    // `hi`, else what is wrong with it (`what` names the quantity).
    static std::string number(const std::string& text, double lo, double hi, const char* what, double& out);
    // Opens a script file; "" on success, else why it cannot be read.
    static std::string open(const std::string& path, std::ifstream& in);

private:
    void addBuiltins();
    bool runIncluded(const std::string& path, std::string& why);
    PlayDriver& _driver;
    std::map<std::string, Command> _commands;
    std::string _failure;
    // The files being played, outermost first: canonical path, and as named.
    std::vector<std::pair<std::string, std::string>> _playing;
    long _commandsRun = 0;
    double _secondsPlayed = 0;
};
