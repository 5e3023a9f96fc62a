// Progress conditions, the hint that fits the player's progress, its release
// as the reward for a watched video, and the resets: everything for a new
// game, the bonus pieces after each clear. Every change is saved at once.
#pragma once

#include <functional>
#include <vector>

#include "stage/Base.h"

class Condition;
class Hint;

class ProgressManager : public stage::Ref {
public:
    enum ConditionType {
        TUTORIAL = 2001,       // the tutorial has been shown
        CLEAR = 2002,          // the game has been cleared at least once
        FALLING_GAME = 2003,   // the falling game has been won
        MEMORY_GAME = 2004,    // the memory game has been won
        COLOR_LOCK = 2005,     // the colour lock behind the door is solved
        INNER_DOOR = 2006,     // the inner door has opened
        CARROT_BOX = 2007,     // the carrot box has opened
        LETTER_DIALS = 2008,   // the letter dials are solved
        RABBIT_DOOR = 2009,    // the rabbit door has opened
        LEFT_DOOR = 2010,      // the door on the left wall has opened
        RABBIT_LEFT = 2011,    // the rabbit has left its place for the carrot
        SIGN_FALLEN = 2012,    // the sign on the forest road has fallen
        HAT_STACKS = 2013,     // the hat stacks are solved
        COIN_FALLEN = 2014,    // the coin has fallen from the round table
        CLOCK_SIZE = 2015,     // the clock-size lock is solved
        CARROT_ORDER = 2016,   // the carrot order is solved
        SIGN_BOARD = 2017,     // the sign board's order is solved
        DRAWER_BOX = 2018,     // the box in the rabbit's drawer has opened
        TEAPOT_SWORDS = 2019,  // all three swords are in the teapot
    };

    // Loads "Condition.csv" on first use, one record per row.
    static ProgressManager* getInstance();

    // An id the table lacks gives a fresh record, which reads as complete.
    Condition* getCondition(ConditionType type);
    // Marks and saves, even when it was complete already.
    void complateCondition(ConditionType type);
    // The first hint none of whose listed ids holds; the last one when all are obsolete.
    Hint* getHint();
    // Opens the current hint, shows it on the running root layer (when
    // there is one) at z 120, saves.
    void provideIncentive();
    // A new game: puzzle settings back to their defaults, every flag to "0", saved.
    void resetAllData();
    // The puzzles' present settings back to their start settings, the first
    // step of a new game.
    static void resetPuzzleSettings();
    // A new bonus hunt: the bonus pieces read as not got; their used flags stay.
    void resetGingerBread();

    // Test and player use only: drops the condition records, so the next
    // getInstance reads the table again.
    static void resetForTests();

private:
    ProgressManager() = default;
    // The singleton without loading anything.
    static ProgressManager* instance();
    void loadConditions();

    stage::RefList<Condition> conditions;
    bool loaded = false;
};
