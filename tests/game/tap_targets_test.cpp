// Tap targets a player finds by eye. Where the artwork paints the closed
// thing into the wall picture and the tap target itself is transparent (or
// an undrawn area), the layout lays out what the picture would show beneath
// it. Each target is reached as a player would; the frame must show more
// than the plain colour of the picture it sits on at the target's centre,
// and the tap must still do what it did.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "GameCommands.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"
#include "clue_spots.h"
#include "stage/Node.h"
#include "stage/Render.h"
#include "stage/Widgets.h"

namespace {

// One row of the parameterised test, held as script text so that a new target needs no new code.
// Rows that leave shows or gone empty skip that check, and their expect lines in after carry the
// result alone.
struct Target {
    std::string name;
    std::vector<std::string> saved;  // script lines before the restart
    std::vector<std::string> steps;  // from the hub; each waits after
    const char* top;                 // the class on top once reached
    std::string path;                // the tap target
    std::vector<std::string> after;  // the tap and what it must do
    std::string shows = "";          // visible once the tap is done
    std::string gone = "";           // hidden once the tap is done
};

// Takes the first list by value, so shared lists such as SIGN_FALLEN stay unchanged. The first
// list's lines run first: then(RABBIT_DOOR, one line) gives the three door lines followed by the
// new one.
std::vector<std::string> then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> RABBIT_DOOR = {"set condition 2009 complete", "set item 1007 used",
                                              "set item 1011 used"};
const std::vector<std::string> TO_RABBIT_ROOM = {"right", "tap right/book", "tap open", "tap obj"};
// Walked here only with SIGN_FALLEN saved, so change the two together. The teapot row goes on from
// its end with two more taps on obj and one on teapot.
const std::vector<std::string> TO_FOREST_ROAD = {"right", "tap right/rabbit", "tap rabbit", "tap front"};
const std::vector<std::string> SIGN_FALLEN = {"set item 1005 used", "set condition 2012 complete",
                                              "set condition 2017 complete"};

// Builds the fixed rows, then the numbered and hat ones. Rows stay independent, since each test
// restarts from its own saved lines. The hat rows tap a stack three times on the way in, and the
// fourth tap, in after, must hide its hat2.
std::vector<Target> targets() {
    std::vector<Target> list = {
        {"hub left door", {}, {"left"}, "HomeLayer", "left/door", {"tap left/door", "wait 0.4", "expect top DoorLayer"}},
        {"hub right way once the rabbit drank", {"set item 1005 used"}, {"right"}, "HomeLayer", "right/rabbit",
         {"tap right/rabbit", "wait 0.4", "expect top BigRabbitLayer"}},
        {"big rabbit before it drinks", {"set item 1005 got"}, {"right", "tap right/rabbit"}, "BigRabbitLayer",
         "rabbit", {"select 1005", "wait 0.2", "tap rabbit", "wait 0.1", "expect item 1005 used"}},
        {"big rabbit's spot after the clear", {"set item 1005 used", "set condition 2002 complete"},
         {"right", "tap right/rabbit"}, "BigRabbitLayer", "rabbit",
         {"tap rabbit", "wait 0.4", "expect top ForestEntranceLayer"}},
        {"stairs door once the board is off", {"set item 1007 used"}, {"right", "tap right/book"}, "StairsLayer",
         "open", {"tap open", "wait 0.4", "expect top RabbitEntranceLayer"}},
        {"rabbit door once the board is off", {"set item 1007 used"}, {"right", "tap right/book", "tap open"},
         "RabbitEntranceLayer", "obj", {"tap obj", "wait 0.4", "expect top RabbitDoorKnobLayer"}},
        {"forest road once the sign fell", SIGN_FALLEN, TO_FOREST_ROAD, "ForestRoadLayer", "obj",
         {"tap obj", "wait 0.4", "expect top PartyRoomViewLayer"}},
        {"glass case", {}, {"right", "right", "tap back/table", "tap table"}, "CarrotLayer", "break",
         {"tap break", "wait 0.1", "expect sound knock.m4a"}},
        {"unlocked carrot box", then(RABBIT_DOOR, {"set condition 2007 complete"}), then(TO_RABBIT_ROOM, {"tap box"}),
         "CarrotBoxLayer", "open", {"tap open", "wait 0.3", "expect sound door_open_light.mp3"}, "item"},
        {"sleeping door knob", {"set item 1003 got"}, {"left", "tap left/door", "tap knob"}, "DoorKnobLayer", "obj",
         {"select 1003", "wait 0.2", "tap obj", "wait 0.1", "expect item 1003 used"}},
        {"inner door behind the colour lock",
         {"set item 1012 used", "set condition 2010 complete", "set condition 2005 complete",
          "set condition 2006 complete"},
         {"left", "tap left/door", "tap open"}, "DoorEntranceLayer", "open",
         {"tap open", "wait 0.1", "expect sound door_open.mp3"}},
        {"teapot", then(SIGN_FALLEN, {"set item 1008 got"}), then(TO_FOREST_ROAD, {"tap obj", "tap obj", "tap teapot"}),
         "TeapotLayer", "obj", {"select 1008", "wait 0.2", "tap obj", "wait 0.1", "expect item 1008 used"}},
        {"game machine screen with a coin in", {"set item 1001 used"}, {"tap front/game"}, "GameMachineLayer",
         "display", {"tap display", "wait 0.5", "expect top GameLayer"}},
    };
    // Drawers and books have no expect line in after; their result is checked through shows. For i
    // = 1 the rows tap button1 and want drawer1 visible, then tap bookButton1 and want book1
    // visible.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"drawer " + n + " of the chest",
                        {}, {"right", "tap right/rabbit", "tap drawer"}, "DrawerLayer", "button" + n,
                        {"tap button" + n, "wait 0.3"}, "drawer" + n});
        list.push_back({"book " + n + " on the round table", {}, {"right", "right", "tap back/table"},
                        "RoundTableLayer", "bookButton" + n, {"tap bookButton" + n, "wait 0.3"}, "book" + n});
    }
    // A stack two hats high leaves most of its stand bare.
    for (const char* stack : {"hat1", "hat4"})
        list.push_back({std::string(stack) + " stand, two hats high", {},
                        {"left", "tap left/shelf", std::string("tap ") + stack, std::string("tap ") + stack,
                         std::string("tap ") + stack},
                        "DishwareShelfLayer", stack, {std::string("tap ") + stack, "wait 0.2"}, "",
                        std::string(stack) + "/hat2"});
    return list;
}

// The picture the target lies on, and its plain colour in the frame.
stage::ImageView* pictureBelow(stage::Node* node) {
    // The walk starts at the parent, so the target's own picture does not count as what it lies
    // on. Ancestors that are not images, or are images without a file name, are passed over and
    // the nearest named one wins. Null means there was none.
    for (auto* p = node->getParent(); p; p = p->getParent())
        if (auto* picture = dynamic_cast<stage::ImageView*>(p))
            if (!picture->getFileName().empty()) return picture;
    return nullptr;
}

// The flat colour is derived from the file name and then combined with the node's own colour, so a
// tinted picture is compared with its tinted colour. The pointer must not be null.
stage::Color3B plainColour(stage::ImageView* picture) {
    const auto fill = stage::Renderer::placeholderColour(picture->getFileName());
    return times(stage::Color3B(fill.r, fill.g, fill.b), picture->getColor());
}

// Turns the runner's true or false into text: empty on success, the failure message otherwise.
// Callers compare it with an empty string, so a failed assertion prints the reason itself.
std::string run(ScriptRunner& runner, const std::string& script, const std::string& name) {
    std::istringstream in(script);
    return runner.run(in, name) ? "" : runner.failure();
}

// The saved lines come before the restart, so the layers are built from that state instead of
// changing while they are open.
std::string reachScript(const Target& target) {
    std::ostringstream script;
    script << "set condition 2001 complete\n";
    for (const auto& line : target.saved) script << line << "\n";
    // The title ignores taps during its intro, hence the wait of up to 10 seconds for the cover to
    // take one. The game then needs about 5 seconds to white out and fade in, so 6 leaves a margin
    // before the hub is expected.
    script << "restart\nwait-until /fade 10\ntap /fade\nwait 6\nexpect top HomeLayer\n";
    // The pause lets a layer change finish before the next step looks for its node. The step left
    // becomes the two lines left and wait 0.4.
    for (const auto& step : target.steps) script << step << "\nwait 0.4\n";
    // A walk that went astray stops here, before a node of the same path in another layer could be
    // taken for the target.
    script << "expect top " << target.top << "\n";
    return script.str();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Target.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class TapTargetsTest : public ::testing::TestWithParam<Target> {};

TEST_P(TapTargetsTest, ShowsSomethingToTapAndStillAnswers) {
    const auto& target = GetParam();
    DriverOptions options;
    options.seed = 5;
    PlayDriver driver(options);
    driver.start();
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    // Fatal, because everything below assumes that the target's layer is on top.
    ASSERT_EQ(run(runner, reachScript(target), target.name), "");

    std::string why;
    auto* node = driver.find(target.path, &why);
    ASSERT_NE(node, nullptr) << why;
    // An empty string means the node can be tapped; otherwise the text says what prevents it.
    EXPECT_EQ(driver.whyNotTappable(node), "");
    // What is laid out for the eye lies below: it would hide the target's
    // own picture once the class shows it.
    auto* cover = coverOf(node);
    EXPECT_EQ(cover, nullptr) << "covered by " << PlayDriver::describe(cover);
    auto* picture = pictureBelow(node);
    ASSERT_NE(picture, nullptr);
    // The frame must be taken before the tap, which may change the layer or hide the target.
    const auto image = driver.snapshot();
    ASSERT_FALSE(image.empty());
    const auto centre = screenBox(node).centre();
    const auto shown = image.atDesign(centre.x, centre.y);
    // Only the pixel at the centre is sampled, so art that shows near the target's edge alone does
    // not pass. The 2 is the tolerance for counting as the plain colour.
    EXPECT_FALSE(near(shown, plainColour(picture), 2))
        << "only " << picture->getFileName() << " at (" << centre.x << ", " << centre.y << "): " << describePixel(shown);

    // Runs on the same runner and driver, so it carries on from where the walk ended. For the
    // teapot it selects item 1008, taps obj and expects the item to be used.
    std::ostringstream after;
    for (const auto& line : target.after) after << line << "\n";
    ASSERT_EQ(run(runner, after.str(), target.name + " tap"), "");
    if (!target.shows.empty()) {
        auto* shownNode = driver.find(target.shows, &why);
        ASSERT_NE(shownNode, nullptr) << why;
        EXPECT_TRUE(shownNode->isVisibleOnScreen()) << target.shows;
    }
    // The node must still exist and merely be hidden; one removed from the tree fails the lookup
    // above the visibility check.
    if (!target.gone.empty()) {
        auto* goneNode = driver.find(target.gone, &why);
        ASSERT_NE(goneNode, nullptr) << why;
        EXPECT_FALSE(goneNode->isVisibleOnScreen()) << target.gone;
    }
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names, so two rows
// must not differ in punctuation alone. The name "glass case" becomes glass_case. The cast matters
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(TapTargets, TapTargetsTest, ::testing::ValuesIn(targets()), [](const auto& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Once the class shows the target's own picture, it covers what lies below.
TEST(TapTargetsShown, TheOpenedDoorCoversThePaintedOne) {
    DriverOptions options;
    options.seed = 5;
    PlayDriver driver(options);
    driver.start();
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    // Used only to build the walk, so its after list stays empty. Item 1012 being used is what
    // makes the hub show the open door.
    const Target opened{"hub left door opened", {"set item 1012 used"}, {"left"}, "HomeLayer", "left/door", {}};
    ASSERT_EQ(run(runner, reachScript(opened), opened.name), "");
    auto* door = driver.find("left/door");
    ASSERT_NE(door, nullptr);
    const auto centre = screenBox(door).centre();
    // No tint is applied here, unlike in plainColour: the door picture is expected in its bare
    // colour.
    const auto fill = stage::Renderer::placeholderColour("home_door_open.png");
    const auto shown = driver.snapshot().atDesign(centre.x, centre.y);
    EXPECT_TRUE(near(shown, stage::Color3B(fill.r, fill.g, fill.b), 2)) << describePixel(shown);
}

}  // namespace
