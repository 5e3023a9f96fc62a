/*
 * Fades the hint's text in over the scene and out again on close. The hint flag and the advert
 * panel follow the object's lifetime, set in the constructor and put back in the destructor, so
 * they do not depend on close() having run. init ensures that `hintTexture` is a node, because the
 * fade that ends in the removal runs on it.
 */
#include "Scene/HintViewLayer.h"

#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/SoundManager.h"
#include "Model/Hint.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

HintViewLayer::HintViewLayer() {
    GameManager::getInstance()->setHintViewFlg(true);
    AdManager::getInstance()->hideNativeMovie();
}

HintViewLayer::~HintViewLayer() {
    GameManager::getInstance()->setHintViewFlg(false);
    AdManager::getInstance()->showPanelView();
}

HintViewLayer* HintViewLayer::create(Hint* hint) { return stage::makeObject<HintViewLayer>(hint); }

bool HintViewLayer::init(Hint* hint) {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    // The video may have paused the music.
    SoundManager::getInstance()->resumptionMusci();

    auto* layout = stage::LayoutLoader::load(Constants::HintViewLayer::NAME);
    if (!layout) layout = stage::Node::create();
    layout->setOpacity(0);
    layout->runAction(stage::FadeIn::create(0.5f));
    setContentSize(layout->getContentSize());

    setOpacity(0);
    setPositionY(100);
    runAction(stage::FadeIn::create(1.0f));

    hintTexture = layout->getChildByName(Constants::HintViewLayer::TEXTURE);
    if (!hintTexture) {
        stage::log("HintViewLayer: \"%s\" がありません", Constants::HintViewLayer::TEXTURE.c_str());
        hintTexture = stage::Sprite::create();
        layout->addChild(hintTexture);
    }
    auto* closeButton = dynamic_cast<stage::Widget*>(hintTexture->getChildByName(Constants::HintViewLayer::CLOSE));
    auto* text = dynamic_cast<stage::Text*>(hintTexture->getChildByName(Constants::HintViewLayer::TEXT));
    hintTexture->setOpacity(0);
    hintTexture->runAction(stage::FadeIn::create(1.0f));

    if (text) {
        // Without a hint the text is emptied, so the layout's own wording does not stay on show.
        text->setString(hint ? hint->getHintText() : "");
        text->setScale(0.98f);
    }

    // The advert kit may bring its panel back while the overlay comes in.
    runAction(stage::Sequence::create(stage::Delay::create(1.0f),
                                      stage::Call::create([] { AdManager::getInstance()->hideNativeMovie(); })));

    setWidgetEvent(closeButton, [this] { close(); });
    addChild(layout);
    return true;
}

void HintViewLayer::close() {
    if (closing) return;
    // Set before the fades start: a second call would play the sound again and queue a second
    // removal.
    closing = true;
    GameManager::getInstance()->beginIgnoringInteractionEvents(1.0f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::NO_BTN, 0.8f);
    runAction(stage::FadeOut::create(1.0f));
    // The removal waits for the same 1 second that the layer's own fade and the input pause take,
    // so the overlay goes when it has become invisible.
    hintTexture->runAction(
        stage::Sequence::create(stage::FadeOut::create(1.0f), stage::Call::create([this] { removeFromParent(); })));
}
