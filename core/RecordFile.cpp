/*
 * Holds an encrypted XML record file as a document in memory and turns its changes into text for a
 * save point. Open must come first, since row edits are dropped without a document. Edits followed
 * by Write only set changed_; Differs and Serialize then compare the document's unstamped text
 * with writtenText_, so an edit that was undone costs no disk write. Serialize hands out the
 * encrypted text and parks its plain form in pendingText_, which Replace turns into the new
 * writtenText_. While writable_ is false, Serialize hands out nothing, until the file is opened
 * again.
 */
#include "core/RecordFile.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "core/SaveFormat.h"
#include "core/SaveNotices.h"
#include "core/SecureXmlFile.h"
#include "core/TextUtil.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

// A free name beside `path` for a broken file: path.broken, path.broken2, ...
std::string FreeBrokenName(const std::string& path) {
    std::string candidate = path + ".broken";
    for (int i = 2; eng::Platform::Files().Exists(candidate); ++i) candidate = path + ".broken" + std::to_string(i);
    return candidate;
}

// The node handle is passed by value but still points into the document, so the change lands in
// the tree.
void SetField(pugi::xml_node row, const std::string& field, const std::string& text) {
    pugi::xml_node child = row.child(field.c_str());
    if (!child) child = row.append_child(field.c_str());
    child.text().set(text.c_str());
}

}  // namespace

namespace {
// A function-local static is built on first use, so a RecordFile constructed during static
// initialization in another source file can already register.
std::vector<RecordFile*>& Registry() {
    static std::vector<RecordFile*> files;
    return files;
}
}  // namespace

RecordFile::RecordFile(std::string name, std::string rootName) : name_(std::move(name)), rootName_(std::move(rootName)) {
    // The registry keeps the bare address and nothing here takes it out again, so the object must
    // stay in place for as long as All or CloseAll may be called.
    Registry().push_back(this);
}

const std::vector<RecordFile*>& RecordFile::All() { return Registry(); }

void RecordFile::CloseAll() {
    for (RecordFile* f : Registry()) f->Close();
}

void RecordFile::Close() {
    doc_.reset();
    writable_ = true;
    changed_ = false;
    writtenText_.clear();
    pendingText_.clear();
}

// Takes the stamps off the live tree, serializes it and puts them back, so the tree is changed for
// a moment although the method is const. Without this, a new generation number alone would make
// two equal documents compare as different.
std::string RecordFile::PlainText() const {
    // The text without the stamps (generation, format), which only the save point sets.
    pugi::xml_node root = Root();
    const pugi::xml_attribute stamp = root.attribute(kGenerationAttribute);
    const pugi::xml_attribute format = root.attribute(SaveFormat::kAttribute);
    if (!stamp && !format) return SecureXmlFile::ToText(root);
    // Copied into strings because removing an attribute frees the text that its handle points to.
    const std::string stampValue = stamp.value();
    const std::string formatValue = format.value();
    const bool hadStamp = stamp, hadFormat = format;
    root.remove_attribute(kGenerationAttribute);
    root.remove_attribute(SaveFormat::kAttribute);
    std::string text = SecureXmlFile::ToText(root);
    if (hadStamp) root.append_attribute(kGenerationAttribute) = stampValue.c_str();
    if (hadFormat) root.append_attribute(SaveFormat::kAttribute) = formatValue.c_str();
    return text;
}

bool RecordFile::Differs() {
    plainCache_.reset();
    if (!doc_ || !changed_ || !writable_) return false;
    std::string plain = PlainText();
    if (plain != writtenText_) {
        // The cached text holds only while the document stays as it is, so no row may change
        // between this call and Serialize.
        plainCache_ = std::move(plain);  // Serialize, right after, needs the same text
        return true;
    }
    changed_ = false;
    return false;
}

std::optional<std::string> RecordFile::Serialize(long long generation) {
    if (!doc_ || !changed_ || !writable_) return std::nullopt;
    std::string plain = plainCache_ ? std::move(*plainCache_) : PlainText();
    plainCache_.reset();
    // A field set from 5 to 6 and back to 5 ends here: the texts match, the mark is cleared and
    // there is nothing to write.
    if (plain == writtenText_) {
        changed_ = false;
        return std::nullopt;
    }
    pugi::xml_node root = Root();
    root.remove_attribute(kGenerationAttribute);
    root.remove_attribute(SaveFormat::kAttribute);
    root.append_attribute(kGenerationAttribute) = generation;
    root.append_attribute(SaveFormat::kAttribute) = SaveFormat::kCurrent;
    // The stamped text is the plain one with the attributes in the root's tag ("<Root" + ...).
    const std::string tag = "<" + rootName_;
    // Splices the stamps in after the root's name, which saves a second pass over the tree:
    // "<Root><A>" becomes "<Root", the two attributes, then "><A>". When the text does not begin
    // with the bare root tag, for instance because the root has another attribute, the tree
    // stamped above is serialized instead.
    std::string stamped =
        plain.compare(0, tag.size(), tag) == 0 && (plain[tag.size()] == '>' || plain[tag.size()] == '/')
            ? tag + " " + kGenerationAttribute + "=\"" + std::to_string(generation) + "\" " + SaveFormat::kAttribute +
                  "=\"" + std::to_string(SaveFormat::kCurrent) + "\"" + plain.substr(tag.size())
            : SecureXmlFile::ToText(root);
    try {
        std::string encrypted = SecureXmlFile::Encrypt(stamped);
        // Set only once encryption has succeeded. changed_ stays true until Replace, so after a
        // failure the next save point tries again.
        pendingText_ = std::move(plain);
        return encrypted;
    } catch (const SecureXmlFile::Error& e) {
        eng::Log::Error("record file '" + name_ + "' not saved: " + e.what());
        return std::nullopt;
    }
}

// Expects the text of the latest Serialize, whose plain form is waiting in pendingText_. The
// document must not change in between, because the mark is cleared for all of it.
bool RecordFile::Replace(const std::string& encrypted) {
    // Written or not, this content is saved: the settings database holds it and the next
    // start puts it on disk if this write is lost.
    writtenText_ = std::move(pendingText_);
    pendingText_.clear();
    changed_ = false;
    std::string problem;
    if (SecureXmlFile::ReplaceEncrypted(path_, encrypted, false, problem)) return true;
    eng::Log::Error("record file " + path_ + " not written: " + problem +
                    "; the settings database holds the new content and the next start writes it");
    return false;
}

void RecordFile::MakeFresh(const DefaultsFn& defaults) {
    doc_ = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = doc_->append_child(rootName_.c_str());
    if (defaults) defaults(root);
}

RecordFile::OpenResult RecordFile::Open(const DefaultsFn& defaults) {
    Close();
    brokenPath_.clear();
    path_ = SecureXmlFile::PathFor(name_);
    std::string problem;
    try {
        std::unique_ptr<pugi::xml_document> doc = SecureXmlFile::ReadRoot(path_);
        if (!doc) {
            MakeFresh(defaults);
            Write();
            return OpenResult::Created;
        }
        if (rootName_ == doc->document_element().name()) {
            doc_ = std::move(doc);
            writtenText_ = PlainText();
            // A file of an older format (one from before formats were written) is written in
            // today's, with its version, by the next save point.
            if (!Root().attribute(SaveFormat::kAttribute) || SaveFormat::OfRoot(Root()) != SaveFormat::kCurrent) {
                // Without clearing this, Serialize would find the text equal to writtenText_ and
                // drop the mark, and the old format would stay on disk.
                writtenText_.clear();
                Write();
            }
            return OpenResult::Opened;
        }
        problem = "record file " + path_ + ": the root element is <" + doc->document_element().name() +
                  ">, expected <" + rootName_ + ">";
    } catch (const SecureXmlFile::Error& e) {
        problem = e.what();
    }

    // Broken: keep it aside, never overwrite or delete it, and start a fresh one.
    const std::string aside = FreeBrokenName(path_);
    std::string why;
    // The rename comes before any new content is marked for writing, because its result decides
    // whether this path may be written at all.
    const bool moved = eng::Platform::Files().Rename(path_, aside, why);
    MakeFresh(defaults);
    if (!moved) {
        writable_ = false;
        eng::Log::Error("record file '" + name_ + "' is broken (" + problem + ") and cannot be moved to " + aside +
                        " (" + why + "); it is left untouched and this run keeps fresh records in memory only");
        return OpenResult::Repaired;
    }
    brokenPath_ = aside;
    eng::Log::Error("record file '" + name_ + "' is broken (" + problem + "); it is kept as " + aside +
                    " and a new one is made");
    // Only the file name is shown: "x/Foo.broken" gives "data/Foo.broken". Without a slash, rfind
    // gives npos, and npos + 1 wraps to 0, which keeps the whole text.
    SaveNotices::Add({"SaveNoticeFileFresh", {"data/" + aside.substr(aside.rfind('/') + 1)}});
    Write();
    return OpenResult::Repaired;
}

pugi::xml_node RecordFile::Root() const { return doc_ ? doc_->document_element() : pugi::xml_node(); }

std::vector<pugi::xml_node> RecordFile::Rows() const {
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row = Root().first_child(); row; row = row.next_sibling())
        if (row.type() == pugi::node_element) rows.push_back(row);
    return rows;
}

pugi::xml_node RecordFile::FindRow(const std::string& rowName) const { return Root().child(rowName.c_str()); }

// Does not look for an existing row of that name. A later duplicate would be hidden, since FindRow
// returns the first match.
void RecordFile::AppendRow(pugi::xml_node root, const std::string& rowName, const Fields& fields) {
    pugi::xml_node row = root.append_child(rowName.c_str());
    for (const auto& [field, text] : fields) SetField(row, field, text);
}

void RecordFile::SetRow(const std::string& rowName, const Fields& fields) {
    if (!doc_) return;
    pugi::xml_node row = FindRow(rowName);
    if (!row) {
        AppendRow(Root(), rowName, fields);
    } else {
        for (const auto& [field, text] : fields) SetField(row, field, text);
    }
}

// False can also mean that the row was changed in memory but the file may not be written.
bool RecordFile::SaveRow(const std::string& rowName, const Fields& fields) {
    if (!doc_) {
        eng::Log::Error("record file '" + name_ + "': row '" + rowName + "' saved before the file was opened");
        return false;
    }
    SetRow(rowName, fields);
    return Write();
}

RecordFile::OpenResult RecordFile::OpenWithRows(const std::vector<RowSpec>& rows) {
    const OpenResult result = Open([&rows](pugi::xml_node root) {
        for (const RowSpec& r : rows) AppendRow(root, r.name, r.fields);
    });
    // One pass over the file's rows, then one look-up per table row (a large table stays linear).
    std::unordered_set<std::string_view> present;
    for (pugi::xml_node row = Root().first_child(); row; row = row.next_sibling()) present.insert(row.name());
    bool added = false;
    for (const RowSpec& r : rows) {
        if (present.count(r.name)) continue;
        AppendRow(Root(), r.name, r.fields);
        // Makes a name listed twice in `rows` count as present, so it is appended only once here.
        present.insert(r.name);
        added = true;
    }
    if (added) Write();
    return result;
}

bool RecordFile::Write() {
    if (!doc_) return false;
    if (!writable_) return false;  // the broken original is still in place: never overwrite it
    changed_ = true;
    return true;
}

int RecordFile::ReadInt(const pugi::xml_node& row, const char* field, int def) const {
    const pugi::xml_node child = row.child(field);
    if (!child) {
        MissingField(row, field);
        return def;
    }
    const std::string text = text::Trim(child.text().get());
    int value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed: for "5.0" this parse stops at the dot, and the decimal
    // parse below gives 5.
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && p == end) return value;
    // A whole number written as a decimal ("5.0") is accepted.
    double d = 0.0;
    auto [q, ec2] = std::from_chars(text.data(), end, d);
    // "5.5" fails the floor test, and "2147483648", too large for the int parse, fails the range
    // test, so both end in the default. The range test also keeps the cast within int.
    if (ec2 == std::errc() && q == end && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0)
        return static_cast<int>(d);
    eng::Log::Warning("record file '" + name_ + "' (" + path_ + ") row '" + eng::Log::Quote(row.name()) + "' field '" +
                      field + "': '" + eng::Log::Quote(text) + "' is not a whole number; using " + std::to_string(def));
    return def;
}

std::string RecordFile::ReadText(const pugi::xml_node& row, const char* field, const std::string& def) const {
    const pugi::xml_node child = row.child(field);
    if (!child) {
        MissingField(row, field);
        return def;
    }
    return text::Trim(child.text().get());
}

void RecordFile::MissingField(const pugi::xml_node& row, const char* field) const {
    eng::Log::Warning("record file '" + name_ + "' (" + path_ + ") row '" + eng::Log::Quote(row.name()) +
                      "': no field '" + field + "'; using its default");
}
