// Names of layouts, their children, pictures, particles and asset folders
// that more than one place needs. Inline so they are ready before any other
// static that is built from them.
#pragma once

#include <string>
#include <vector>

namespace Constants {

namespace TitleScene {
// Carries no folder, so finding the layout depends on SearchPath::LIST below. The same holds for
// the other .csb names here.
inline const std::string NAME = "TitleScene.csb";
inline const std::string NEW_GAME = "new";
inline const std::string LOAD_GAME = "load";
inline const std::string TITLE = "title";
inline const std::string CREDIT = "credit";
// The child called "name". NAME in this namespace is the layout file, so mixing the two up would
// search for a child called "TitleScene.csb".
inline const std::string TITLE_NAME = "name";
inline const std::string GINGER = "ginger";
inline const std::string TITLE_CHANGE = "titleChange";
inline const std::string FADE = "fade";
inline const std::string CHALLENGE = "challenge";
}  // namespace TitleScene

namespace GameScene {
inline const std::string NAME = "GameScene.csb";
// Same text as MenuLayer::BACK but a separate constant, so a rename in one layout leaves the other
// alone.
inline const std::string BACK = "back";
inline const std::string LEFT = "left";
inline const std::string RIGHT = "right";
inline const std::string FOOTER = "footer";
inline const std::string HEADER = "header";
// LAYER differs between namespaces: "layer" here and in BonusListLayer, "itemViewLayer" in
// ItemViewLayer. They are not interchangeable.
inline const std::string LAYER = "layer";
}  // namespace GameScene

namespace ClearScene {
inline const std::string NAME = "ClearScene.csb";
inline const std::string TITLE = "title";
inline const std::string FRAME = "frame";
inline const std::string REVIEW = "review";
inline const std::string GINGER = "ginger";
// The value does not follow from the constant's name, so do not derive it: the child is
// "clear_back", not "background".
inline const std::string BACKGROUND = "clear_back";
inline const std::string SENTENCE = "sentence";
}  // namespace ClearScene

namespace MenuLayer {
inline const std::string NAME = "MenuLayer.csb";
inline const std::string CLOSE = "close";
inline const std::string BACK = "back";
inline const std::string HINT = "hint";
// The spelling has to match the child in the layout; changing it on one side alone breaks the
// lookup.
inline const std::string ABOUT_AS = "aboutAs";
inline const std::string OTHER_APP = "otherApp";
inline const std::string SHARE = "share";
inline const std::string REVIEW = "review";
inline const std::string RETRY = "retry";
inline const std::string HELP = "help";
inline const std::string SETTING = "setting";
}  // namespace MenuLayer

namespace ItemListLayer {
inline const std::string NAME = "ItemListLayer.csb";
inline const std::string ITEMLIST = "itemList";
inline const std::string MENU = "menu";
// Here the value is "itemImage", while FrameLayer::IMAGE is plain "image".
inline const std::string IMAGE = "itemImage";
// Child name of inventory slot n: "item" + n.
std::string ITEM(int n);
}  // namespace ItemListLayer

namespace ItemViewLayer {
inline const std::string NAME = "ItemViewLayer.csb";
inline const std::string LAYER = "itemViewLayer";
inline const std::string CLOSE = "close";
}  // namespace ItemViewLayer

namespace HintViewLayer {
inline const std::string NAME = "HintViewLayer.csb";
// The value has a prefix, "hintText", where FrameLayer::TEXT is just "text".
inline const std::string TEXT = "hintText";
inline const std::string TEXTURE = "hintTexture";
inline const std::string CLOSE = "close";
}  // namespace HintViewLayer

namespace BonusListLayer {
inline const std::string NAME = "BonusListLayer.csb";
inline const std::string LAYER = "layer";
inline const std::string LABEL = "label";
// Picture of the bonus count n: "number_" + n + ".png".
std::string NUMBER(int n);
}  // namespace BonusListLayer

namespace FrameLayer {
inline const std::string NAME = "FrameLayer.csb";
inline const std::string FRAME = "frame";
inline const std::string TEXT = "text";
inline const std::string IMAGE = "image";
}  // namespace FrameLayer

namespace SettingLayer {
inline const std::string NAME = "SettingLayer.csb";
inline const std::string CLOSE = "close";
// Names a child of the layout. DataManager::SE has the same text but is a storage key, so renaming
// the child must not touch that one, or saved volumes would no longer be found. BGM is the same
// case.
inline const std::string SE = "se";
inline const std::string BGM = "bgm";
inline const std::string LABEL = "label";
inline const std::string BLACK = "black";
}  // namespace SettingLayer

namespace TutorialLayer {
inline const std::string NAME = "TutorialLayer.csb";
inline const std::string TAP = "tap";
// Keeps its underscore, where other two-word children such as "titleChange" use camel case.
inline const std::string PRESS_HOLD = "press_hold";
inline const std::string HINT = "hint";
}  // namespace TutorialLayer

namespace ImageFileName {
// An empty inventory slot.
inline const std::string BLACK = "black.jpg";
}  // namespace ImageFileName

// Enlarged pictures that rooms open as picture close-ups.
namespace Expansions {
// The four hats share the pattern "ex_hat_" + colour + ".jpg" but are spelled out, so another
// colour needs its own constant.
inline const std::string HAT_BLUE = "ex_hat_blue.jpg";
inline const std::string HAT_GREEN = "ex_hat_green.jpg";
inline const std::string HAT_RED = "ex_hat_red.jpg";
inline const std::string HAT_YELLOW = "ex_hat_yellow.jpg";
// The capital L counts on platforms whose file names are case-sensitive, such as Android.
inline const std::string PAGE_LEFT = "ex_pageLeft.jpg";
// DOOR_ appears in the constants only: DOOR_TITLE is "ex_title.jpg" and DOOR_BOOK is
// "ex_book.jpg".
inline const std::string DOOR_TITLE = "ex_title.jpg";
inline const std::string DOOR_BOOK = "ex_book.jpg";
// The numbers have gaps (2, 3, 6, 7, 9), so a loop from 2 to 9 would also build names that have no
// constant here, such as "ex_trump4.jpg".
inline const std::string TRUMP_2 = "ex_trump2.jpg";
inline const std::string TRUMP_3 = "ex_trump3.jpg";
inline const std::string TRUMP_6 = "ex_trump6.jpg";
inline const std::string TRUMP_7 = "ex_trump7.jpg";
inline const std::string TRUMP_9 = "ex_trump9.jpg";
}  // namespace Expansions

namespace Particle {
// "res/Particle" is the last but one folder in SearchPath::LIST, so a file of this name in almost
// any other listed folder would be found first.
inline const std::string STAR = "star.plist";
}  // namespace Particle

namespace SearchPath {
// Package folders, in lookup order: the first folder holding a name wins.
inline const std::vector<std::string> LIST = {
    "res",
    "res/TitleScene",
    "res/TitleScene/Images",
    "res/SplashScene",
    "res/GameScene",
    "res/GameScene/SettingLayer",
    "res/ClearScene",
    "res/CreditScene",
    "res/GameScene/Images",
    "res/GameScene/Images/menu_icon/Buttons",
    "res/GameScene/Images/menu_icon/Labels",
    "res/GameScene/Images/number",
    "res/ObjectLayers",
    "res/ObjectLayers/Game",
    "res/ObjectLayers/Game/Images",
    "res/ObjectLayers/Bathroom",
    "res/ObjectLayers/Bathroom/Images",
    "res/ObjectLayers/Bonus",
    "res/ObjectLayers/Images",
    "res/ObjectLayers/View1",
    "res/ObjectLayers/View1/Images",
    "res/ObjectLayers/View2",
    "res/ObjectLayers/View2/Images",
    "res/ObjectLayers/View3",
    "res/ObjectLayers/View3/Images",
    "res/ObjectLayers/View4",
    "res/ObjectLayers/View4/Images",
    "res/ObjectLayers/Expansions",
    "res/ObjectLayers/PartyVenue",
    "res/ObjectLayers/PartyVenue/Images",
    "res/ObjectLayers/RabbitRoom",
    "res/ObjectLayers/RabbitRoom/Images",
    "res/Items",
    "res/Items/Images",
    "res/Images",
    "res/Sound",
    "res/Particle",
    "res/CsvData",
};
}  // namespace SearchPath

}  // namespace Constants
