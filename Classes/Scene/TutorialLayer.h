// The first-play tutorial: a dimmed overlay showing five picture pages in
// turn, each advanced by a tap on its touch area. Marks the tutorial as seen
// the moment it is built and enables the memo swipe when it ends.
#pragma once

#include <vector>

#include "Common/BaseLayer.h"

namespace stage {
class Widget;
}

class TutorialLayer : public BaseLayer {
public:
    static TutorialLayer* create();

    TutorialLayer();
    ~TutorialLayer() override;

    bool init() override;
    // Claims every touch, so nothing beneath the tutorial gets one.
    bool onTouchBegan(stage::Touch* touch) override;

    size_t getPageCount() const { return _pages.size(); }
    int getPageIndex() const { return _pageIndex; }

private:
    void tapStep();
    void nextStep();

    std::vector<stage::Widget*> _pages;  // children of the layout, not owned
    stage::Widget* _touchArea = nullptr;
    int _pageIndex = 0;
};
