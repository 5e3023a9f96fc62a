// The card shelf puzzle: six cards swapped two at a time. The first tap
// picks a card, which blinks; the second exchanges the two. When they stand
// in the answer order the rabbit key appears with a sparkle and goes into
// the inventory bar. The present order is shared with the hub and the shelf
// view, which draw the cards with `showTrumps`.
#pragma once

#include <string>
#include <vector>

#include "ObjectLayer/ObjectLayer.h"
#include "stage/RefPtr.h"

namespace stage {
class ParticleSystem;
}

class ShelfTrumpLayer : public ObjectLayer {
public:
    static const std::string LAYER_NAME;
    static const std::vector<std::string> fileNames;
    static const std::vector<std::string> CORRECT_TRUMPS;
    static const std::vector<std::string> DEFAULT_TRUMPS;
    // The order on show; memory only.
    static std::vector<std::string> currentTrumps;

    // The cards as every view shows them: the answer once the key is got.
    static const std::vector<std::string>& trumpsOnShow();
    // Draws `trumpsOnShow` on the children "trump1" to "trump6" of `parent`.
    static void showTrumps(stage::Node* parent);

    static ShelfTrumpLayer* create();
    ~ShelfTrumpLayer() override;
    bool init() override;

    // The solve routine; BACK closes through ObjectLayer::close(fn).
    using ObjectLayer::close;
    void close();

private:
    void setupTrump(stage::ImageView* card, stage::Widget* tapArea);
    void tapTrump(stage::ImageView* card);
    void startSparkle();

    std::vector<stage::ImageView*> trumps;
    stage::Widget* key = nullptr;
    // Held by the view: it must outlive a burst it has been asked to show.
    stage::RefPtr<stage::ParticleSystem> particle;
    stage::ImageView* selected = nullptr;
};
