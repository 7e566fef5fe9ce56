/*
 * Checks how sound bytes become a clip. FromBytes() reads length, rate and channels from a
 * generated WAV and refuses damaged or foreign data with a reason. Assets::Load() finds clips by
 * their path under the content root, here a temporary folder that the test fills itself.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Content.h"
#include "tests/support/WorldTest.h"

namespace {

// The fixture has the same name as the class it tests, so the tests write engine::AudioClip in
// full.
class AudioClip : public testsupport::WorldTest {};

TEST_F(AudioClip, WavHeaderGivesLengthWithoutADevice) {
    std::string error;
    auto clip = engine::AudioClip::FromBytes(
        "tone", engine::AudioClip::MakeToneWav(0.75f, 440.f, 0.5f, 22050), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 0.75f, 1e-4f);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->name(), "tone");
}

TEST_F(AudioClip, DamagedOrForeignBytesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated = engine::AudioClip::MakeToneWav(0.1f, 440.f, 0.5f);
    truncated.resize(30);  // cut inside the format chunk
    // Begins with a proper Ogg mark, so the refusal has to come from the bytes after it.
    std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    Case cases[] = {{"empty", {}}, {"truncated wav", truncated}, {"bad ogg", badOgg}, {"a picture", png}};
    for (Case& c : cases) {
        // New for each case, so that a reason left by the one before cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(engine::AudioClip::FromBytes("x", c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(AudioClip, LoadsFromContentByPathAndABrokenFileGivesNull) {
    testsupport::TempFolder folder("audio_content");
    const std::string root = folder.string();
    std::filesystem::create_directories(root + "/Sounds");
    auto wav = engine::AudioClip::MakeToneWav(0.25f, 660.f, 0.5f);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root + "/Sounds/Beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root + "/Sounds/Broken.ogg", std::ios::binary) << "not a sound";
    engine::Content::SetRoot(root);
    engine::Assets::Clear();
    // The path is given without the file extension.
    auto* clip = engine::Assets::Load<engine::AudioClip>("Sounds/Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    EXPECT_EQ(engine::Assets::Load<engine::AudioClip>("Sounds/Broken"), nullptr);
    engine::Assets::Clear();
}

}  // namespace
