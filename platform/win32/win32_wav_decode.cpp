// WAV files to the mixer's format on Windows: the system's RIFF reader (mmio) finds
// the format and the samples, and the audio compression manager converts them (PCM
// of any rate, depth and channel count, and the ADPCM kinds Windows decodes).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/decode/wav_decode.h"
#include "platform/decode/wav_header.h"
#include "platform/win32/win32.h"

#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

namespace platform {

namespace {

// The largest format record agreed to; the sound limits are the shared header check's.
constexpr DWORD MAX_FORMAT_BYTES = 1024;
constexpr std::uint64_t MIX_FRAME_BYTES = MIX_CHANNELS * sizeof(std::int16_t);

struct File {
    HMMIO handle;
    ~File() { mmioClose(handle, 0); }
};

struct Source {
    std::vector<BYTE> format;  // a WAVEFORMATEX and its extra bytes
    std::vector<BYTE> data;
    const WAVEFORMATEX& header() const { return *reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

bool descend(HMMIO file, MMCKINFO& chunk, const MMCKINFO* parent, UINT how) {
    return mmioDescend(file, &chunk, parent, how) == MMSYSERR_NOERROR;
}

// Reads exactly size bytes; a file cut short is refused rather than played in part.
bool read(HMMIO file, std::vector<BYTE>& into, DWORD size) {
    into.resize(size);
    return size == 0 || mmioRead(file, reinterpret_cast<HPSTR>(into.data()), static_cast<LONG>(size)) ==
                            static_cast<LONG>(size);
}

// The extensible header of plain PCM is read as the plain one, which ACM takes.
void plain_pcm(Source& source) {
    auto& f = *reinterpret_cast<WAVEFORMATEXTENSIBLE*>(source.format.data());
    if (f.Format.wFormatTag != WAVE_FORMAT_EXTENSIBLE || source.format.size() < sizeof f) return;
    // The sub-format GUID of a format tag starts with the tag.
    if (f.SubFormat.Data1 != WAVE_FORMAT_PCM) return;
    f.Format.wFormatTag = WAVE_FORMAT_PCM;
    f.Format.cbSize = 0;
}

// Whether the file's chunks declare a sound within the limits, checked before the
// data is allocated.
bool header_allowed(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    return file && wav_header_problem(file.get()).empty();
}

// The format and data chunks of a RIFF WAVE file; false when they cannot be read
// within the limits, checked before the data is allocated.
bool read_source(const std::string& path, Source& source) {
    if (!header_allowed(path)) return false;
    File file{mmioOpenW(const_cast<LPWSTR>(win32::wide(path).c_str()), nullptr,
                        MMIO_READ | MMIO_DENYWRITE)};
    if (file.handle == nullptr) return false;
    const LONG file_size = mmioSeek(file.handle, 0, SEEK_END);
    if (file_size < 0 || mmioSeek(file.handle, 0, SEEK_SET) != 0) return false;
    MMCKINFO riff{}, format{}, data{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    format.ckid = mmioFOURCC('f', 'm', 't', ' ');
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (!descend(file.handle, riff, nullptr, MMIO_FINDRIFF)) return false;
    if (!descend(file.handle, format, &riff, MMIO_FINDCHUNK)) return false;
    if (format.cksize < sizeof(PCMWAVEFORMAT) || format.cksize > MAX_FORMAT_BYTES) return false;
    if (!read(file.handle, source.format, format.cksize)) return false;
    source.format.resize(std::max<std::size_t>(format.cksize, sizeof(WAVEFORMATEX)));
    if (format.cksize < sizeof(WAVEFORMATEX)) {
        reinterpret_cast<WAVEFORMATEX*>(source.format.data())->cbSize = 0;
    }
    plain_pcm(source);
    if (mmioAscend(file.handle, &format, 0) != MMSYSERR_NOERROR) return false;
    if (!descend(file.handle, data, &riff, MMIO_FINDCHUNK)) return false;
    if (data.cksize > static_cast<DWORD>(file_size) - data.dwDataOffset) return false;
    if (source.header().nBlockAlign == 0) return false;
    const DWORD whole_blocks = data.cksize - data.cksize % source.header().nBlockAlign;
    return whole_blocks > 0 && read(file.handle, source.data, whole_blocks);
}

// Converts through one ACM stream; no samples when no converter takes the format.
std::vector<std::int16_t> convert(Source& source) {
    WAVEFORMATEX target = win32::mix_format();
    auto* from = reinterpret_cast<WAVEFORMATEX*>(source.format.data());
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, from, &target, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
        return {};
    }
    const DWORD in_bytes = static_cast<DWORD>(source.data.size());
    DWORD out_bytes = 0;
    std::vector<std::int16_t> out;
    if (acmStreamSize(stream, in_bytes, &out_bytes, ACM_STREAMSIZEF_SOURCE) == 0 &&
        within_sound_length(out_bytes / MIX_FRAME_BYTES)) {
        out.resize(out_bytes / sizeof(std::int16_t));
        ACMSTREAMHEADER header{};
        header.cbStruct = sizeof header;
        header.pbSrc = source.data.data();
        header.cbSrcLength = in_bytes;
        header.pbDst = reinterpret_cast<LPBYTE>(out.data());
        header.cbDstLength = out_bytes;
        const bool ok = acmStreamPrepareHeader(stream, &header, 0) == 0 &&
                        acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_START | ACM_STREAMCONVERTF_END) == 0;
        acmStreamUnprepareHeader(stream, &header, 0);
        out.resize(ok ? header.cbDstLengthUsed / sizeof(std::int16_t) : 0);
    }
    acmStreamClose(stream, 0);
    return out;
}

bool is_mix_format(const WAVEFORMATEX& f) {
    const WAVEFORMATEX m = win32::mix_format();
    return f.wFormatTag == m.wFormatTag && f.nChannels == m.nChannels &&
           f.nSamplesPerSec == m.nSamplesPerSec && f.wBitsPerSample == m.wBitsPerSample;
}

}  // namespace

WAVEFORMATEX win32::mix_format() {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = MIX_CHANNELS;
    f.nSamplesPerSec = MIX_RATE;
    f.wBitsPerSample = 16;
    f.nBlockAlign = static_cast<WORD>(MIX_CHANNELS * sizeof(std::int16_t));
    f.nAvgBytesPerSec = MIX_RATE * f.nBlockAlign;
    return f;
}

std::vector<std::int16_t> decode_wav(const std::string& path) {
    Source source;
    if (!read_source(path, source)) return {};
    const WAVEFORMATEX& f = source.header();
    if (is_mix_format(f)) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(source.data.data());
        return std::vector<std::int16_t>(samples, samples + source.data.size() / sizeof(std::int16_t));
    }
    std::vector<std::int16_t> out = convert(source);
    if (out.empty() || f.wFormatTag != WAVE_FORMAT_PCM) return out;
    // The converted sound keeps the source's duration to the frame, as on Linux.
    out.resize(mixer_frames(source.data.size() / f.nBlockAlign, f.nSamplesPerSec) * MIX_CHANNELS);
    return out;
}

}  // namespace platform
