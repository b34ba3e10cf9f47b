// Building the hostile BMP and WAV files byte by byte.
#include "hostile_files.h"

#include <fstream>

namespace hostile {

namespace {

// Appends the low `bytes` bytes of value, least significant first, and drops any higher ones. For
// example, put(out, 0x0100, 2) appends 0x00 and then 0x01.
void put(Bytes& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void put_text(Bytes& out, const char* text) {
    // The terminating zero is not copied, so "BM" adds two bytes.
    for (const char* c = text; *c; ++c) out.push_back(static_cast<std::uint8_t>(*c));
}

std::int64_t natural_pixel_bytes(const Bmp& r) {
    // Rows are padded to multiples of 4 bytes: width 8 at 24 bits gives (192 + 31) / 32 * 4 = 24.
    // Height is taken as a magnitude, so 8 rows, or -8, make 192.
    const std::int64_t row = (std::int64_t{r.width} * r.bits + 31) / 32 * 4;
    return row * (r.height < 0 ? -std::int64_t{r.height} : r.height);
}

}  // namespace

Bytes bmp(const Bmp& r) {
    // A 12-byte info header writes 16-bit width and height and 3-byte palette entries. Any other
    // size writes the 40-byte fields, then pads with zeros or cuts to info_size.
    const bool core = r.info_size == 12;
    // Only 8 bits or fewer get a palette, with 1 << bits entries: 256 at 8 bits.
    const int colours = r.bits <= 8 ? 1 << r.bits : 0;
    // The defaults give 14 + 40 + 0 = 54.
    const std::uint32_t offset = 14 + r.info_size + colours * (core ? 3 : 4);
    const std::int64_t pixels = r.pixel_bytes < 0 ? natural_pixel_bytes(r) : r.pixel_bytes;
    Bytes out;
    put_text(out, "BM");
    // The file size and the image size both follow pixel_bytes, so they can disagree with the
    // width and height.
    put(out, offset + pixels, 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, r.info_size, 4);
    if (core) {
        put(out, static_cast<std::uint16_t>(r.width), 2);
        put(out, static_cast<std::uint16_t>(r.height), 2);
        put(out, 1, 2);
        put(out, r.bits, 2);
    } else {
        put(out, static_cast<std::uint32_t>(r.width), 4);
        put(out, static_cast<std::uint32_t>(r.height), 4);
        put(out, 1, 2);
        put(out, r.bits, 2);
        put(out, r.compression, 4);
        put(out, static_cast<std::uint64_t>(pixels), 4);
        put(out, 2835, 4);
        put(out, 2835, 4);
        put(out, colours, 4);
        put(out, 0, 4);
        out.resize(14 + r.info_size, 0);
    }
    // The first palette entry is black and the rest are white.
    for (int k = 0; k < colours; ++k) put(out, k == 0 ? 0 : 0xFFFFFF, core ? 3 : 4);
    out.resize(out.size() + static_cast<std::size_t>(pixels), r.fill);
    return out;
}

Bytes rle8_end_only(std::int32_t width, std::int32_t height) {
    // pixel_bytes 0 leaves the headers only. The two escape bytes added next are not counted in
    // the image size field.
    Bytes out = bmp({.width = width, .height = height, .bits = 8, .compression = 1, .pixel_bytes = 0});
    put(out, 0x0100, 2);  // escape 0, 1: end of bitmap
    const std::size_t size = out.size();
    // Rewrites the file size field at bytes 2 to 5 to the real length, now that the escape has
    // been added.
    for (int k = 0; k < 4; ++k) out[2 + k] = static_cast<std::uint8_t>(size >> (8 * k));
    return out;
}

Bytes wav(const Wav& r) {
    // A zero declared size stands for the bytes present.
    const std::uint32_t declared = r.declared != 0 ? r.declared : r.data_bytes;
    // Bytes per frame are the channels times the bits rounded up to whole bytes: 12-bit stereo
    // gives 2 * 2 = 4.
    const std::uint16_t block = static_cast<std::uint16_t>(r.channels * ((r.bits + 7) / 8));
    Bytes out;
    put_text(out, "RIFF");
    // After the RIFF size field come 4 + 8 + 16 + 8 = 36 header bytes. The count uses the bytes
    // present, not the declared size.
    put(out, 36 + r.data_bytes, 4);
    put_text(out, "WAVEfmt ");
    put(out, 16, 4);
    put(out, r.tag, 2);
    put(out, r.channels, 2);
    put(out, r.rate, 4);
    // The byte rate is computed in 64 bits, then cut to 4 bytes by put.
    put(out, std::uint64_t{r.rate} * block, 4);
    put(out, block, 2);
    put(out, r.bits, 2);
    put_text(out, "data");
    put(out, declared, 4);
    // 0x80 is the midpoint of unsigned 8-bit PCM.
    out.resize(out.size() + r.data_bytes, 0x80);
    return out;
}

void write(const std::string& path, const Bytes& bytes) {
    // The temporary stream flushes and closes at the end of the statement.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hostile
