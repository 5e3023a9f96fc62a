// Runs a play script: one command a line, "#" starts a comment. A failing
// command or expectation stops the script with its line number and what was
// found instead.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

class PlayDriver;

class ScriptRunner {
public:
    // A command gets its arguments and returns "" on success, else the failure.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    explicit ScriptRunner(PlayDriver& driver);

    void addCommand(const std::string& name, Command command);
    // Runs every line; returns true when the script ran to its end.
    bool run(std::istream& in, const std::string& scriptName);
    const std::string& failure() const { return _failure; }

    // Splits a line into words; "double quotes" keep spaces, \n inside them
    // stands for a line feed.
    static std::vector<std::string> words(const std::string& line);

private:
    void addBuiltins();
    PlayDriver& _driver;
    std::map<std::string, Command> _commands;
    std::string _failure;
};
