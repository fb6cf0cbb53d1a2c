// The audio manager over the built bundle's clips, on the frame clock: the
// pool of effect sources, the music that keeps going, and the missing clips.
#include "Core/View/Audio/AudioMgr.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// fireball_explode lasts 0.5 s, SFX_Slime_Attack 0.25 s, the music 8 s.
class Audio : public support::GameTest {
protected:
    static AudioMgr& audio() { return AudioMgr::Instance(); }
    // The at() call throws for an index without a source, so a test that expects more sources than
    // exist fails there instead of reading past the end.
    static engine::AudioSource* Source(std::size_t i) { return audio().MultipleAudios().at(i).Get(); }
    // A source without a clip gives an empty name, which lets tests compare names without a null
    // check.
    static std::string ClipOf(const engine::AudioSource* s) { return s->Clip() ? s->Clip()->Name() : ""; }
};

// The second effect starts while the first still sounds, so it needs a source of its own. Once
// both have ended, a third takes the first idle source in the list and the list stays at two.
TEST_F(Audio, OverlappingEffectsUseTwoSourcesAndALaterOneReusesTheFirst) {
    audio().PlaySound("fireball_explode", false, 1, 1);
    audio().PlaySound("SFX_Slime_Attack", false, 1, 1);
    ASSERT_EQ(audio().MultipleAudios().size(), 2u);
    EXPECT_EQ(Source(0)->GetNode().Name(), "MultipleAudio");
    EXPECT_EQ(Source(0)->GetNode().Parent(), audio().SourcesRoot());
    EXPECT_EQ(audio().SourcesRoot()->Parent(), Entry());
    // Long enough for the longer clip, 0.5 s, to run out, so both sources are free again.
    Frames(20);
    EXPECT_FALSE(Source(0)->IsPlaying());
    EXPECT_FALSE(Source(1)->IsPlaying());
    audio().PlaySound("SFX_Wolf_Bite", false, 1, 1);
    EXPECT_EQ(audio().MultipleAudios().size(), 2u);
    EXPECT_EQ(ClipOf(Source(0)), "SFX_Wolf_Bite");
    EXPECT_TRUE(Source(0)->IsPlaying());
}

TEST_F(Audio, EveryEffectPlaysAtTheEffectsVolumeWhateverItsCallerSays) {
    // The last argument is 0, yet the source's volume reads 1 and the effect is playing.
    audio().PlaySound("fireball_explode", false, 1, 0);
    EXPECT_FLOAT_EQ(Source(0)->Volume(), 1.0f);
    EXPECT_TRUE(Source(0)->IsPlaying());
    EXPECT_EQ(Source(0)->Priority(), 1);
    EXPECT_FALSE(Source(0)->PlayOnAwake());
}

TEST_F(Audio, ThePlaySoundEventPlaysItsKey) {
    // The key goes over the event bus instead of a direct call, so a source holding that clip
    // proves that the manager is subscribed.
    EventMgr::Instance().Dispatch(EEventType::PlaySound, std::string_view("SFX_Hero_Slash"));
    EventMgr::Instance().Dispatch(EEventType::PlaySound, std::string_view(""));
    ASSERT_EQ(audio().MultipleAudios().size(), 1u);
    EXPECT_EQ(ClipOf(Source(0)), "SFX_Hero_Slash");
}

TEST_F(Audio, AMissingClipIsLoadedOnceAndPlaysNothing) {
    audio().PlaySound("no_such_sound", false, 1, 1);
    audio().PlaySound("no_such_sound", false, 1, 1);
    // A failed load is cached like a good one: two requests leave one entry. A source is still
    // taken for the request, which is why Source(0) exists but isn't playing.
    EXPECT_EQ(audio().CachedClipCount(), 1u);
    EXPECT_FALSE(Source(0)->IsPlaying());
}

TEST_F(Audio, StopSoundStopsThatKeysEffectsOnly) {
    audio().PlaySound("fireball_explode", false, 1, 1);
    audio().PlaySound("SFX_Slime_Attack", false, 1, 1);
    audio().StopSound("fireball_explode");
    EXPECT_FALSE(Source(0)->IsPlaying());
    EXPECT_TRUE(Source(1)->IsPlaying());
    audio().StopSound("SFX_Ogre_Smash");
    EXPECT_TRUE(Source(1)->IsPlaying());
    // Two keys were played and a third only stopped, which makes three entries. StopSound looks
    // its clip up through the same cache.
    EXPECT_EQ(audio().CachedClipCount(), 3u) << "a key stopped unplayed is loaded and cached";
}

TEST_F(Audio, TheMusicKeepsPlayingAcrossRestartsAndStopSound) {
    audio().PlayBackground("Bg_IslandChallenge_Level");
    audio().SetBackgroundMusicVolume(0.3f);
    engine::AudioSource* music = audio().BackgroundSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(&music->GetNode(), Entry());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    // Moves the track away from time 0, so that a restart by the second PlayBackground would show
    // in Time().
    Frames(60);
    const double time = music->Time();
    audio().PlayBackground("Bg_IslandChallenge_Level");
    EXPECT_DOUBLE_EQ(music->Time(), time) << "the same track is not restarted";
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f) << "nor its volume changed";
    // StopSound reaches the effect sources only; the music's source isn't among them, even when
    // its key is given.
    audio().StopSound("Bg_IslandChallenge_Level");
    EXPECT_TRUE(music->IsPlaying());
    // With the frames already run, this passes the end of the 8 s clip, where a source that
    // doesn't loop would have stopped.
    Frames(300);
    EXPECT_TRUE(music->IsPlaying()) << "it loops";
}

// A missing clip is reported only when a track is already set; the same call on a fresh manager
// stays silent. In the second case the current track isn't replaced or stopped.
TEST_F(Audio, AMissingMusicClipIsLoggedAndTheMusicGoesOn) {
    engine::LogCapture log;
    audio().PlayBackground("no_such_music");
    EXPECT_FALSE(log.Contains("audioClip==null")) << "nothing was set before: nothing to say";
    audio().PlayBackground("Bg_IslandChallenge_Level");
    audio().PlayBackground("no_such_music");
    EXPECT_TRUE(log.Contains("[AudioManager/PlayBackground()] audioClip==null ,soundId :no_such_music !"));
    EXPECT_TRUE(audio().BackgroundSource()->IsPlaying());
}

TEST_F(Audio, ReleaseDestroysThePooledSourcesAndLeavesTheMusic) {
    audio().PlayBackground("Bg_IslandChallenge_Level");
    audio().PlaySound("fireball_explode", false, 1, 1);
    audio().PlaySound("SFX_Slime_Attack", false, 1, 1);
    audio().Release();
    // The pooled source nodes leave their parent once the frame has run, so the child count is
    // read after it.
    Frames(1);
    EXPECT_TRUE(audio().MultipleAudios().empty());
    EXPECT_EQ(audio().SourcesRoot()->ChildCount(), 0u);
    EXPECT_EQ(audio().CachedClipCount(), 0u);
    // The music's source sits on the entry node and not under SourcesRoot, so emptying the pool
    // doesn't touch it.
    EXPECT_TRUE(audio().BackgroundSource()->IsPlaying());
    // Release also unsubscribes; a PlaySound event after it reaches no handler.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::PlaySound), 0);
}

// A positioned sound gets a child node under the object that makes it, and stopping and starting
// by object and key act on that same source. SetMute covers these sources as well as the music,
// and Release removes the child but leaves the object.
TEST_F(Audio, SourcesOnSceneObjectsAreKeptPerObjectAndKey) {
    engine::Node* drake = engine::Node::Create("Drake");
    audio().Play3DSound(drake, "SFX_Drake_Fire", true, 1, 1);
    ASSERT_EQ(drake->ChildCount(), 1u);
    auto* source = drake->Child(0)->GetComponent<engine::AudioSource>();
    EXPECT_EQ(drake->Child(0)->Name(), "3dAudio");
    EXPECT_TRUE(source->IsPlaying());
    audio().Stop3dSound(drake, "SFX_Drake_Fire");
    EXPECT_FALSE(source->IsPlaying());
    audio().Start3dSound(drake, "SFX_Drake_Fire");
    EXPECT_TRUE(source->IsPlaying());
    audio().SetMute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(audio().BackgroundSource()->Mute());
    audio().Release();
    Frames(1);
    EXPECT_EQ(drake->ChildCount(), 0u);
}

} // namespace
} // namespace bb
