/*
 * Turns audio clips into RIFF/WAVE bytes and back, holding the whole file in memory on both ways.
 * WriteWav puts a fixed 44-byte header before the samples and writes the result in one go. ReadWav
 * walks the chunks, checks the format they state and then converts the samples to floats, integers
 * being scaled to the range -1 to 1. Put16, Put32 and Get handle the numbers lowest byte first,
 * whatever the machine's own byte order. Input that ReadWav refuses leaves through Fail, as a log
 * line and an empty clip.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Joins `bytes` bytes, 1 to 4 of them, lowest first; the caller must have checked that they lie
// inside `in`. The cast through uint8_t keeps a byte such as 0x80 from spreading its sign over the
// higher bytes.
uint32_t Get(const std::vector<char>& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return v;
}

AudioClip Fail(const std::filesystem::path& path, const std::string& why) {
    Log::Warning("WAV " + path.string() + ": " + why);
    return {};
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    if (clip.empty()) {
        Log::Warning("WAV " + path.string() + ": no sound to write");
        return false;
    }
    const std::vector<int16_t> pcm = clip.ToInt16();
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    const uint16_t channels = uint16_t(clip.channels());
    const uint32_t rate = uint32_t(clip.frequency());
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 36 more header bytes and the samples. 100 mono
    // samples give 200 data bytes, a size of 236 and a file of 244 bytes.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes a second, then bytes a frame: stereo at 44100 Hz gives 176400 and 4.
    Put32(out, rate * channels * 2);
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, uint16_t(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(out.data(), std::streamsize(out.size()));
    // Catches a failed open as well as an error reported by the write.
    if (!file) {
        Log::Warning("WAV " + path.string() + ": cannot write the file");
        return false;
    }
    return true;
}

AudioClip ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(path, "cannot open the file");
    const std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
        return Fail(path, "not a WAV file");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t dataAt = 0, dataBytes = 0;
    bool haveData = false;
    // The walk ends at the first data chunk, so the format chunk has to come before it. At least 8
    // bytes must remain, enough for a chunk's name and size.
    for (size_t at = 12; at + 8 <= in.size() && !haveData;) {
        const uint32_t size = Get(in, at + 4, 4);
        const size_t body = at + 8;
        if (std::memcmp(in.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > in.size()) return Fail(path, "short format chunk");
            format = uint16_t(Get(in, body, 2));
            channels = uint16_t(Get(in, body + 2, 2));
            rate = Get(in, body + 4, 4);
            bits = uint16_t(Get(in, body + 14, 2));
            // An extensible header names the real format in the first two bytes of its sub-format.
            if (format == kFormatExtensible) {
                if (size < 40 || body + 26 > in.size()) return Fail(path, "short extensible format chunk");
                format = uint16_t(Get(in, body + 24, 2));
            }
            haveFormat = true;
        } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
            dataAt = body;
            // Cannot wrap below zero: the loop condition guarantees that body lies within the
            // file.
            const size_t rest = in.size() - body;
            dataBytes = (size == 0 || size > rest) ? rest : size;
            haveData = true;
        }
        // Chunks start at even offsets, so a chunk of 5 bytes is followed by one pad byte and the
        // next begins 6 past the body.
        at = body + size + (size & 1);
        if (at < body) break;  // a size that wraps round
    }
    if (!haveFormat || !haveData) return Fail(path, "no format or no data chunk");
    // Also keeps the division by channels further down from meeting zero.
    if (channels != 1 && channels != 2) return Fail(path, std::to_string(channels) + " channels (only 1 or 2)");
    const bool isFloat = format == kFormatFloat && bits == 32;
    const bool isInt = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isInt) return Fail(path, "unsupported sample format");

    const size_t width = bits / 8;
    // Drops a partial frame at the end: 11 bytes of 16-bit stereo hold 5 whole samples, of which 2
    // frames, or 4 samples, are kept.
    const size_t count = dataBytes / width / channels * channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = dataAt + i * width;
        if (isFloat) {
            const uint32_t raw = Get(in, at, 4);
            float v;
            std::memcpy(&v, &raw, 4);
            samples[i] = v;
        } else if (bits == 8) {
            samples[i] = (float(uint8_t(in[at])) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            // Sign-extend from the top byte.
            const uint32_t raw = Get(in, at, int(width)) << (32 - bits);
            // The shift has put the sample in the top bits, so one divisor fits the widths left:
            // 16-bit 0x4000 becomes 0x40000000, which gives 0.5.
            samples[i] = float(int32_t(raw)) / 2147483648.0f;
        }
    }
    return AudioClip::FromFloat(path.filename().string(), std::move(samples), channels, int(rate));
}

}  // namespace engine
