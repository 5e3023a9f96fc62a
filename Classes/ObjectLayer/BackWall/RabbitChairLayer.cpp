/*
 * Shows either the rabbit or a book on the chair and runs the book's pages. Each tap on the book
 * goes to `turnPage` or `closeBook`, chosen by `elapsed`, which serves here as the number of pages
 * shown. Pages are shown and hidden by opacity alone, so `loadLayer`, which sets only the
 * visibility of the rabbit and the book, leaves an open book at its page.
 */
#include "ObjectLayer/BackWall/RabbitChairLayer.h"

#include "Constants/Constants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

const std::string RabbitChairLayer::LAYER_NAME = "RabbitChairLayer.csb";

RabbitChairLayer* RabbitChairLayer::create() { return stage::makeObject<RabbitChairLayer>(); }

bool RabbitChairLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    card = findWidget(Name::TRUMP);
    book = findWidget(Name::BOOK);
    rabbit = findWidget(Name::RABBIT);
    // A missing page is kept as null, so the index still matches the count.
    for (int i = 0; i < PAGE_NUM; ++i) pages.push_back(points.at(0)->getChildByTag(i));
    setWidgetEvent(card, [this] {
        if (auto* picture = createDummyObjectLayer(Constants::Expansions::TRUMP_3)) addChild(picture);
    });
    setupBook();
    loadLayer();
    show();
    return true;
}

void RabbitChairLayer::setupBook() {
    setWidgetEvent(book, [this] {
        // Counts 0, 1 and 2 turn a page; at 3 the book shuts and the count returns to 0.
        if (static_cast<int>(elapsed) != PAGE_NUM)
            turnPage();
        else
            closeBook();
    });
}

void RabbitChairLayer::turnPage() {
    const int index = static_cast<int>(elapsed);
    // The close sets the count far below 0; no page answers to it.
    if (index < 0 || index >= PAGE_NUM) return;
    // With one page shown the count is 1, so this shows `pages[1]`, the second page.
    if (pages[index]) pages[index]->setOpacity(255);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::PAPER, 0.7f);
    elapsed = index + 1;
}

void RabbitChairLayer::closeBook() {
    for (auto* page : pages)
        if (page) page->setOpacity(0);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLOSE_BOOK, 1.0f);
    elapsed = 0;
}

void RabbitChairLayer::loadLayer() {
    const bool gone = RoomState::done(ProgressManager::RABBIT_LEFT);
    if (rabbit) rabbit->setVisible(!gone);
    if (book) book->setVisible(gone);
}
