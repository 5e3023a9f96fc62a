// Dialog texts. An EN_ twin is the text for devices whose language is not
// Japanese; the screen that shows the dialog picks one.
#pragma once

#include <string>

namespace MessageConstants {

namespace FrameLayer {
inline const std::string HINT_MOVIE = "是否观看广告获得提示？";
inline const std::string NOT_HINT_MOVIE = "暂无广告。";
inline const std::string EN_NOT_HINT_MOVIE = "暂无广告。";
inline const std::string NEW_GAME = "会失去当前保存的所有进度。\n\n确定重玩吗？";
inline const std::string GINGER = "去找小兔子吧！\n\n\n回到标题界面开始游戏！";
inline const std::string EN_GINGER = "去找小兔子吧!\n\n回到标题界面开始游戏!";
inline const std::string ITEM_MAX = "道具栏满啦。";
}  // namespace FrameLayer

namespace GameMachine {
inline const std::string INSERT_COIN = "请投入硬币";
}  // namespace GameMachine

}  // namespace MessageConstants
