#pragma once
// The game's read-only balance tables: XML resources "config/" + table under the assets folder
// (assets/config/<table>.xml). Each table is loaded once and kept for the whole run; rows are
// handed out as dictionaries from column name to text, converted to numbers on use.
//
// Document form: <Table><Row1><ColumnA>text</ColumnA>...</Row1><Row2>...</Row2></Table>, the
// document element named after the table, row names such as "Build3".
#include <map>
#include <string>
#include <vector>

class ConfigTables {
public:
    /// A row's cells: column -> text.
    using Cells = std::map<std::string, std::string>;
    /// One row: its table and name (for messages) and its cells, column -> text (trimmed).
    struct Row {
        std::string table;
        std::string name;
        Cells cells;
        /// The cell's text, or nullptr when the row has no such column (nothing logged).
        const std::string* Find(const std::string& column) const;
    };

    /// Loads and caches `table`; true when it is (now) available. A missing or malformed
    /// resource logs an error naming the table and file, and the current document stays.
    static bool LoadDocument(const std::string& table);
    /// The table last loaded successfully ("" before any).
    static const std::string& CurrentTable();
    /// Changes whenever a table is loaded or the cache is cleared: while it stays, every table
    /// handed out is the one handed out before (for caches of what was read from them).
    static unsigned long long Generation();
    /// Every row in document order; empty (error logged) when the table is unavailable.
    static const std::vector<Row>& GetTable(const std::string& table);
    /// The row, or nullptr after logging an error naming the table and row. Asking for a row of
    /// "UserInfo" sets `levelCount` to that table's number of rows.
    static const Row* GetRow(const std::string& table, const std::string& rowName);

    // [SECTION] Bounds of the load-time checks. When a table is loaded, its price, profit and
    // reward cells must be numbers from 0 to kMaxAmountCell, its unit columns whole exponents
    // from 0 to kMaxUnitCell, "CircleTime" above 0, "PriceX" above 0 and at most
    // kMaxFactorCell, and the plot counts of "UserInfo" ("MaxBuild", "MaxBuildPlay") whole
    // numbers from 0 to kMaxCountCell. A building's "Price" and "ProfitSec" must be given and above 0. A bad
    // cell is reported as an error naming table, row and column and takes the value of the same
    // column in the row before it (the first row: a fixed safe value), so the game stays
    // playable; a bad "Price" or "ProfitSec" also stops the start (StartProblem).
    /// A mantissa above this would overflow once multiplied (larger amounts use the unit column).
    static constexpr double kMaxAmountCell = 1e6;
    /// Unit exponents above this (x1000 each: 10^300) reach the edge of a double.
    static constexpr int kMaxUnitCell = 100;
    /// A price growth factor per purchase above this is absurd.
    static constexpr double kMaxFactorCell = 100;
    /// More plots than this is absurd.
    static constexpr int kMaxCountCell = 1000;

    /// Why the game must not start on these tables, or "": the building table "BuildInfo" is
    /// missing, unreadable or empty, or a building's "Price" or "ProfitSec" is missing, empty, 0
    /// or unsound (every building, or that one, would be free or earn nothing). The message
    /// names table, row and column.
    static std::string StartProblem();

    /// The one cell parser: the cell `column` of `cells` (row `rowName` of `table`, named in
    /// messages) as an int, float or double, or `def` when the text is empty or not such a
    /// number (a warning names table, row, column and text). A missing column logs an error
    /// naming table, row and column and gives `def`. Ints accept a whole number written as a
    /// decimal ("5.0").
    template <typename T>
    static T ParseCell(const std::string& table, const std::string& rowName, const Cells& cells,
                       const std::string& column, T def);
    /// ParseCell on a table row; a null row (already reported by GetRow) gives `def`.
    template <typename T>
    static T Cell(const Row* row, const std::string& column, T def) {
        return row ? ParseCell<T>(row->table, row->name, row->cells, column, def) : def;
    }
    /// Cell<int>, Cell<float>, Cell<double>.
    static int RowInt(const Row* row, const std::string& column, int def);
    static float RowFloat(const Row* row, const std::string& column, float def);
    static double RowDouble(const Row* row, const std::string& column, double def);
    /// The column's text, or `def` with the same missing-column error.
    static std::string RowText(const Row* row, const std::string& column, const std::string& def = "");

    /// Shorthands: GetRow(table, rowName) then the conversion above.
    static int RowInt(const std::string& table, const std::string& rowName, const std::string& column, int def);
    static float RowFloat(const std::string& table, const std::string& rowName, const std::string& column, float def);
    static double RowDouble(const std::string& table, const std::string& rowName, const std::string& column,
                            double def);

    /// The file of `table`: eng::Application::AssetsPath() + "/config/" + table + ".xml".
    static std::string ResourcePath(const std::string& table);
    /// Forgets every cached table (tests, or after pointing the assets folder elsewhere).
    static void ClearCache();

    /// Number of rows of "UserInfo" (the player level cap), set whenever one of its rows is asked for.
    static inline int levelCount = 0;
};
