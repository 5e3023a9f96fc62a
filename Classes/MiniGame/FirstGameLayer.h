// The falling game. Alice falls under her umbrella, steered by tilting the
// device, and catches the cakes that rise towards her. After 1400 frames she
// lands; each tap then feeds her a caught cake, which makes her a little
// smaller. When the cakes are gone she runs to the door: small enough, she
// passes and the game is won; too big, she bumps into it and falls again,
// keeping the size she reached. After the first clear the fall is faster
// and each cake shrinks her half as much.
#pragma once

#include <string>
#include <vector>

#include "MiniGame/GameLayer.h"
#include "stage/Base.h"

namespace stage {
class ImageView;
class Text;
struct Acceleration;
}  // namespace stage

class FirstGameLayer : public MiniGameLayer {
public:
    static const std::string LAYER_NAME;
    static const std::string UMBRELLA_ALICE;
    static const std::string UMBRELLA_ALICE2;
    static const std::string STAND_ALICE;
    static const std::string RUN_ALICE;
    static const std::string DOWN_ALICE;
    static const std::string CAKE;
    static const std::vector<std::string> TEXTURES;
    static const std::vector<stage::Color3B> COLORS;
    struct Category {
        static constexpr int ME = 1;
        static constexpr int CAKE = 2;
    };
    struct Collision {
        static constexpr int ME = 0;
        static constexpr int CAKE = 0;
    };
    struct Contact {
        static constexpr int ME = 2;
        static constexpr int CAKE = 1;
    };
    // Frame of the fall at which the landing starts.
    static constexpr int LANDING_FRAME = 1400;
    // Alice passes the door at this scale or smaller.
    static constexpr float DOOR_SCALE = 0.4f;

    static FirstGameLayer* create();
    bool init() override;
    void update(float dt) override;

    // Feeding, once landed; the point is not used.
    void touch(const stage::Vec2& location) override;
    // A cake caught, while falling.
    bool onContactBegin(stage::PhysicsContact& contact) override;
    void onAcceleration(const stage::Acceleration& acceleration);
    void close() override;

    void setScore(int delta);
    int getScore() const;
    // Starts (and restarts) the fall.
    void setup() override;

    int getFrameCount() const { return frameCount; }
    float getSpeed() const { return speed; }

private:
    void startFirstRound() override;
    void setupObejct(stage::Node* node, int category, int collision, int contact);
    void moveField();
    void setObject(stage::ImageView* decoration);
    void changeColor();
    void createCake();
    void setupField();
    void runPlayer();
    void clearAnimation();
    void gameOverAnimation();
    void showParticle(const stage::Vec2& at);
    // Alice's umbrella flaps every 0.3 s.
    void flapUmbrella();
    // Alice's picture now.
    void setAlice(const std::string& picture);

    int frameCount = 0;
    float speed = 0;
    bool falling = false;
    stage::Widget* floor = nullptr;
    stage::Widget* score = nullptr;
    stage::ImageView* me = nullptr;
    stage::ImageView* front = nullptr;
    stage::ImageView* back = nullptr;
    stage::Widget* door = nullptr;
    stage::Widget* obj = nullptr;
    stage::Text* message = nullptr;
    stage::Color3B targetColor;
};
