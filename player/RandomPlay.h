// Plays random player actions against the real game and checks, after each
// one, what must always hold: nothing locks the player, the bar holds at
// most six distinct unused items, and a restart reads whole tables.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

class PlayDriver;
class ScriptRunner;
struct DriverOptions;

class RandomPlay {
public:
    // For the player: one seed for the game and the random player (drawn
    // and told when none is given).
    static void prepare(DriverOptions& options);
    // Plays the script (when given), then the random actions with no record
    // kept per event, so that a run of any length stays in bounded memory;
    // prints the failure and the summary and returns the exit code.
    static int playFromPlayer(PlayDriver& driver, const std::string& script, long actions, uint64_t seed);

    // `runner` carries the game's script commands (footer, bar, dialogs).
    RandomPlay(PlayDriver& driver, ScriptRunner& runner, uint64_t seed);
    ~RandomPlay();
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    // Plays up to `actions` actions; false at the first broken invariant.
    // Half the restarts come while a save is cut short.
    bool run(long actions);
    // The action number, what broke and the last trace lines.
    const std::string& failure() const { return _failure; }
    // One line: actions, virtual time, views opened, items got, conditions
    // completed, restarts, new games (the menu's question answered Yes),
    // conditions complete at the end.
    std::string summary() const;
    // Virtual seconds played, over every restart.
    double virtualTime() const;

    // Seconds without input after which no blocker may be left.
    static constexpr double QUIET_SECONDS = 30;
    // The menu's new-game question is answered Yes once in this many times,
    // else No.
    static constexpr int NEW_GAME_YES_ODDS = 500;
    // Actions that went to the question, and Yes answers that took.
    long newGameQuestions() const { return _newGameQuestions; }
    long newGames() const { return _newGames; }

private:
    void act();
    // False when the command found nothing to do.
    bool command(const std::string& line);
    void tapSomeListener();
    void restart();
    void idle(double seconds);

    // "" when the invariant holds.
    std::string checkAlways();
    std::string checkQuiet();
    std::string checkTables();
    void countProgress();

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    PlayDriver& _driver;
    ScriptRunner& _runner;
    std::mt19937_64 _rng;
    std::string _failure;
    std::string _lastAction;
    long _actions = 0;
    long _restarts = 0;
    double _timeBeforeRestarts = 0;  // the clock starts again with each process
    long _viewsOpened = 0;
    long _newGameQuestions = 0, _newGames = 0;
    bool _damaged = false;  // this process logged a damaged saved copy
    double _lastInput = 0;
    std::set<int> _got, _completed;  // as the last count found them
    long _itemsGot = 0, _conditionsCompleted = 0;
};
