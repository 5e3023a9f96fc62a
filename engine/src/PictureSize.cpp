/*
 * Reads the pixel size of PNG and JPEG pictures from their header bytes without decoding them, and
 * finds the duration in a particle definition written as JSON or as a property list. The picture
 * path goes from a name through Files to the reader chosen by the first two bytes. The readers
 * return false on failure and leave the output argument as it was. Names of missing pictures are
 * remembered so that each is logged once.
 */
#include "stage/PictureSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "stage/Files.h"
#include "stage/Log.h"

namespace stage {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // Widened before shifting: a byte of 0x80 or more shifted by 24 would not fit a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t bigEndian16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

bool readPngSize(std::ifstream& in, Size& size) {
    unsigned char head[24];
    in.seekg(0);
    // The 24 bytes are the 8-byte signature, the first chunk's length and type, then width at 16
    // and height at 20.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    size = Size(float(bigEndian32(head + 16)), float(bigEndian32(head + 20)));
    return true;
}

bool readJpegSize(std::ifstream& in, Size& size) {
    // Skips the two-byte start marker that readImageSize has already checked.
    in.seekg(2);
    // Walk the segments up to the first frame header; bounded so a broken
    // file cannot keep us here.
    for (int guard = 0; guard < 4096; ++guard) {
        int c = in.get();
        if (c != 0xFF) return false;
        // Extra 0xFF bytes may pad the space before a marker code.
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();
        if (marker == EOF) return false;
        // These markers stand alone, with no length field to skip.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan data before any frame
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return false;
        uint16_t length = bigEndian16(len);
        // The length includes its own two bytes; a smaller value would make the seek below go
        // backwards.
        if (length < 2) return false;
        // C4, C8 and CC lie within the frame range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char sof[5];
            if (!in.read(reinterpret_cast<char*>(sof), 5)) return false;
            // The bytes are precision, then height, then width, so the width is read from the
            // later offset.
            size = Size(float(bigEndian16(sof + 3)), float(bigEndian16(sof + 1)));
            return true;
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return false;
    }
    return false;
}

std::set<std::string>& missingPictures() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

bool readImageSize(const std::string& file, Size& size) {
    std::string path = Files::get().fullPathForFilename(file);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char magic[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(magic), 2)) return false;
    if (magic[0] == 0x89 && magic[1] == 'P') return readPngSize(in, size);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return readJpegSize(in, size);
    return false;
}

// An empty name fails silently. A file that exists but cannot be measured also returns false,
// without a log line.
bool lookUpPicture(const std::string& file, Size& size) {
    if (file.empty()) return false;
    if (Files::get().fullPathForFilename(file).empty()) {
        if (missingPictures().insert(file).second) log("image not found: %s", file.c_str());
        return false;
    }
    return readImageSize(file, size);
}

// Afterwards a picture that is still missing is logged once more.
void forgetMissingPictures() { missingPictures().clear(); }

bool readParticleDuration(const std::string& text, float& out) {
    auto number = [&](size_t at) {
        const char* begin = text.c_str() + at;
        char* end = nullptr;
        double v = std::strtod(begin, &end);
        // strtod also accepts "inf" and "nan" and overflows to infinity for 1e999; all of these
        // are refused, and out is not written.
        if (end == begin || !std::isfinite(v)) return false;
        out = float(v);
        return true;
    };
    auto skipSpace = [&](size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        return at;
    };
    size_t key = text.find("\"duration\"");
    if (key != std::string::npos) {
        // 10 is the length of the key with its quotes. Once this key is found the property list
        // form is not tried, even if no colon follows.
        size_t at = skipSpace(key + 10);
        if (at < text.size() && text[at] == ':') return number(skipSpace(at + 1));
        return false;
    }
    key = text.find("<key>duration</key>");
    if (key != std::string::npos) {
        size_t at = skipSpace(key + 19);
        for (const char* tag : {"<real>", "<integer>"}) {
            size_t n = std::strlen(tag);
            if (text.compare(at, n, tag) == 0) return number(skipSpace(at + n));
        }
    }
    return false;
}

}  // namespace stage
