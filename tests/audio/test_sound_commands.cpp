// The command interpreter: what each command does to a channel, its replies, and
// that nothing malformed is carried out, answered or crashes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/decode/wav_decode.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "wav_writer.h"

namespace {

namespace sound = platform::sound;
namespace mixer = platform::mixer;

// Each test starts with only s1 open, on a tone whose 2000 frames at 8000 Hz last 250 ms.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        mixer::remove_all();
        // 250 ms at 8000 Hz.
        wav_writer::write("audio/tone.wav", wav_writer::pcm_file({8000, 1, 16}, 2000, 3000));
        ASSERT_EQ(send("open \"audio\\tone.wav\" alias s1"), 0);
    }
    void TearDown() override {
        mixer::remove_all();
        sound::set_command_observer(nullptr);
    }

    // The buffer is filled with "junk" first, so a reply of "" proves the command wrote an empty
    // answer rather than leaving the buffer alone.
    int send(const std::string& command) {
        std::strcpy(reply, "junk");
        return sound::send_command(command, reply, sizeof reply);
    }

    wav_writer::TempDir dir;
    char reply[256] = {};
};

TEST_F(Commands, StatusRepliesInMilliseconds) {
    struct Step {
        const char* command;
        std::uint32_t advance_after;
        const char* reply;
    };
    // A plain play continues from where the channel was left: after the stop at 100, 50 ms move
    // nothing; from 200 it ends at the 250 length; after stopping at "to 40" a plain play runs on
    // to 250; and "to 250" at the end is accepted without moving.
    const Step steps[] = {
        {"status s1 length", 0, "250"},
        {"status s1 position", 0, "0"},
        {"play s1", 100, ""},
        {"status s1 position", 0, "100"},
        {"stop s1", 50, ""},
        {"status s1 position", 0, "100"},
        {"play s1 from 200", 1000, ""},
        {"status s1 position", 0, "250"},
        {"play s1 from 10 to 40", 1000, ""},
        {"status s1 position", 0, "40"},
        {"play s1", 1000, ""},
        {"status s1 position", 0, "250"},
        {"play s1 to 250", 1000, ""},
        {"status s1 position", 0, "250"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(send(s.command), 0) << s.command;
        EXPECT_STREQ(reply, s.reply) << s.command;
        // Time passes only after the reply is checked, so the next status sees it.
        mixer::advance_ms(s.advance_after);
    }
}

TEST_F(Commands, KeywordsAndAliasesIgnoreCaseAndExtraBlanks) {
    // Tabs, runs of blanks and mixed case all parse; the range 20 to 30 ends at 30 though 100 ms
    // pass.
    EXPECT_EQ(send("  PLAY\tS1   From 20  TO 30 "), 0);
    mixer::advance_ms(100);
    EXPECT_EQ(send("Status s1 POSITION"), 0);
    EXPECT_STREQ(reply, "30");
}

TEST_F(Commands, MalformedOrUnknownIsRefusedWithEmptyReplyAndNoEffect) {
    // Each line breaks one rule: an unknown verb or alias, a missing or extra word, a reopened
    // alias, an unquoted or unclosed name, a bad, overflowing or out-of-range number, or an end
    // before the start. None may change s1 or create s2.
    const char* commands[] = {
        "",
        "   ",
        "play",
        "jump s1",
        "play s9",
        "stop s9",
        "status s9 position",
        "close s9",
        "open \"audio\\tone.wav\" alias s1",
        "open audio\\tone.wav",
        "open \"audio\\tone.wav\" alias",
        "open \"audio\\tone.wav\" as s2",
        "open \"audio\\tone.wav alias s2",
        "play s1 from",
        "play s1 from x",
        "play s1 from 10 from 20",
        "play s1 at 5",
        "play s1 from -1",
        "play s1 from 4294967296",
        "play s1 from 251",
        "play s1 to 251",
        "play s1 from 200 to 100",
        "stop",
        "stop s1 now",
        "status s1",
        "status s1 mode",
        "status s1 position now",
        "close",
    };
    for (const char* command : commands) {
        EXPECT_NE(send(command), 0) << command;
        EXPECT_STREQ(reply, "") << command;
        const mixer::Channel* ch = mixer::find("s1");
        ASSERT_NE(ch, nullptr) << command;
        EXPECT_FALSE(ch->playing) << command;
        EXPECT_EQ(mixer::position_ms(*ch), 0u) << command;
        EXPECT_EQ(mixer::length_ms(*ch), 250u) << command;
    }
    EXPECT_EQ(mixer::find("s2"), nullptr);
}

// A missing or non-WAV file makes open fail, yet its alias exists afterwards: it plays and answers
// length and position 0.
TEST_F(Commands, UnreadableFileStillOpensASilentChannel) {
    wav_writer::write_text("audio/junk.wav", "junk");
    const char* names[] = {"audio\\missing.wav", "audio\\junk.wav"};
    // Starts at s2 because s1 is already open.
    int n = 2;
    for (const char* name : names) {
        const std::string alias = "s" + std::to_string(n++);
        EXPECT_NE(send("open \"" + std::string(name) + "\" alias " + alias), 0) << name;
        EXPECT_EQ(send("play " + alias), 0) << name;
        EXPECT_EQ(send("status " + alias + " length"), 0) << name;
        EXPECT_STREQ(reply, "0") << name;
        EXPECT_EQ(send("status " + alias + " position"), 0) << name;
        EXPECT_STREQ(reply, "0") << name;
        EXPECT_EQ(send("play " + alias + " from 0 to 0"), 0) << name;
    }
}

// Keeping lengths only changes nothing a command answers: each file opens with the
// result and the length that decoding gives (the plain 16-bit file from its header,
// the others decoded), and a channel without samples plays on in silence.
TEST_F(Commands, LengthsOnlyAnswerAsDecodedSounds) {
    // Only the 16-bit file is sized from its header; 1103 frames at 11025 Hz decode to 4412 mixer
    // frames, which answer as 101 ms.
    wav_writer::write("audio/plain.wav", wav_writer::pcm_file({22050, 2, 16}, 2205, 500));
    wav_writer::write("audio/bytes.wav", wav_writer::pcm_file({11025, 1, 8}, 1103, 200));
    wav_writer::write("audio/empty.wav", wav_writer::pcm_file({22050, 1, 16}, 0, 0));
    wav_writer::write_text("audio/junk.wav", "junk");
    const char* names[] = {"plain", "bytes", "empty", "junk", "missing"};
    for (const char* name : names) {
        const std::string open = std::string("open \"audio\\") + name + ".wav\" alias ";
        // Whatever result the decoded open gives, failures included, the lengths-only open must
        // give the same.
        const int decoded = send(open + "decoded");
        ASSERT_EQ(send("status decoded length"), 0) << name;
        const std::string decoded_length = reply;
        sound::set_lengths_only(true);
        EXPECT_EQ(send(open + "measured"), decoded) << name;
        sound::set_lengths_only(false);
        EXPECT_EQ(send("status measured length"), 0) << name;
        EXPECT_EQ(reply, decoded_length) << name;
        EXPECT_EQ(send("close decoded"), 0);
        EXPECT_EQ(send("close measured"), 0);
    }
    // Opened with lengths only, the channel keeps a length but no samples; played from 20, 441
    // frames of mixing are 10 ms, so all zeros and position 30.
    sound::set_lengths_only(true);
    ASSERT_EQ(send("open \"audio\\plain.wav\" alias quiet"), 0);
    sound::set_lengths_only(false);
    EXPECT_TRUE(mixer::find("quiet")->samples.empty());
    ASSERT_EQ(send("play quiet from 20"), 0);
    std::vector<std::int16_t> out(441 * platform::MIX_CHANNELS, 1);
    mixer::mix(out.data(), 441);
    EXPECT_EQ(out, std::vector<std::int16_t>(out.size(), 0));
    ASSERT_EQ(send("status quiet position"), 0);
    EXPECT_STREQ(reply, "30");
}

// The observer runs before each command takes effect, as s2 is absent at its own open; malformed
// and empty texts reach it exactly as sent, and once cleared it sees nothing more.
TEST_F(Commands, ObserverSeesEveryTextExactlyAndFirst) {
    std::vector<std::string> seen;
    std::vector<bool> s2_existed;
    sound::set_command_observer([&](const std::string& command) {
        seen.push_back(command);
        s2_existed.push_back(mixer::find("s2") != nullptr);
    });
    const std::vector<std::string> sent = {"open \"audio\\tone.wav\" alias s2", "play s2",
                                           "nonsense  here", ""};
    for (const std::string& command : sent) send(command);
    EXPECT_EQ(seen, sent);
    EXPECT_EQ(s2_existed, (std::vector<bool>{false, true, true, true}));

    sound::set_command_observer(nullptr);
    send("stop s2");
    EXPECT_EQ(seen.size(), sent.size());
}

TEST_F(Commands, ReplyIsCutToTheBufferAndAlwaysTerminated) {
    char small[3] = {'x', 'x', 'x'};
    // The three-byte buffer takes "25" of "250" plus a terminator; a null buffer of size 0 still
    // lets the command succeed.
    EXPECT_EQ(sound::send_command("status s1 length", small, sizeof small), 0);
    EXPECT_STREQ(small, "25");
    EXPECT_EQ(sound::send_command("status s1 length", nullptr, 0), 0);
}

// Closing one alias frees it, "close all" frees the rest, and a freed alias can be opened again.
TEST_F(Commands, CloseForgetsChannels) {
    EXPECT_EQ(send("open \"audio\\tone.wav\" alias s2"), 0);
    EXPECT_EQ(send("close s1"), 0);
    EXPECT_NE(send("play s1"), 0);
    EXPECT_EQ(send("play s2"), 0);
    EXPECT_EQ(send("close all"), 0);
    EXPECT_NE(send("play s2"), 0);
    EXPECT_EQ(send("open \"audio\\tone.wav\" alias s1"), 0);
}

}  // namespace
