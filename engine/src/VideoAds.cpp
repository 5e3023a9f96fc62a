/*
 * Keeps one delegate per app id and passes ad events on to it. The fire methods look the delegate
 * up through delegateFor() and do nothing when the id has none. Initialized ids are just recorded;
 * firing does not depend on them.
 */
#include "stage/VideoAds.h"

namespace stage {

RewardVideoKit& RewardVideoKit::get() {
    static RewardVideoKit kit;
    return kit;
}

void RewardVideoKit::reset() {
    _initialized.clear();
    _delegates.clear();
}

void RewardVideoKit::initializeWithAppID(const std::string& appId) { _initialized.push_back(appId); }

// Null removes the entry. The map holds plain pointers and deletes none, so a delegate must be
// unregistered before it is destroyed.
void RewardVideoKit::setDelegate(const std::string& appId, RewardVideoDelegate* delegate) {
    if (delegate)
        _delegates[appId] = delegate;
    else
        _delegates.erase(appId);
}

RewardVideoDelegate* RewardVideoKit::delegateFor(const std::string& appId) const {
    auto it = _delegates.find(appId);
    return it == _delegates.end() ? nullptr : it->second;
}

void RewardVideoKit::firePrepareSuccess(const std::string& appId) {
    if (auto* d = delegateFor(appId)) d->prepareSuccess(appId);
}
void RewardVideoKit::fireStartPlaying(const std::string& appId, const std::string& text) {
    if (auto* d = delegateFor(appId)) d->startPlaying(appId, text);
}
void RewardVideoKit::fireFinishedPlaying(const std::string& appId) {
    if (auto* d = delegateFor(appId)) d->finishedPlaying(appId);
}
void RewardVideoKit::fireFailedPlaying(const std::string& appId) {
    if (auto* d = delegateFor(appId)) d->failedPlaying(appId);
}
void RewardVideoKit::fireAdClose(const std::string& appId) {
    if (auto* d = delegateFor(appId)) d->adClose(appId);
}

}  // namespace stage
