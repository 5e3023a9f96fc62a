// The rewarded-video advert kit's side of the platform, as the game sees it:
// initialise with an application id, register a delegate for that id, and
// receive the playback callbacks. Headless, a test (or the player) plays the
// kit's part by firing the callbacks.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace stage {

class RewardVideoDelegate {
public:
    virtual ~RewardVideoDelegate() = default;
    virtual void prepareSuccess(const std::string& appId) = 0;
    virtual void startPlaying(const std::string& appId, const std::string& text) = 0;
    virtual void finishedPlaying(const std::string& appId) = 0;
    virtual void failedPlaying(const std::string& appId) = 0;
    virtual void adClose(const std::string& appId) = 0;
};

class RewardVideoKit {
public:
    static RewardVideoKit& get();
    void reset();

    void initializeWithAppID(const std::string& appId);
    void setDelegate(const std::string& appId, RewardVideoDelegate* delegate);
    const std::vector<std::string>& initializedIds() const { return _initialized; }
    RewardVideoDelegate* delegateFor(const std::string& appId) const;

    // The kit's callbacks, delivered to the delegate of the id (nothing when
    // none is registered).
    void firePrepareSuccess(const std::string& appId);
    void fireStartPlaying(const std::string& appId, const std::string& text);
    void fireFinishedPlaying(const std::string& appId);
    void fireFailedPlaying(const std::string& appId);
    void fireAdClose(const std::string& appId);

private:
    std::vector<std::string> _initialized;
    std::map<std::string, RewardVideoDelegate*> _delegates;
};

}  // namespace stage
