/*
 * Reads and writes the volumes straight through the key-value store, keeping no copy. The first
 * getInstance stores 100 for both unless the flag is already set, so volumes saved earlier are not
 * overwritten.
 */
#include "Manager/DataManager.h"

#include "stage/Store.h"

namespace {
DataManager* instance = nullptr;
}

DataManager* DataManager::getInstance() {
    if (!instance) {
        instance = new DataManager();
        instance->initialSetting();
    }
    return instance;
}

void DataManager::resetForTests() {
    // The next getInstance makes the first-start setting again, as a new
    // process would on a store that has none.
    delete instance;
    // Without this the next getInstance would hand out the deleted object.
    instance = nullptr;
}

void DataManager::initialSetting() {
    if (isInitialSetting()) return;
    auto& store = stage::KeyValueStore::get();
    store.setBool(INITIAL_SETTING, true);
    store.setInt(SE, 100);
    store.setInt(BGM, 100);
}

bool DataManager::isInitialSetting() const { return stage::KeyValueStore::get().getBool(INITIAL_SETTING, false); }
// The fallback is 0, not the starting 100; it applies when the key is absent, even if the flag is
// set.
int DataManager::getSeVolume() const { return stage::KeyValueStore::get().getInt(SE, 0); }
int DataManager::getBgmVolume() const { return stage::KeyValueStore::get().getInt(BGM, 0); }
void DataManager::saveSeVolume(int volume) { stage::KeyValueStore::get().setInt(SE, volume); }
void DataManager::saveBgmVolume(int volume) { stage::KeyValueStore::get().setInt(BGM, volume); }
