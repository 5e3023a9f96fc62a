// The memory game. The rabbit shows nine roses in a bubble, some of them
// red; once the think time is over the bubble goes and the player paints
// the same roses red on the tree, Alice climbing to each. Three stages of
// 2, 4 and 6 red roses; a rose that is white in the pattern repeats the
// stage with a new pattern and one more second to think. After the first
// clear the think time is 4 s shorter.
#pragma once

#include <string>
#include <vector>

#include "MiniGame/GameLayer.h"
#include "stage/Base.h"

namespace stage {
class ImageView;
class Text;
}  // namespace stage

class SecondGameLayer : public MiniGameLayer {
public:
    static const std::string LAYER_NAME;
    static const std::string NORMAL_ALICE;
    static const std::string BACK_ALICE;
    static const std::string MESSAGE_JP_MEMORY;
    static const std::string MESSAGE_JP_TAP;
    static const stage::Color3B RED;
    static constexpr int ROSE_NUM = 9;
    static constexpr int LAST_STAGE = 3;

    static SecondGameLayer* create();
    // Lifts the input block the win leaves up.
    ~SecondGameLayer() override;
    bool init() override;
    void update(float dt) override;
    void close() override;

    // Every tree rose has the colour of its pattern rose.
    bool isCorrect() const;
    bool isAllRed() const;
    void setMessage(const std::string& text);
    // Paints a tree rose red, Alice on it for half a second.
    void paint(stage::Widget* rose);
    // Sets up the stage on show: a new pattern of twice its number of roses.
    void setup() override;

    int getStage() const { return stageNumber; }
    int getMistakes() const { return mistakes; }
    const std::vector<stage::Widget*>& getTreeRoses() const { return treeRoses; }
    const std::vector<stage::Widget*>& getPatternRoses() const { return patternRoses; }

private:
    void startFirstRound() override;
    void setupRose(stage::Widget* rose);
    void moveField();
    // Before every stage.
    void reset();
    void startThinkingTime();
    void clearAction();
    void gameOverAnimation();
    void clearAnimation();
    void placeAlice(const stage::Vec2& at, const std::string& picture, bool onLadder);

    int stageNumber = 1;
    int mistakes = 0;
    float scrollStep = 0.2f;
    bool playing = false;
    stage::Widget* score = nullptr;
    stage::ImageView* me = nullptr;
    stage::Widget* rabbit = nullptr;
    stage::Widget* patternBubble = nullptr;
    stage::Widget* tree = nullptr;
    stage::Text* message = nullptr;
    std::vector<stage::Widget*> treeRoses;
    std::vector<stage::Widget*> patternRoses;
};
