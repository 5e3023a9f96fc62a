// The script commands that know the game: its buttons, dialogs, items,
// conditions and scenes.
#pragma once

class GameScene;
class PlayDriver;
class ScriptRunner;
namespace stage {
class Node;
}

namespace GameCommands {
void install(ScriptRunner& runner, PlayDriver& driver);

// The running game scene's root, or null on another scene.
GameScene* gameScene();
// The node whose descendants are the inventory slots (they carry the item
// id as their tag), or null without a game scene.
stage::Node* itemSlots();
}  // namespace GameCommands
