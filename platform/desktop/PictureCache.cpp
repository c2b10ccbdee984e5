/*
 * Loads the start-up pictures from one binary file in the cache folder, or paints them and writes
 * that file. DrawStartPictures tries ReadStartPictures first and, when that gives nothing, paints
 * from the book and passes the result to KeepStartPictures. A file counts only if its checksum,
 * magic, stamp, size fields and exact end agree and its names and sizes match the book. A failed
 * read is silent and costs a repaint; a failed write is logged and leaves the pictures usable.
 */
#include "platform/desktop/PictureCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/Log.h"

namespace desk {

namespace {

using Item = eng::Picture;

// [SECTION] The cache of drawn sprites in the profile folder

// The file: magic, stamp, the pictures, then a CRC-32 of everything before it (a cache that a
// browser's storage or a full disk left with changed bytes is painted afresh, not shown).
constexpr char kCacheMagic[8] = {'B', 'S', 'P', 'R', '0', '0', '0', '2'};

uint32_t Crc(const std::string& d, size_t n) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(d.data()), static_cast<uInt>(n)));
}

/// What the cache must have been written by: this very program (its size and time).
std::string CacheStamp() {
    // An empty result stands for failure, as where /proc is absent. ReadCache and WriteCache both
    // take it as no caching, so the pictures are then painted at every start.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return "";
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return "";
    const auto time = std::filesystem::last_write_time(exe, ec).time_since_epoch().count();
    if (ec) return "";
    return std::to_string(size) + ":" + std::to_string(static_cast<long long>(time));
}

// Copies the bytes of `v` as they lie in memory, so the file follows the machine's byte order, and
// each Put needs a Get of the same width at the same place in the sequence.
template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void PutText(std::string& out, const std::string& t) {
    Put<uint32_t>(out, static_cast<uint32_t>(t.size()));
    out += t;
}

// Walks the data front to back. `at_` never passes the end, so `size - at_` cannot wrap, whereas a
// test on `at_ + n` could overflow. It keeps only a reference, so the string has to outlive it
// unchanged.
class Reader {
public:
    explicit Reader(const std::string& d) : d_(d) {}
    template <class T>
    bool Get(T& v) {
        if (d_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, d_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Text(std::string& t, size_t most) {
        uint32_t n = 0;
        if (!Get(n) || n > most || d_.size() - at_ < n) return false;
        t.assign(d_, at_, n);
        at_ += n;
        return true;
    }
    /// `n` bytes into `out` (a size checked by the caller).
    bool Bytes(std::vector<uint8_t>& out, size_t n) {
        if (d_.size() - at_ < n) return false;
        out.assign(d_.data() + at_, d_.data() + at_ + n);
        at_ += n;
        return true;
    }
    bool done() const { return at_ == d_.size(); }

private:
    const std::string& d_;
    size_t at_ = 0;
};

std::optional<std::vector<Item>> ReadCache(const std::filesystem::path& file, const std::string& stamp) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || stamp.empty()) return std::nullopt;
    // One read of the whole file: it holds every built-in image, a few megabytes.
    const std::streamsize size = in.tellg();
    if (size <= 0) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(data.data(), size)) return std::nullopt;
    uint32_t crc = 0;
    if (data.size() < sizeof kCacheMagic + sizeof crc) return std::nullopt;
    std::memcpy(&crc, data.data() + data.size() - sizeof crc, sizeof crc);
    // With the checksum cut off, the reader's end is the end of the pictures, which is what done()
    // tests below.
    data.resize(data.size() - sizeof crc);
    if (Crc(data, data.size()) != crc) return std::nullopt;
    Reader r(data);
    char magic[sizeof kCacheMagic];
    std::string written;
    uint32_t count = 0;
    // The tests run in file order because each read moves on: with a stamp of 5 characters, the
    // count sits at offset 8 + 4 + 5 = 17. It is bounded before it sizes the vector.
    if (!r.Get(magic) || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 || !r.Text(written, 256) ||
        written != stamp || !r.Get(count) || count > 4096)
        return std::nullopt;
    std::vector<Item> items(count);
    for (Item& it : items) {
        uint32_t names = 0;
        int32_t w = 0, h = 0;
        if (!r.Get(names) || names == 0 || names > 64) return std::nullopt;
        it.names.resize(names);
        for (auto& n : it.names)
            if (!r.Text(n, 1024)) return std::nullopt;
        // Bounds come before the product below, which is then at most 4096 * 4096 * 4 = 67108864
        // and fits an int. A book that outgrows these limits would have its cache refused at each
        // start.
        if (!r.Get(w) || !r.Get(h) || w <= 0 || h <= 0 || w > 4096 || h > 4096) return std::nullopt;
        it.w = w;
        it.h = h;
        uint32_t bytes = 0;
        if (!r.Get(bytes) || bytes != static_cast<uint32_t>(w * h * 4) || !r.Bytes(it.pixels, bytes)) return std::nullopt;
    }
    if (!r.done()) return std::nullopt;
    return items;
}

void WriteCache(const std::filesystem::path& file, const std::string& stamp, const std::vector<Item>& items) {
    if (stamp.empty()) return;
    std::string out(kCacheMagic, sizeof kCacheMagic);
    PutText(out, stamp);
    Put<uint32_t>(out, static_cast<uint32_t>(items.size()));
    for (const Item& it : items) {
        Put<uint32_t>(out, static_cast<uint32_t>(it.names.size()));
        for (const auto& n : it.names) PutText(out, n);
        Put<int32_t>(out, it.w);
        Put<int32_t>(out, it.h);
        // Pixels go out as a length and bytes, laid out like a text. The reader checks that length
        // against w * h * 4, so a 16 x 16 picture needs exactly 1024.
        PutText(out, std::string(it.pixels.begin(), it.pixels.end()));
    }
    Put<uint32_t>(out, Crc(out, out.size()));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The enclosing braces end the stream before the rename, so its buffered bytes are flushed
        // and the file is closed first.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
            eng::Log::Warning("cannot write the sprite cache " + tmp.string() + "; sprites are drawn at every start");
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);  // a cache is whole or absent
    if (ec) eng::Log::Warning("cannot keep the sprite cache " + file.string() + ": " + ec.message());
}

/// Whether the cached pictures are the book's: the same names and sizes, in the same order.
bool SameAsBook(const std::vector<Item>& items, const eng::PictureBook& book) {
    const std::vector<eng::PicturePainter>& painters = book.atStart();
    // Pixels are not compared, so a caller with its own stamp has to change it when a painter
    // draws differently under the same names and size.
    if (items.size() != painters.size()) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].names != painters[i].names || items[i].w != painters[i].w || items[i].h != painters[i].h)
            return false;
    return true;
}

}  // namespace

namespace {

std::filesystem::path CacheFile(const std::string& cacheDir) {
    return std::filesystem::path(cacheDir) / "builtin-sprites.bin";
}

}  // namespace

std::optional<std::vector<eng::Picture>> ReadStartPictures(const eng::PictureBook& book, const std::string& cacheDir,
                                                          const std::string& stamp) {
    if (cacheDir.empty() || book.atStart().empty()) return std::nullopt;
    std::optional<std::vector<Item>> cached = ReadCache(CacheFile(cacheDir), stamp.empty() ? CacheStamp() : stamp);
    if (!cached || !SameAsBook(*cached, book)) return std::nullopt;
    return cached;
}

void KeepStartPictures(const std::vector<eng::Picture>& pictures, const std::string& cacheDir,
                       const std::string& stamp) {
    if (cacheDir.empty() || pictures.empty()) return;
    WriteCache(CacheFile(cacheDir), stamp.empty() ? CacheStamp() : stamp, pictures);
}

std::vector<eng::Picture> DrawStartPictures(const eng::PictureBook& book, const std::string& cacheDir,
                                            const std::string& stamp, bool* fromCache) {
    if (fromCache) *fromCache = false;
    if (book.atStart().empty()) return {};
    if (std::optional<std::vector<Item>> cached = ReadStartPictures(book, cacheDir, stamp)) {
        if (fromCache) *fromCache = true;
        return std::move(*cached);
    }
    std::vector<Item> items = book.DrawAtStart();
    // Does nothing without a cache folder, and a failed write is only logged, so the painted
    // pictures are returned either way.
    KeepStartPictures(items, cacheDir, stamp);
    return items;
}

}  // namespace desk
