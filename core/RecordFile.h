#pragma once
// One encrypted record file of the player (plots, building history, tasks, skills) kept in
// memory as an XML document: <Root saveGeneration="N"><Row1><Field>text</Field>...</Row1>...
// </Root>. A change only marks the file changed; the save point (SavePoint) writes every
// changed file once at the end of the frame, together with the settings (see
// docs/saving.md). The root's saveGeneration is the save point that wrote the file, and its
// formatVersion the save format it is written in (SaveFormat).
//
// A file that does not decrypt or parse, or whose root element is not the expected one, is
// never repaired in place and never deleted. Start-up (SaveRecovery) repairs it from the last
// save or a backup before any file is opened; should one still be broken here, the error is
// logged naming the file, the file is renamed to <path>.broken (then .broken2 ... when that
// name is taken) and a fresh file is made from the defaults, so that the game still starts.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RecordFile {
public:
    /// How Open found the file.
    enum class OpenResult {
        Opened,    // an existing file was read
        Created,   // there was no file: a new one was made from the defaults
        Repaired,  // the file was broken: it was kept aside and a new one was made
    };
    /// Field name -> text, in the order they are written.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    /// Fills the empty root element of a new file with its default rows.
    using DefaultsFn = std::function<void(pugi::xml_node root)>;
    /// A row to be written: its element name and fields.
    struct RowSpec {
        std::string name;
        Fields fields;
    };

    /// `name`: the file's name under data/ (e.g. "BlockInfoXML"); `rootName`: its root element.
    RecordFile(std::string name, std::string rootName);

    /// Reads the file at SecureXmlFile::PathFor(name), or makes it (see above).
    OpenResult Open(const DefaultsFn& defaults);
    bool IsOpen() const { return doc_ != nullptr; }
    /// Forgets the document (the next Open reads the file again).
    void Close();

    /// The root element (empty node when not open).
    pugi::xml_node Root() const;
    /// Every row element in file order.
    std::vector<pugi::xml_node> Rows() const;
    /// The row element named `rowName`, or an empty node.
    pugi::xml_node FindRow(const std::string& rowName) const;

    /// Sets the fields of row `rowName` (the row is appended when missing, missing fields are
    /// added) and marks the file changed (Write). False (logged) when the file is not open.
    bool SaveRow(const std::string& rowName, const Fields& fields);
    /// As SaveRow, without marking the file changed.
    void SetRow(const std::string& rowName, const Fields& fields);
    /// Appends `fields` as a new row to `root` without writing (for defaults and bulk changes).
    static void AppendRow(pugi::xml_node root, const std::string& rowName, const Fields& fields);
    /// Opens with `rows` as the defaults of a new file, then appends every row of `rows` that
    /// the file lacks (a table that gained rows since the file was made), writing once.
    OpenResult OpenWithRows(const std::vector<RowSpec>& rows);
    /// Marks the file changed: the next save point writes it (once, however many changes the
    /// frame made). False when the file is not open, or when a broken file could not be kept
    /// aside (it is then never overwritten).
    bool Write();
    /// Changed since it was last written.
    bool Changed() const { return changed_; }
    /// Clears the mark when the document is back to what is on disk (a row saved with the
    /// values it had); true when it really differs.
    bool Differs();

    // [SECTION] Used by the save point
    /// The encrypted text of the document stamped with `generation`, or nothing when the file
    /// is unchanged since it was last written or read (a change that restored the same content
    /// counts as none).
    std::optional<std::string> Serialize(long long generation);
    /// Replaces the file on disk with `encrypted` (from Serialize) without waiting for the disk:
    /// the settings database already holds the same text. False (logged) on failure.
    bool Replace(const std::string& encrypted);
    /// Every record file object of the program.
    static const std::vector<RecordFile*>& All();
    /// Forgets every document and change (a crash: the next Open reads what is on disk).
    static void CloseAll();
    /// The root attribute holding the save generation.
    static constexpr const char* kGenerationAttribute = "saveGeneration";

    /// The field of `row` as a whole number; `def` with a warning naming file, row and field when
    /// the field is missing or its text is not a whole number ("5.0" counts as 5).
    int ReadInt(const pugi::xml_node& row, const char* field, int def) const;
    /// The field's text (trimmed); `def` with the same warning when the row has no such field.
    std::string ReadText(const pugi::xml_node& row, const char* field, const std::string& def) const;

    const std::string& Name() const { return name_; }
    const std::string& RootName() const { return rootName_; }
    /// The file's path (set by Open).
    const std::string& Path() const { return path_; }
    /// Where the last broken file was kept ("" when none was).
    const std::string& BrokenPath() const { return brokenPath_; }

private:
    std::string name_;
    std::string rootName_;
    std::string path_;
    std::string brokenPath_;
    std::unique_ptr<pugi::xml_document> doc_;
    std::string writtenText_;  // the document's text (without its stamp) as on disk
    std::string pendingText_;  // the same for what Serialize handed out
    std::optional<std::string> plainCache_;  // Differs' text for the Serialize that follows
    bool writable_ = true;
    bool changed_ = false;
    std::string PlainText() const;
    void MakeFresh(const DefaultsFn& defaults);
    void MissingField(const pugi::xml_node& row, const char* field) const;
};
