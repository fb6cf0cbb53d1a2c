/*
 * Drives AudioSource and the audio backends through whole engine frames and checks when playback
 * starts, runs out, loops and starts over. A test builds a source from a WAV clip made in memory,
 * calls Play and then steps frames until IsPlaying turns false, so a clip's length is measured in
 * frames and not in real time. The backend is static state behind engine::Audio, which is why the
 * fixture resets it before and after a test. The last two tests open the SDL backend from lists of
 * driver names and check which one ends up in use and what reaches standard error.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Node;

class AudioSourceTest : public support::EngineTest {
protected:
    // The base fixture comes first, then the audio reset, so a test starts on the default backend,
    // the one whose driver name is "silent".
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::ResetForTest();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Audio::ResetForTest();
    }

    // Play-on-awake is turned off before the clip is set, so nothing sounds until the test itself
    // calls Play. The returned reference belongs to the node and is good only while that node
    // lives.
    static AudioSource& MakeSource(double seconds, bool loop) {
        auto& source = Node::Create("Source")->AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(loop);
        source.SetClip(AudioClip::FromBytes("clip", support::MakeWav(seconds)));
        return source;
    }

    // Frames of 1/30 s until the source stops; how many it took.
    static int FramesUntilStopped(const AudioSource& source, int limit) {
        // The check follows the frame, so the result is the number of the frame that ended
        // playback. A source that was already stopped gives 1, not 0, and one still playing after
        // `limit` frames gives -1.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!source.IsPlaying()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(AudioSourceTest, AClipsLengthComesFromItsWavHeader) {
    // 0.5 s at 8000 samples a second is exactly 4000 samples, hence the tight tolerance. 1.25 s at
    // 22050 is 27562.5, which no file can hold; half a sample is about 0.000023 s, so the second
    // check allows 0.0001.
    EXPECT_NEAR(AudioClip::FromBytes("a", support::MakeWav(0.5, 8000, 1))->Length(), 0.5, 1e-9);
    EXPECT_NEAR(AudioClip::FromBytes("b", support::MakeWav(1.25, 22050, 2))->Length(), 1.25, 1e-4);
    // No bytes at all, the right tags with no chunks after them, and another container's tag with
    // enough bytes for a header: each must throw and not give a clip of length zero.
    const char* bad[] = {"", "RIFF0000WAVE", "OggS and more bytes than a header"};
    for (const char* bytes : bad) {
        EXPECT_THROW(AudioClip::FromBytes("bad", bytes), engine::AssetError) << bytes;
    }
}

TEST_F(AudioSourceTest, WithoutADeviceThePlayingStateFollowsTheClipLength) {
    // The frame counts below are those of the silent backend, so the test stops here if another
    // one is active.
    ASSERT_EQ(engine::Audio::Backend().DriverName(), "silent");
    AudioSource& source = MakeSource(0.5, false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "at once";
    // 0.5 s at 1/30 s a frame: the 15th frame reaches the end.
    EXPECT_EQ(FramesUntilStopped(source, 100), 15);

    source.Play();
    Frames(5);
    // Five of the fifteen frames are used up by now. A Play that merely went on would stop after
    // ten more; fifteen shows that it rewinds.
    source.Play(); // from the start again
    EXPECT_EQ(FramesUntilStopped(source, 100), 15);
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStoppedAndDisablingStopsIt) {
    AudioSource& music = MakeSource(0.2, true);
    music.Play();
    // 60 frames are 2 s, ten passes through the 0.2 s clip. Time must wrap at each pass, so it
    // stays below the clip's length.
    Frames(60);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Time(), 0.2);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());

    music.Play();
    music.SetMute(true);
    music.SetVolume(0.0f);
    Frames(3);
    EXPECT_TRUE(music.IsPlaying()) << "muted sources still play";
    music.GetNode().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());

    // Back on, a source that plays on awake starts over.
    music.SetPlayOnAwake(true);
    music.GetNode().SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    // Exact equality holds because no frame runs between the activation and this reading.
    EXPECT_EQ(music.Time(), 0.0);
}

TEST_F(AudioSourceTest, WithNoSoundDeviceTheMixerFallsBackToTheDummyDriverThenToSilence) {
    {
        // The names are tried in order: the first cannot be opened, so the second is taken.
        std::unique_ptr<engine::AudioBackend> backend = engine::SdlAudioBackend::Open({"no-such-driver", "dummy"});
        EXPECT_EQ(backend->DriverName(), "dummy");
        // Ownership moves to engine::Audio here, so the driver name has to be read before this
        // line.
        engine::Audio::SetBackend(std::move(backend));
        AudioSource& source = MakeSource(0.5, false);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(FramesUntilStopped(source, 100), 15) << "the same timing as without a device";
        engine::Audio::SetBackend(nullptr);
    }
    // When no name works the result is still a backend and not null, so callers can use it without
    // a check.
    std::unique_ptr<engine::AudioBackend> none = engine::SdlAudioBackend::Open({"no-such-driver", "nor-this"});
    EXPECT_EQ(none->DriverName(), "silent");
}

// On a machine without a sound card the default driver's library (ALSA)
// complains on standard error; none of that reaches the terminal, and the
// game says in one line what it plays through.
TEST_F(AudioSourceTest, TryingTheSoundDevicesKeepsTheLibrariesNoiseOffTheTerminal) {
    bb::test::TempDir dir;
    const std::string file = (dir.Path() / "stderr.txt").string();
    // Text still buffered from before would otherwise be flushed later, into the capture file.
    std::fflush(stderr);
    // A second descriptor for the real standard error; without it there would be no way back after
    // the dup2 below.
    const int saved = dup(STDERR_FILENO);
    const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    dup2(capture, STDERR_FILENO);
    // Descriptor 2 now refers to the file by itself, so this one is no longer needed.
    close(capture);
    std::unique_ptr<engine::AudioBackend> backend;
    engine::LogCapture log;
    {
        backend = engine::SdlAudioBackend::Open({"", "dummy"});
        std::fprintf(stderr, "after\n");
        // Must come before standard error is switched back, or "after" would go to the terminal
        // and the file would stay empty.
        std::fflush(stderr);
    }
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "after\n") << "standard error works again, and held nothing else";
    int soundLines = 0;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        // rfind with position 0 can match only at the start of the text, so this counts lines that
        // begin with "sound:".
        soundLines += line.text.rfind("sound:", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(soundLines, 1);
    // Which driver opens depends on the machine, so the expected text is built from the backend's
    // own answer.
    EXPECT_TRUE(log.Contains("sound: playing through \"" + backend->DriverName() + "\""));
}

} // namespace
