// Child names inside the room and mini-game layouts. Each value is its
// constant's name in lower camel case; a trailing "_" marks a prefix that
// takes a number ("action_" + 1).
#pragma once

#include <string>

namespace ObjectConstants {
namespace ObjectName {

// The number has to be text before it is joined: ACTION_ + std::to_string(2) gives "action_2",
// while adding an int to a std::string does not compile.
inline const std::string ACTION_ = "action_";
inline const std::string BACK = "back";
inline const std::string BLACK = "black";
inline const std::string BLOCK = "block";
inline const std::string BOARD = "board";
inline const std::string BONUS = "bonus";
inline const std::string BOOK = "book";
inline const std::string BOTTLE = "bottle";
inline const std::string BOX = "box";
// Upper case keeps this apart from the C++ keyword; the same goes for LONG and SHORT below, so
// none of the three can be renamed to its value.
inline const std::string BREAK = "break";
inline const std::string CAKE = "cake";
inline const std::string CARROT = "carrot";
inline const std::string CASSETTE = "cassette";
inline const std::string CHAIR = "chair";
inline const std::string CLEAR = "clear";
inline const std::string CLOCK = "clock";
inline const std::string COIN = "coin";
inline const std::string CUP = "cup";
inline const std::string DISPLAY = "display";
inline const std::string DOOR = "door";
inline const std::string DRAWER = "drawer";
inline const std::string DRIVER = "driver";
inline const std::string EMPTY = "empty";
inline const std::string FLOOR = "floor";
inline const std::string FRAME = "frame";
inline const std::string FRONT = "front";
inline const std::string FUKIDASHI = "fukidashi";
inline const std::string GAME = "game";
inline const std::string GREEN = "green";
inline const std::string HAMMER = "hammer";
inline const std::string HAT = "hat";
inline const std::string ICON = "icon";
// Equal to Constants::FrameLayer::IMAGE, but not to Constants::ItemListLayer::IMAGE, which is
// "itemImage".
inline const std::string IMAGE = "image";
inline const std::string INPUT = "input";
// A plain string without a number. Constants::ItemListLayer::ITEM is a function instead, and
// ITEM(1) there gives "item1".
inline const std::string ITEM = "item";
inline const std::string KEY = "key";
inline const std::string LABEL = "label";
inline const std::string LADDER = "ladder";
inline const std::string LEFT = "left";
inline const std::string LID = "lid";
inline const std::string LONG = "long";
inline const std::string ME = "me";
inline const std::string MESSAGE = "message";
inline const std::string MOUSE = "mouse";
inline const std::string OBJ = "obj";
inline const std::string ODOROKI = "odoroki";
inline const std::string OPEN = "open";
inline const std::string PARTICLE = "particle";
inline const std::string RABBIT = "rabbit";
inline const std::string RIGHT = "right";
inline const std::string SCORE = "score";
inline const std::string SHELF = "shelf";
inline const std::string SHORT = "short";
inline const std::string START = "start";
inline const std::string SWEAT = "sweat";
inline const std::string SWORD = "sword";
inline const std::string TABLE = "table";
inline const std::string TEAPOT = "teapot";
// Shows the naming rule for two words: the underscore goes and the next word gets a capital.
// TEAPOT counts as one word and stays all lower case.
inline const std::string TEA_CUP = "teaCup";
inline const std::string TITLE = "title";
inline const std::string TREE = "tree";
inline const std::string TRUMP = "trump";
// Not a complete child name by itself; with 1 appended it becomes "tutorial_1".
inline const std::string TUTORIAL_ = "tutorial_";
inline const std::string TV = "tv";
inline const std::string WALL = "wall";
inline const std::string YELLOW = "yellow";

}  // namespace ObjectName
}  // namespace ObjectConstants
