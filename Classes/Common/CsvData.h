// One CSV table in memory: the header names the columns, the first cell of a
// row is its id, every cell is text. The tables are the saved progress: read
// from the writable folder when a sound saved copy is there, else from the
// package, and rewritten whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stage/Base.h"
#include "stage/RefPtr.h"

class CsvData : public stage::Ref {
public:
    // Not handed to the deferred release: the table manager keeps it.
    static CsvData* create(const std::string& fileName);

    // The lines of the saved copy, or of the package copy when there is no
    // saved copy or it is damaged; a leading byte-order mark and carriage
    // returns dropped, "\\n" unescaped. Package rows that the saved copy
    // lacks (an update added them) are read with the package's values.
    std::vector<std::string> readData(const std::string& fileName);
    void setCsvData(const std::vector<std::string>& lines);

    static std::vector<std::string> subCsvLine(const std::string& line);
    static std::vector<std::string> getNestData(const std::string& cell);
    static std::string makeCsvLine(const std::vector<std::string>& cells);

    int getCount() const { return static_cast<int>(rows.size()); }
    int getIndexByID(const std::string& id) const;
    int checkColumnNumber(const std::string& key) const;
    std::map<std::string, std::string> getByID(const std::string& id) const;
    static std::map<std::string, std::string> setKeyValue(const std::vector<std::string>& keys,
                                                          const std::vector<std::string>& row);
    std::vector<std::string> getValues(const std::string& key) const;
    void setValue(const std::string& id, const std::string& key, const std::string& value);
    void setValue(const std::string& id, const std::vector<std::string>& row);

    // Rewrites the saved copy atomically: a failed or interrupted save leaves
    // the previous saved copy whole. Failures are logged.
    void save();
    bool trySave();
    // The whole table as the file holds it.
    std::string toText() const;
    void output() const;

    const std::string& getFileName() const { return fileName; }
    const std::vector<std::string>& getKeys() const { return keys; }

private:
    CsvData() = default;

    int columnCount = 0;
    std::string fileName;
    std::vector<std::string> lines;
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
};

// A handle on one row of one table: holds only the id, reads the cells afresh
// on every call and writes flags in memory. Base of Item, Hint and Condition.
class CsvRecord : public stage::Ref {
public:
    ~CsvRecord() override;

    const std::string& getId() const { return id; }
    // The row's cell under `key`; "" when the row or the column is missing.
    std::string getValue(const std::string& key) const;

protected:
    CsvRecord() = default;
    bool initWithTable(const std::string& rowId, const std::string& tableFileName);
    // Set unless the cell holds exactly "0", so a missing row or column reads as set.
    bool isFlagSet(const std::string& key) const;
    void setFlag(const std::string& key, const std::string& value);

private:
    std::string id;
    // Held, so a record outliving a test reset of the manager stays safe.
    stage::RefPtr<CsvData> table;
};
