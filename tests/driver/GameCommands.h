// The script commands that know the game: its buttons, dialogs, items,
// conditions and scenes.
#pragma once

class PlayDriver;
class ScriptRunner;

namespace GameCommands {
void install(ScriptRunner& runner, PlayDriver& driver);
}
