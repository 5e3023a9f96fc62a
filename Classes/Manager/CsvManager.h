// Owner of every loaded table, by file name. Tables load on first request
// and stay for the life of the process; saveAll is the one way progress
// reaches storage.
#pragma once

#include <map>
#include <string>

#include "stage/Base.h"

class CsvData;

class CsvManager : public stage::Ref {
public:
    static CsvManager* getInstance();

    // Loads the table on first request; null (and nothing kept) if it cannot.
    CsvData* getCsvData(const std::string& fileName);
    // Saves every loaded table, in file-name order; unloaded ones are not written.
    void saveAll();

    // Test and player use only: forgets every loaded table, so the next
    // request reads the files again, as a fresh process would.
    static void resetForTests();

private:
    CsvManager() = default;
    CsvData* createCsvData(const std::string& fileName);

    std::map<std::string, CsvData*> tables;
};
