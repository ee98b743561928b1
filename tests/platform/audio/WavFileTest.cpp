/*
 * Round-trips clips through WriteWav and ReadWav, then feeds ReadWav hand-built bytes to pin down
 * how it treats float files, unfinished sizes and damage. The byte helpers append to a vector,
 * FloatExtensible strings them into a whole file, and the fixture writes the result into a
 * directory that exists only for the running test. Failures are judged twice: by the empty clip or
 * false result, and by the number of lines logged.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/Log.h"

using namespace engine;

namespace {

class WavFileTest : public ::testing::Test {
protected:
    // Process id plus test name keeps tests running in parallel from deleting each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vantorro-wav-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before ReadWav opens the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// Lowest byte first, as WAV wants: 0xFFFE in 2 bytes becomes FE FF. More than 4 bytes would shift
// past the width of v.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// A stereo 32-bit float file with an extensible header, the way a sound driver's recorder writes it.
// dataSize 0 is what a writer leaves when it is stopped before it can fill the size in.
std::vector<uint8_t> FloatExtensible(const std::vector<float>& samples, uint32_t dataSize) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, 0, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // 16 bytes of basic format, 2 of extension size and the 22-byte extension.
    Put(out, 40, 4);
    Put(out, 0xFFFE, 2);
    Put(out, 2, 2);
    Put(out, 48000, 4);
    Put(out, 48000 * 8, 4);
    Put(out, 8, 2);
    Put(out, 32, 2);
    Put(out, 22, 2);    // extension size
    Put(out, 32, 2);    // valid bits
    Put(out, 3, 4);     // channel mask
    Put(out, 3, 2);     // sub-format: float, then the rest of its identifier
    for (int i = 0; i < 14; ++i) out.push_back(0);
    PutTag(out, "data");
    Put(out, dataSize, 4);
    for (float f : samples) {
        uint32_t raw;
        // Copies the bit pattern, not the value: 0.5f goes out as 0x3F000000.
        std::memcpy(&raw, &f, 4);
        Put(out, raw, 4);
    }
    return out;
}

}  // namespace

TEST_F(WavFileTest, WrittenClipsReadBackTheSame) {
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        for (int i = 0; i < 200; ++i) samples.push_back(float(i % 50) / 50.0f - 0.5f);
        const AudioClip clip = AudioClip::FromFloat("tone", samples, channels, 22050);
        const auto path = dir / "tone.wav";
        ASSERT_TRUE(WriteWav(path, clip));
        const AudioClip back = ReadWav(path);
        ASSERT_EQ(back.channels(), channels);
        EXPECT_EQ(back.frequency(), 22050);
        ASSERT_EQ(back.samples(), clip.samples());
        // The tolerance is just over one 16-bit step (1/32768), so samples need not match exactly.
        for (size_t i = 0; i < back.samples(); ++i)
            for (int c = 0; c < channels; ++c) EXPECT_NEAR(back.Sample(i, c), clip.Sample(i, c), 1.0f / 32000);
    }
}

TEST_F(WavFileTest, ReadsFloatExtensibleFilesAndUnfinishedDataSizes) {
    const std::vector<float> samples = {0.5f, -0.5f, 0.25f, -0.25f, 1.0f, -1.0f};
    // 24 is the true size, 6 floats of 4 bytes; with the other two the reader must still find all
    // 3 stereo frames.
    for (uint32_t dataSize : {24u, 0u, 0xFFFFFFFFu}) {
        const auto path = dir / "float.wav";
        WriteBytes(path, FloatExtensible(samples, dataSize));
        const AudioClip clip = ReadWav(path);
        ASSERT_EQ(clip.samples(), 3u) << "data size " << dataSize;
        EXPECT_EQ(clip.channels(), 2);
        EXPECT_EQ(clip.frequency(), 48000);
        EXPECT_EQ(clip.Sample(2, 1), -1.0f);
    }
}

TEST_F(WavFileTest, DamagedOrMissingFilesGiveAnEmptyClipAndOneLine) {
    std::vector<uint8_t> cut = FloatExtensible({0.5f, 0.5f}, 8);
    // The format body starts at byte 20, so only 10 of its 40 bytes remain.
    cut.resize(30);  // stops inside the format chunk
    std::vector<uint8_t> oddFormat = FloatExtensible({}, 0);
    oddFormat[20] = 9;  // format tag 9 in place of the extensible tag: not one we read
    oddFormat[21] = 0;
    WriteBytes(dir / "cut.wav", cut);
    WriteBytes(dir / "text.wav", {'h', 'e', 'l', 'l', 'o'});
    WriteBytes(dir / "odd.wav", oddFormat);
    for (const char* name : {"cut.wav", "text.wav", "odd.wav", "missing.wav"}) {
        // A fresh capture per file keeps the count at one line each.
        LogCapture log;
        EXPECT_TRUE(ReadWav(dir / name).empty()) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
    LogCapture log;
    EXPECT_FALSE(WriteWav(dir / "no-such-dir" / "x.wav", AudioClip::FromFloat("x", {0}, 1, 8000)));
    EXPECT_FALSE(WriteWav(dir / "empty.wav", AudioClip{}));
    EXPECT_EQ(log.Lines().size(), 2u);
}
