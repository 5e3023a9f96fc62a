// The memo pad.
#pragma once

#include "Common/BaseLayer.h"

class MemoLayer : public BaseLayer {
public:
    static MemoLayer* create();
    bool init() override;
    void show();
    // Times show() was asked for (the pad shows itself when made).
    int showCount() const { return _shows; }

private:
    int _shows = 0;
};
