// The display unit's sound channels on the virtual-time backend: handles and
// aliases, the exact command texts, reading replies, and how positions follow time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/detail.h"
#include "display/display.h"
#include "platform/decode/wav_decode.h"
#include "platform/headless/virtual_clock.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "wav_writer.h"

namespace {

using namespace display;
using Texts = std::vector<std::string>;

// Every test starts with no open channels, the virtual clock at 5000 and both files written; the
// observer is installed last, so the setup's own "close all" never reaches sent.
class DisplayAudio : public ::testing::Test {
protected:
    void SetUp() override {
        platform::sound::send_command("close all", nullptr, 0);
        detail::CID = 0;
        platform::headless::set_virtual_now(5000);
        // 250 ms and 100 ms.
        wav_writer::write("audio/tone.wav", wav_writer::pcm_file({22050, 1, 8}, 5512, 200));
        // 1102 frames at 11025 Hz last 99.95 ms, which reads as the 100 ms that GETAUDIOLEN(5)
        // expects; the tone's 5512 frames at 22050 Hz likewise read as 250.
        wav_writer::write("audio/fire.wav", wav_writer::pcm_file({11025, 1, 8}, 1102, 60));
        platform::sound::set_command_observer([this](const std::string& c) { sent.push_back(c); });
    }
    // The observer captures this fixture, so it is detached before the closing command, which then
    // goes unrecorded.
    void TearDown() override {
        platform::sound::set_command_observer(nullptr);
        platform::sound::send_command("close all", nullptr, 0);
    }
    static void advance(std::uint32_t ms) { platform::headless::advance(ms); }

    wav_writer::TempDir dir;
    Texts sent;
};

TEST_F(DisplayAudio, HandlesCountFromOneAndNameTheirAliases) {
    for (std::uint32_t n = 1; n <= 10; ++n) {
        // Only handle 5 names a real file; the other nine are missing, yet each still gets its
        // open command and alias.
        const std::string name = n == 5 ? "audio\\fire.wav" : "audio\\" + std::to_string(n) + ".wav";
        EXPECT_EQ(LOADAUDIO(name), n);
        ASSERT_EQ(sent.size(), n);
        EXPECT_EQ(sent.back(), "open \"" + name + "\" alias s" + std::to_string(n));
    }
    EXPECT_EQ(sent[4], "open \"audio\\fire.wav\" alias s5");
    EXPECT_EQ(GETAUDIOLEN(5), 100u);
    for (std::uint32_t n = 1; n <= 10; ++n) {
        // Aliases of missing files accept play too, since opening them still leaves a silent
        // channel.
        EXPECT_EQ(platform::sound::send_command("play s" + std::to_string(n), nullptr, 0), 0)
            << "alias s" << n << " should exist, even without a sound";
    }
}

TEST_F(DisplayAudio, EachOperationSendsItsExactCommands) {
    LOADAUDIO("audio\\tone.wav");
    LOADAUDIO("audio\\missing.wav");
    struct Case {
        const char* name;
        std::function<void()> call;
        Texts expected;
    };
    // SETAUDIOPOS asks for the length, then plays from the position to it: 40 to 250 on the tone,
    // and to 0 on the missing file at handle 2 and on handle 99, whose failed query reads as zero.
    // Handles 10, 12 and 99 were never loaded, yet their texts are built and sent all the same.
    const Case cases[] = {
        {"play", [] { PLAYAUDIO(1); }, {"play s1"}},
        {"play with suffix", [] { PLAYAUDIO(12, " from 5"); }, {"play s12 from 5"}},
        {"stop", [] { STOPAUDIO(10); }, {"stop s10"}},
        {"position", [] { GETAUDIOPOS(1); }, {"status s1 position"}},
        {"length", [] { GETAUDIOLEN(2); }, {"status s2 length"}},
        {"set position", [] { SETAUDIOPOS(1, 40); }, {"status s1 length", "play s1 from 40 to 250"}},
        {"set on silent", [] { SETAUDIOPOS(2, 0); }, {"status s2 length", "play s2 from 0 to 0"}},
        {"set on unknown", [] { SETAUDIOPOS(99, 7); }, {"status s99 length", "play s99 from 7 to 0"}},
        {"send", [] { SENDSTRING("status s1 mode"); }, {"status s1 mode"}},
    };
    for (const Case& c : cases) {
        sent.clear();
        c.call();
        EXPECT_EQ(sent, c.expected) << c.name;
    }
}

// The missing file still uses up handle 1, so the tone gets 2; the missing one plays nothing and
// stays at 0, and the tone, never played, stays at 0 too.
TEST_F(DisplayAudio, MissingFileUsesUpItsHandleAndStaysSilent) {
    EXPECT_EQ(LOADAUDIO("audio\\missing.wav"), 1u);
    EXPECT_EQ(LOADAUDIO("audio\\tone.wav"), 2u);
    PLAYAUDIO(1);
    SETAUDIOPOS(1, 0);
    // Filled with 99 so that silence shows as zeros the mix actually wrote.
    std::vector<std::int16_t> out(64 * platform::MIX_CHANNELS, 99);
    platform::mixer::mix(out.data(), 64);
    for (std::int16_t s : out) ASSERT_EQ(s, 0);
    advance(1000);
    EXPECT_EQ(GETAUDIOPOS(1), 0u);
    EXPECT_EQ(GETAUDIOLEN(1), 0u);
    EXPECT_EQ(GETAUDIOPOS(2), 0u);
    EXPECT_EQ(GETAUDIOLEN(2), 250u);
}

// A script of operations and clock steps, with the position expected after each.
struct Step {
    // ms is the clock step for WAIT and the new position for RESTART; PLAY and STOP ignore it.
    enum Op { WAIT, RESTART, PLAY, STOP } op;
    std::uint32_t ms;
    std::uint32_t position;
};

void run(std::uint32_t handle, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.op) {
            case Step::WAIT: platform::headless::advance(s.ms); break;
            case Step::RESTART: SETAUDIOPOS(handle, s.ms); break;
            case Step::PLAY: PLAYAUDIO(handle); break;
            case Step::STOP: STOPAUDIO(handle); break;
        }
        EXPECT_EQ(GETAUDIOPOS(handle), s.position) << "step " << i;
    }
}

// Restarting at 120 ms goes back to 0 and plays all 250 ms again: 249 ms in it is still short, one
// more reaches the length, and later time leaves it there.
TEST_F(DisplayAudio, RestartMidSoundPlaysAgainToTheEnd) {
    const std::uint32_t h = LOADAUDIO("audio\\tone.wav");
    run(h, {{Step::RESTART, 0, 0},
            {Step::WAIT, 120, 120},
            {Step::RESTART, 0, 0},
            {Step::WAIT, 249, 249},
            {Step::WAIT, 1, 250},
            {Step::WAIT, 500, 250}});
    EXPECT_EQ(GETAUDIOPOS(h), GETAUDIOLEN(h));
}

// Stopped at 80, 500 ms pass with no movement; PLAY resumes there, reaching 180 after 100 ms and
// stopping at 250 rather than 280; a PLAY at the end moves nothing.
TEST_F(DisplayAudio, StopKeepsThePositionAndPlayContinues) {
    const std::uint32_t h = LOADAUDIO("audio\\tone.wav");
    run(h, {{Step::RESTART, 0, 0},
            {Step::WAIT, 80, 80},
            {Step::STOP, 0, 80},
            {Step::WAIT, 500, 80},
            {Step::PLAY, 0, 80},
            {Step::WAIT, 100, 180},
            {Step::WAIT, 100, 250},
            {Step::PLAY, 0, 250},
            {Step::WAIT, 100, 250}});
}

TEST_F(DisplayAudio, EndEqualsLengthAcrossTheClockWrap) {
    // From 0xFFFFFF80 the clock is 128 ms from wrapping, so the 30 and 99 ms steps cross zero by 1
    // ms; from 0xFFFFFFFF the first step wraps at once.
    const std::uint32_t starts[] = {0, 0xFFFFFF80u, 0xFFFFFFFFu};
    for (std::uint32_t start : starts) {
        platform::sound::send_command("close all", nullptr, 0);
        platform::headless::set_virtual_now(start);
        const std::uint32_t tone = LOADAUDIO("audio\\tone.wav");
        const std::uint32_t fire = LOADAUDIO("audio\\fire.wav");
        SETAUDIOPOS(tone, 0);
        advance(30);
        SETAUDIOPOS(fire, 0);
        advance(99);
        EXPECT_EQ(GETAUDIOPOS(tone), 129u) << start;
        EXPECT_EQ(GETAUDIOPOS(fire), 99u) << start;
        advance(1);
        EXPECT_EQ(GETAUDIOPOS(fire), GETAUDIOLEN(fire)) << start;
        advance(1000);
        EXPECT_EQ(GETAUDIOPOS(tone), GETAUDIOLEN(tone)) << start;
    }
}

TEST_F(DisplayAudio, ClockSetBackMovesNoSoundOn) {
    const std::uint32_t h = LOADAUDIO("audio\\tone.wav");
    SETAUDIOPOS(h, 0);
    advance(50);
    EXPECT_EQ(GETAUDIOPOS(h), 50u);
    // From 5050 the clock jumps back to 100: the backward step adds nothing, and later steps count
    // from the new time, so 20 ms more gives 70.
    platform::headless::set_virtual_now(100);
    EXPECT_EQ(GETAUDIOPOS(h), 50u);
    advance(20);
    EXPECT_EQ(GETAUDIOPOS(h), 70u);
}

// Each character adds its code minus '0' to ten times the value, modulo 2^32, with no check: "12a"
// gives 12 times 10 plus 49, so 169, and "-" gives 0 minus 3, wrapping to 4294967293.
TEST_F(DisplayAudio, RepliesAreReadDigitByDigitWithoutChecks) {
    struct Case {
        const char* reply;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"", 0},          {"0", 0},           {"1234", 1234},         {"0012", 12},
        {"12a", 169},     {"-", 4294967293u}, {"4294967295", 4294967295u},
        {"4294967296", 0}, {"\xff", 207},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::read_reply(c.reply), c.value) << c.reply;
}

// A stop's empty reply and a fresh position of "0" both read as zero; the length queries around
// them show the channel itself did not change.
TEST_F(DisplayAudio, EmptyAndZeroRepliesReadZero) {
    const std::uint32_t h = LOADAUDIO("audio\\tone.wav");
    EXPECT_EQ(GETAUDIOLEN(h), 250u);
    EXPECT_EQ(SENDSTRING("stop s1"), 0u);
    EXPECT_STREQ(detail::CA, "");
    EXPECT_EQ(GETAUDIOPOS(h), 0u);
    EXPECT_STREQ(detail::CA, "0");
    EXPECT_EQ(GETAUDIOLEN(h), 250u);
    EXPECT_EQ(GETAUDIOLEN(99), 0u);  // a failed query leaves no older reply behind
    EXPECT_STREQ(detail::CA, "");
}

// Commands keep only their first 255 characters: the open text is cut inside the 300-character
// name, and 254 blanks plus "ab" lose the "b".
TEST_F(DisplayAudio, LongCommandsAreCutTo255Characters) {
    const std::string name(300, 'x');
    EXPECT_EQ(LOADAUDIO(name), 1u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ("open \"" + name).substr(0, 255));
    sent.clear();
    SENDSTRING(std::string(254, ' ') + "ab");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string(254, ' ') + "a");
}

}  // namespace
