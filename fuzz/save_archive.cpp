// The pasted save: any text is refused or read, never more; a text that is read writes back to
// the same contents. The first byte picks what the rest is: odd, the plain XML inside a correct
// header and checksum (so the fuzzer reaches the reading of settings and records); even, the
// archive's bytes behind the text's prefix (the header, checksum and size checks).
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/SaveArchive.h"
#include "engine/Platform.h"

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::string Wrapped(const std::string& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              static_cast<uLong>(plain.size()), 1);
    packed.resize(size);
    std::string body;
    PutU32(body, static_cast<uint32_t>(plain.size()));
    body += packed;
    std::string bytes = "MBSV";
    bytes.push_back(0);
    bytes.push_back(static_cast<char>(SaveArchive::kVersion));
    PutU32(bytes, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return bytes + body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) ? Wrapped(rest) : rest;
    const std::string text = SaveArchive::kPrefix + eng::Platform::Crypto().Base64Encode(bytes);
    const SaveArchive::ReadResult r = SaveArchive::Read(text);
    if (r.problem != SaveArchive::Problem::None) {
        if (r.message.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const SaveArchive::ReadResult again = SaveArchive::Read(SaveArchive::Write(r.contents));
    if (again.problem != SaveArchive::Problem::None || again.contents.settings != r.contents.settings ||
        again.contents.records != r.contents.records || again.contents.format != r.contents.format)
        __builtin_trap();
    return 0;
}
