// Builds a node tree from a layout file. The format is described in
// docs/layout-format.md.
#pragma once

#include <string>

namespace stage {

class Node;

class LayoutLoader {
public:
    // `name` is the layout as the game names it ("GameScene.csb"); the file
    // read is "<name without extension>.layout.json", found through Files.
    // Gives the root, autoreleased, or null (and a log line) when the file is
    // missing or malformed.
    static Node* load(const std::string& name);
    // The file name that `load` looks for.
    static std::string fileNameFor(const std::string& name);
};

}  // namespace stage
