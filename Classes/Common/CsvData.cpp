#include "Common/CsvData.h"

#include "Common/Common.h"
#include "Manager/CsvManager.h"
#include "stage/Files.h"
#include "stage/Log.h"

namespace {

// File text to table lines: a leading byte-order mark (some editors write
// one) dropped, split on line feeds, carriage returns dropped, the two
// characters backslash-n back to a line feed.
std::vector<std::string> toLines(const std::string& text) {
    static const std::string kByteOrderMark = "\xef\xbb\xbf";
    const bool marked = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    std::vector<std::string> lines;
    for (const auto& piece : Kest::Common::splitString(marked ? text.substr(kByteOrderMark.size()) : text, "\n")) {
        lines.push_back(Kest::Common::replaceString(Kest::Common::replaceString(piece, "\r", ""), "\\n", "\n"));
    }
    return lines;
}

// A cell the package holds as a flag. Empty, it would read as set.
bool isFlag(const std::string& packageCell) { return packageCell == "0" || packageCell == "1"; }

// Why a saved copy cannot be trusted, or "" when it can. A kill or a full
// disk under a plain writer leaves a file cut short inside a line; such a
// cut shows up here, as a short header, a row with too few cells or an
// empty cell where a flag belongs. What an editor leaves is sound: a line
// feed after the last row reads as one more row with one empty cell. Rows
// the package has and the saved copy lacks are no damage: saves are atomic,
// so they are rows an update added (see withPackageRows).
std::string findDamage(const std::vector<std::string>& saved, const std::vector<std::string>& package,
                       bool havePackage) {
    const auto header = CsvData::subCsvLine(saved.front());
    if (havePackage) {
        if (saved.front() != package.front()) return "its header is not the package's";
    } else if (saved.front().empty()) {
        return "it has no header";
    }

    std::map<std::string, std::vector<std::string>> packageRows;
    for (size_t i = 1; i < package.size(); ++i) {
        auto cells = CsvData::subCsvLine(package[i]);
        packageRows.emplace(cells.front(), std::move(cells));
    }

    for (size_t i = 1; i < saved.size(); ++i) {
        if (i + 1 == saved.size() && saved[i].empty()) break;
        const auto cells = CsvData::subCsvLine(saved[i]);
        const std::string& id = cells.front();
        const auto match = packageRows.find(id);
        const std::vector<std::string>* reference = match == packageRows.end() ? nullptr : &match->second;
        // A row shaped like its package row is as sound as the package.
        if (cells.size() != header.size() && !(reference && reference->size() == cells.size())) {
            return "row " + std::to_string(i) + " has " + std::to_string(cells.size()) + " cells, not " +
                   std::to_string(header.size());
        }
        if (!reference) continue;
        for (size_t c = 0; c < cells.size() && c < reference->size(); ++c) {
            if (cells[c].empty() && isFlag((*reference)[c])) return "row \"" + id + "\" has an empty flag";
        }
    }
    return "";
}

// The saved lines with the package rows they lack put in, with the
// package's values: each goes right after the row that comes before it in
// the package, so a hint an update added keeps its place in the order.
// `added` gets the ids put in.
std::vector<std::string> withPackageRows(const std::vector<std::string>& saved,
                                         const std::vector<std::string>& package, std::vector<std::string>& added) {
    std::map<std::string, size_t> savedIndex;
    for (size_t i = 1; i < saved.size(); ++i) savedIndex.emplace(CsvData::subCsvLine(saved[i]).front(), i);

    // after[i]: the package lines that go right after saved line i.
    std::vector<std::vector<std::string>> after(saved.size());
    size_t place = 0;
    for (size_t i = 1; i < package.size(); ++i) {
        const std::string id = CsvData::subCsvLine(package[i]).front();
        // An empty id is only the trace of a trailing line feed.
        if (id.empty()) continue;
        const auto found = savedIndex.find(id);
        if (found != savedIndex.end()) {
            place = found->second;
        } else {
            after[place].push_back(package[i]);
            added.push_back(id);
        }
    }
    if (added.empty()) return saved;

    std::vector<std::string> merged;
    merged.reserve(saved.size() + added.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        merged.push_back(saved[i]);
        merged.insert(merged.end(), after[i].begin(), after[i].end());
    }
    return merged;
}

}  // namespace

CsvData* CsvData::create(const std::string& fileName) {
    auto* data = new CsvData();
    data->fileName = fileName;
    data->lines = data->readData(fileName);
    if (data->lines.empty()) {
        delete data;
        return nullptr;
    }
    data->setCsvData(data->lines);
    data->columnCount = static_cast<int>(data->keys.size());
    return data;
}

std::vector<std::string> CsvData::readData(const std::string& name) {
    auto& files = stage::Files::get();
    // Saved here atomically: what a save cut short left is ours to clear.
    files.claimSavedFile(name);
    const std::string savedPath = files.getWritablePath() + name;
    const std::string packagePath = files.fullPathForFilename(name);
    auto packageLines = toLines(packagePath.empty() ? std::string() : files.getStringFromFile(packagePath));

    if (files.isFileExist(savedPath)) {
        auto savedLines = toLines(files.getStringFromFile(savedPath));
        const std::string damage = findDamage(savedLines, packageLines, !packagePath.empty());
        if (damage.empty()) {
            stage::log("%s:保存済みデータ(Dataにあるやつ変えても変わんないよ!!)", name.c_str());
            std::vector<std::string> added;
            auto lines = withPackageRows(savedLines, packageLines, added);
            if (!added.empty()) {
                stage::log("%s: rows not in the saved copy start from the package: %s", name.c_str(),
                           Kest::Common::joinStrings(added, ",").c_str());
            }
            return lines;
        }
        stage::log("%s: saved copy is damaged, using the package copy (%s)", name.c_str(), damage.c_str());
    }
    stage::log("%s:デフォルトデータ", name.c_str());
    return packageLines;
}

void CsvData::setCsvData(const std::vector<std::string>& source) {
    keys = subCsvLine(source.front());
    rows.clear();
    for (size_t i = 1; i < source.size(); ++i) rows.push_back(subCsvLine(source[i]));
}

std::vector<std::string> CsvData::subCsvLine(const std::string& line) { return Kest::Common::splitString(line, ","); }

std::vector<std::string> CsvData::getNestData(const std::string& cell) { return Kest::Common::splitString(cell, "|"); }

std::string CsvData::makeCsvLine(const std::vector<std::string>& cells) {
    return Kest::Common::joinStrings(cells, ",");
}

int CsvData::getIndexByID(const std::string& id) const {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].empty() && rows[i].front() == id) return static_cast<int>(i);
    }
    return -1;
}

int CsvData::checkColumnNumber(const std::string& key) const {
    for (int i = 0; i < columnCount && i < static_cast<int>(keys.size()); ++i) {
        if (keys[i] == key) return i;
    }
    stage::softAssert(false, "key is not found");
    return -1;
}

std::map<std::string, std::string> CsvData::getByID(const std::string& id) const {
    const int index = getIndexByID(id);
    if (index < 0) {
        stage::log("該当のIDが存在しません\ngetByID:%sfile :%s", id.c_str(), fileName.c_str());
        return {};
    }
    return setKeyValue(keys, rows[index]);
}

std::map<std::string, std::string> CsvData::setKeyValue(const std::vector<std::string>& keys,
                                                        const std::vector<std::string>& row) {
    std::map<std::string, std::string> values;
    // A short row simply lacks the keys it has no cells for.
    for (size_t i = 0; i < keys.size() && i < row.size(); ++i) values.emplace(keys[i], row[i]);
    return values;
}

std::vector<std::string> CsvData::getValues(const std::string& key) const {
    const int column = checkColumnNumber(key);
    if (column < 0) return {};
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(column < static_cast<int>(row.size()) ? row[column] : "");
    return values;
}

void CsvData::setValue(const std::string& id, const std::string& key, const std::string& value) {
    const int index = getIndexByID(id);
    if (index < 0) {
        stage::softAssert(false, "not found ID =" + id);
        return;
    }
    const int column = checkColumnNumber(key);
    if (column < 0) return;
    auto row = rows[index];
    if (static_cast<int>(row.size()) <= column) row.resize(column + 1);
    row[column] = value;
    setValue(id, row);
}

void CsvData::setValue(const std::string& id, const std::vector<std::string>& row) {
    const int index = getIndexByID(id);
    if (index < 0) return;
    rows[index] = row;
}

std::string CsvData::toText() const {
    auto encode = [](const std::vector<std::string>& cells) {
        return Kest::Common::replaceString(Kest::Common::replaceString(makeCsvLine(cells), "\r", ""), "\n", "\\n");
    };
    std::vector<std::string> out;
    out.push_back(encode(keys));
    for (const auto& row : rows) out.push_back(encode(row));
    return Kest::Common::joinStrings(out, "\n");
}

void CsvData::save() { trySave(); }

bool CsvData::trySave() {
    const auto& files = stage::Files::get();
    const std::string path = files.getWritablePath() + fileName;
    if (files.writeStringToFileAtomic(toText(), path)) return true;
    stage::log("%s: save failed, the previous saved copy is kept", fileName.c_str());
    return false;
}

void CsvData::output() const {
    stage::log("%s", fileName.c_str());
    stage::log("%s", makeCsvLine(keys).c_str());
    for (const auto& row : rows) stage::log("%s", makeCsvLine(row).c_str());
}

CsvRecord::~CsvRecord() = default;

bool CsvRecord::initWithTable(const std::string& rowId, const std::string& tableFileName) {
    id = rowId;
    table.reset(CsvManager::getInstance()->getCsvData(tableFileName));
    return true;
}

std::string CsvRecord::getValue(const std::string& key) const {
    if (!table) return "";
    const auto values = table->getByID(id);
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

bool CsvRecord::isFlagSet(const std::string& key) const { return getValue(key) != "0"; }

void CsvRecord::setFlag(const std::string& key, const std::string& value) {
    if (table) table->setValue(id, key, value);
}
