#include "Manager/AdManager.h"

AdManager* AdManager::getInstance() {
    static AdManager* instance = new AdManager();
    return instance;
}

void AdManager::hideAllPanelView() {}
void AdManager::showPanelView() {}
void AdManager::hideNativeMovie() {}
