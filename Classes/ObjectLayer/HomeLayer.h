// The hub room: four walls to turn between, objects that open close-ups,
// pictures that mirror the game's state and the close-ups' statics, and three
// animations (the carrot clock's carrots, the revolving shelf, the wall
// clocks) that run while the hub is the top view.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ObjectLayer/BackWall/ClocksLayer.h"
#include "ObjectLayer/ObjectLayer.h"

class HomeLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;

    static HomeLayer* create();
    bool init() override;
    void update(float dt) override;
    // Redraws from the game state and (re)starts the animations.
    void loadLayer() override;

    // The hub's tap: runs `fn`, then pauses the animations 0.2 s later,
    // since the close-up it opens covers the hub.
    void setWidgetEvent(stage::Widget* widget, const std::function<void()>& fn);

    void setupFrontObjects();
    void setupRightObjects();
    void setupBackObjects();
    void setupLeftObjects();

    // Shows the carrots one a second in the clock's order, then stopCarrots.
    void downCarrot();
    // Hides every carrot a second later.
    void stopCarrots();

private:
    // The points, in turning order.
    enum Wall { FRONT_WALL = 0, RIGHT_WALL = 1, BACK_WALL = 2, LEFT_WALL = 3 };
    // The repeating carrot cycle.
    static constexpr int CARROT_TAG = 0;
    // The pending pause after a tap.
    static constexpr int PAUSE_TAG = 1;

    stage::Node* child(Wall wall, const std::string& name) const;
    // A tap on the wall's child opens the close-up, as the hub's own child,
    // after `before`.
    template <class View>
    void opens(Wall wall, const std::string& name, std::function<void()> before = nullptr);
    void pause();
    void setCarrotsVisible(int number, bool visible);
    // The hands' rotations into ClocksLayer::rotateArray.
    void storeHands();

    stage::Node* frontOpen = nullptr;
    stage::Node* frontBottle = nullptr;
    stage::Node* frontDriver = nullptr;
    stage::Node* frontGame1 = nullptr;
    stage::Node* frontGame2 = nullptr;
    stage::Node* frontRabbit = nullptr;
    std::vector<stage::Node*> shelves;
    stage::Node* rightRabbit = nullptr;
    stage::Node* rightDoor = nullptr;
    stage::Node* rightBoard = nullptr;
    stage::Node* rightEmpty = nullptr;
    stage::Node* backBreak = nullptr;
    stage::Node* backCarrot = nullptr;
    stage::Node* backCoin = nullptr;
    stage::Node* backRabbit = nullptr;
    // Per clock: (long hand, short hand).
    ClocksLayer::Hands hands;
    stage::Node* leftRabbit = nullptr;
    stage::Node* leftDoor = nullptr;
    stage::Node* leftCarrot = nullptr;
    stage::Node* leftOpen = nullptr;
    stage::Node* leftEmpty = nullptr;
    stage::Node* leftBonus = nullptr;
};
