/*
 * Collects the tutorial pages the layout has and steps through them with _pageIndex. A tap runs
 * tapStep, which fades the current page out and then calls nextStep; that one either fades in the
 * next page or, past the last, fades the overlay out and removes it. The touch area is off while a
 * page fades out.
 */
#include "Scene/TutorialLayer.h"

#include "Constants/Constants.h"
#include "Manager/GameManager.h"
#include "Manager/MemoManager.h"
#include "Manager/ProgressManager.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {

constexpr uint8_t DIM_OPACITY = 204;
constexpr uint8_t SHOWN = 255;

}  // namespace

TutorialLayer* TutorialLayer::create() { return stage::makeObject<TutorialLayer>(); }

// The flag covers the layer's whole life: set here, cleared in the destructor however the layer
// goes.
TutorialLayer::TutorialLayer() { GameManager::getInstance()->setTutorialFlg(true); }

TutorialLayer::~TutorialLayer() { GameManager::getInstance()->setTutorialFlg(false); }

bool TutorialLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    _touchListener->wouldClaim = [](const stage::Vec2&) { return true; };

    auto* layout = stage::LayoutLoader::load(Constants::TutorialLayer::NAME);
    if (layout) {
        addChild(layout);
        setContentSize(layout->getContentSize());
    }

    // Marked at once, so leaving the app mid-way never shows it again.
    ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);

    if (layout) {
        // The order here is the order shown. A missing page is logged and skipped, so the index
        // counts pages found: without "memo", the hint page is number 3 instead of 4.
        for (const auto& name : {Constants::TutorialLayer::TAP, Constants::TutorialLayer::PRESS_HOLD,
                                 std::string("music"), std::string("memo"), Constants::TutorialLayer::HINT}) {
            auto* page = dynamic_cast<stage::Widget*>(layout->getChildByName(name));
            if (page)
                _pages.push_back(page);
            else
                stage::log("TutorialLayer: ページがありません。(%s)", name.c_str());
        }
        _touchArea = dynamic_cast<stage::Widget*>(layout->getChildByName("touch"));
    }

    if (!_pages.empty())
        _pages.front()->runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeIn::create(1.0f)));
    // 204 of 255 leaves the overlay at 80 per cent opacity.
    runAction(stage::FadeTo::create(1.0f, DIM_OPACITY));
    setWidgetEvent(_touchArea, [this] { tapStep(); });
    return true;
}

bool TutorialLayer::onTouchBegan(stage::Touch*) { return true; }

void TutorialLayer::tapStep() {
    // After the last page the index equals the page count while the overlay fades and the touch
    // area is on again; a tap then must not read past the end.
    if (_pageIndex >= static_cast<int>(_pages.size())) return;
    auto* page = _pages[_pageIndex];
    // A page still fading in is below 255, so an early tap is ignored instead of starting a second
    // fade against the first.
    if (page->getOpacity() != SHOWN) return;
    if (_touchArea) _touchArea->setTouchEnabled(false);
    page->runAction(stage::EaseInOut::create(
        stage::Sequence::create(stage::FadeOut::create(1.0f), stage::Call::create([this] { nextStep(); })), 2.0f));
}

void TutorialLayer::nextStep() {
    if (_touchArea) _touchArea->setTouchEnabled(true);
    ++_pageIndex;
    // With five pages, the tap on index 4 raises it to 5 and ends the tutorial.
    if (_pageIndex >= static_cast<int>(_pages.size())) {
        runAction(stage::Sequence::create(stage::FadeOut::create(0.5f), stage::Call::create([this] {
            // Removal comes last, as it can destroy the layer that holds this callback.
            MemoManager::getInstance()->enabled = true;
            removeFromParent();
        })));
        return;
    }
    _pages[_pageIndex]->runAction(stage::Sequence::create(stage::Delay::create(0.5f), stage::FadeIn::create(1.0f)));
}
