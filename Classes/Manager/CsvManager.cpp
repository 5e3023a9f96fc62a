/*
 * Keeps one table per file name: a request looks in the map first and creates on a miss, and
 * saving walks the same map.
 */
#include "Manager/CsvManager.h"

#include "Common/CsvData.h"

CsvManager* CsvManager::getInstance() {
    static CsvManager* instance = new CsvManager();
    return instance;
}

CsvData* CsvManager::getCsvData(const std::string& fileName) {
    const auto found = tables.find(fileName);
    if (found != tables.end()) return found->second;
    CsvData* data = createCsvData(fileName);
    // A failed load is not remembered, so the next request tries again.
    if (data) tables.emplace(fileName, data);
    return data;
}

CsvData* CsvManager::createCsvData(const std::string& fileName) { return CsvData::create(fileName); }

void CsvManager::saveAll() {
    for (const auto& entry : tables) entry.second->save();
}

void CsvManager::resetForTests() {
    auto* manager = getInstance();
    auto tables = std::move(manager->tables);
    // A moved-from map is valid but not guaranteed empty, hence the explicit clear before the
    // releases.
    manager->tables.clear();
    // Records that still hold a table keep it alive through their own reference.
    for (const auto& entry : tables) entry.second->release();
}
