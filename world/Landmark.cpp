/*
 * Turns the landmark table into a checked list and the saved setting into a list of owned ids, and
 * keeps both in caches because they are asked for every frame. All refreshes the first cache after
 * a table reload and marks the second stale when cells differ; Owned therefore calls All before it
 * looks at its own cache. Buy checks against both, takes the price through Wallet and saves the
 * longer list as text, which the next Owned notices as changed and parses again. PayFactor and
 * ExtraCitizens sum over the owned ids on each call.
 */
#include "world/Landmark.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "core/ConfigTables.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/TextUtil.h"
#include "core/Wallet.h"
#include "engine/Log.h"

namespace {

/// The table's rows as read last, and the cells they were read from: the table is read again
/// only when ConfigTables hands out other cells (a test pointing the assets elsewhere), so a
/// bad cell is reported once, not on every look.
struct TableCache {
    bool valid = false;
    unsigned long long generation = 0;  // ConfigTables::Generation() when last compared
    // Copies of the row names and cells, so that the comparison does not depend on the tables' own
    // storage after a reload.
    std::vector<std::pair<std::string, ConfigTables::Cells>> source;
    std::vector<LandmarkInfo> all;
};

// Order counts: the same rows in another sequence are a change, since All promises table order.
bool Same(const std::vector<std::pair<std::string, ConfigTables::Cells>>& seen,
          const std::vector<ConfigTables::Row>& rows) {
    if (seen.size() != rows.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (seen[i].first != rows[i].name || seen[i].second != rows[i].cells) return false;
    return true;
}
TableCache& Cache() {
    static TableCache cache;
    return cache;
}

/// The saved text last parsed and its ids: a bad part is reported once, not every frame.
struct OwnedCache {
    bool valid = false;
    std::string text;
    std::vector<int> ids;
};
OwnedCache& Owning() {
    static OwnedCache cache;
    return cache;
}

void BadCell(const ConfigTables::Row& row, const char* column, const std::string& why) {
    eng::Log::Error(std::string("landmarks: table ") + Landmarks::kTable + ", row " + row.name + ", column " + column +
                    ": " + why + "; the landmark is left out");
}

std::vector<LandmarkInfo> ReadTable(const std::vector<ConfigTables::Row>& rows) {
    std::vector<LandmarkInfo> out;
    std::set<int> seen;
    for (const ConfigTables::Row& row : rows) {
        LandmarkInfo l;
        l.id = ConfigTables::RowInt(&row, "LandmarkId", 0);
        const double price = ConfigTables::RowDouble(&row, "Price", -1);
        const int unit = ConfigTables::RowInt(&row, "PriceUnit", 0);
        l.payBonus = ConfigTables::RowDouble(&row, "PayBonus", 0);
        l.extraCitizens = ConfigTables::RowInt(&row, "ExtraCitizens", 0);
        // The id is marked as seen before the other cells are checked, so a row rejected for its
        // price still uses up its id and a later row with that id is rejected too.
        if (l.id <= 0 || !seen.insert(l.id).second) {
            BadCell(row, "LandmarkId", "not a whole number above 0 used once");
            continue;
        }
        // The negated comparison also rejects NaN, for which every ordered comparison is false;
        // PayBonus is tested the same way.
        if (!(price >= 0) || price > ConfigTables::kMaxAmountCell) {
            BadCell(row, "Price", "not a number from 0 to " + std::to_string(ConfigTables::kMaxAmountCell));
            continue;
        }
        if (unit < 0 || unit > ConfigTables::kMaxUnitCell) {
            BadCell(row, "PriceUnit", "not a unit exponent from 0 to " + std::to_string(ConfigTables::kMaxUnitCell));
            continue;
        }
        if (!(l.payBonus >= 0) || l.payBonus > Landmarks::kMaxPayBonus) {
            BadCell(row, "PayBonus", "not a share from 0 to " + std::to_string(Landmarks::kMaxPayBonus));
            continue;
        }
        if (l.extraCitizens < 0 || l.extraCitizens > Landmarks::kMaxExtraCitizens) {
            BadCell(row, "ExtraCitizens", "not a count from 0 to " + std::to_string(Landmarks::kMaxExtraCitizens));
            continue;
        }
        l.price = BigValue(price, unit);
        out.push_back(l);
    }
    return out;
}

// For ",1,3" the parts are "", "1" and "3"; the empty one before the first comma is skipped
// without a warning, giving {1, 3}.
std::vector<int> ParseOwned(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    while (start <= text.size()) {
        // When no comma is left, find returns npos and min cuts it to the text's end; start then
        // passes the size and the loop stops.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text::Trim(text.substr(start, comma - start));
        start = comma + 1;
        if (part.empty()) continue;
        int id = 0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), id);
        // The number must fill the whole part: "2x" parses as 2 but stops before the x, so it is
        // refused.
        const bool whole = r.ec == std::errc() && r.ptr == part.data() + part.size();
        if (!whole || !Landmarks::Find(id)) {
            eng::Log::Warning(std::string("landmarks: the setting \"") + Landmarks::kSavedKey + "\" holds \"" + part +
                              "\", which is no landmark; it is left out");
            continue;
        }
        // A repeated id keeps its first place, so its bonus is counted once.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

}  // namespace

const std::vector<LandmarkInfo>& Landmarks::All() {
    const std::vector<ConfigTables::Row>& rows = ConfigTables::GetTable(kTable);
    TableCache& c = Cache();
    // The cells are compared only after tables were loaded again: the promenade asks every frame.
    if (c.valid && c.generation == ConfigTables::Generation()) return c.all;
    // Stored even when the cells turn out equal, so one reload costs one comparison.
    c.generation = ConfigTables::Generation();
    if (!c.valid || !Same(c.source, rows)) {
        c.valid = true;
        c.source.clear();
        for (const ConfigTables::Row& r : rows) c.source.emplace_back(r.name, r.cells);
        c.all = ReadTable(rows);
        Owning().valid = false;  // what counts as a landmark changed
    }
    return c.all;
}

// The pointer leads into the list cached by All and must not be kept across a table reload, which
// may rebuild that list.
const LandmarkInfo* Landmarks::Find(int id) {
    for (const LandmarkInfo& l : All())
        if (l.id == id) return &l;
    return nullptr;
}

std::vector<int> Landmarks::Owned() {
    All();  // the table first: it decides which saved ids count
    OwnedCache& c = Owning();
    std::string text = SaveStore::GetString(kSavedKey);
    // The text alone is not enough: after a table change the same text can stand for other ids,
    // which is why All clears valid.
    if (!c.valid || text != c.text) {
        c.ids = ParseOwned(text);
        c.text = std::move(text);
        c.valid = true;
    }
    return c.ids;
}

bool Landmarks::IsOwned(int id) {
    const std::vector<int> ids = Owned();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Landmarks::ToText(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += "," + std::to_string(id);
    return out;
}

Landmarks::BuyResult Landmarks::Buy(int id) {
    const LandmarkInfo* l = Find(id);
    if (!l) return BuyResult::Unknown;
    std::vector<int> ids = Owned();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return BuyResult::AlreadyOwned;
    // The last of the refusals; all of them come before the first change, so a refused purchase
    // leaves coins and setting as they were.
    if (!PlayerState::pathCoins.AtLeast(l->price)) return BuyResult::TooFewPathCoins;
    // Both changes wait in memory for the frame's save point, which commits them together.
    Wallet::UpdatePathCoin(Wallet::Sign::Subtract, l->price);
    ids.push_back(id);
    // The list comes from Owned, so parts it left out, such as ids the table does not have, vanish
    // from the setting with this write.
    SaveStore::Set(kSavedKey, ToText(ids));
    return BuyResult::Bought;
}

// Bonuses add up and do not multiply: 0.25 and 0.5 give 1.75, not 1.25 x 1.5 = 1.875. With nothing
// owned the factor is 1.
double Landmarks::PayFactor() {
    double f = 1;
    for (int id : Owned())
        if (const LandmarkInfo* l = Find(id)) f += l->payBonus;
    return f;
}

// With nothing owned this is 0; the result is an addition to the number of citizens, not the
// number itself.
int Landmarks::ExtraCitizens() {
    int n = 0;
    for (int id : Owned())
        if (const LandmarkInfo* l = Find(id)) n += l->extraCitizens;
    return n;
}
