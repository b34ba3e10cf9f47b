// The sound channels: a table by alias, play ranges and positions in thousandths of
// a frame, and the two ways of moving positions on (mixing, or time alone).
#include "platform/mixer.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "platform/decode/wav_decode.h"

namespace platform::mixer {

namespace {

// A millisecond is MIX_RATE of these units, so bounds in milliseconds land on exact positions: 10
// ms is 10 * MIX_RATE units, with no rounding.
constexpr std::uint64_t MILLI = 1000;  // position units per frame

// Keyed by the lower-cased alias, which makes lookups ignore case; mix goes through the channels
// in this key order.
std::map<std::string, Channel> channels;
int volume = FULL_VOLUME;

std::string key(const std::string& alias) {
    std::string lower = alias;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::uint64_t total(const Channel& channel) { return channel.frames * MILLI; }

// A bound in milliseconds as a position; the length itself means the very end.
std::optional<std::uint64_t> bound(const Channel& channel, std::uint32_t ms) {
    const std::uint32_t length = length_ms(channel);
    // The length is rounded up, so ms * MIX_RATE for the length can lie past the last frame; the
    // length is therefore mapped to the total itself, and anything beyond it is refused.
    if (ms > length) return std::nullopt;
    if (ms == length) return total(channel);
    return std::uint64_t{ms} * MIX_RATE;
}

// Whole frames the channel still has to sound, counting a started one.
std::uint64_t frames_left(const Channel& channel) {
    // Rounds up, so a frame already partly played still counts: 1500 units left gives 2 frames.
    // This relies on position never exceeding end, which play and move_on keep.
    return (channel.end - channel.position + MILLI - 1) / MILLI;
}

void move_on(Channel& channel, std::uint64_t units) {
    // Clamping at end means a channel never runs past its range, and it stops exactly when it
    // reaches end.
    channel.position = std::min(channel.position + units, channel.end);
    channel.playing = channel.position < channel.end;
}

}  // namespace

Channel* find(const std::string& alias) {
    const auto it = channels.find(key(alias));
    return it == channels.end() ? nullptr : &it->second;
}

bool add(const std::string& alias, std::vector<std::int16_t> samples) {
    Channel channel;
    // Integer division counts whole stereo frames only; an odd trailing sample is not counted.
    channel.frames = samples.size() / MIX_CHANNELS;
    channel.samples = std::move(samples);
    // emplace leaves an existing channel under this alias untouched and reports false.
    return channels.emplace(key(alias), std::move(channel)).second;
}

bool add_length_only(const std::string& alias, std::uint64_t frames) {
    Channel channel;
    channel.frames = frames;
    return channels.emplace(key(alias), std::move(channel)).second;
}

bool remove(const std::string& alias) { return channels.erase(key(alias)) > 0; }

void remove_all() { channels.clear(); }

std::uint32_t length_ms(const Channel& channel) {
    return static_cast<std::uint32_t>((total(channel) + MIX_RATE - 1) / MIX_RATE);
}

std::uint32_t position_ms(const Channel& channel) {
    // Without this, a total that is not a whole number of milliseconds would report one less than
    // length_ms at the end.
    if (channel.position >= total(channel)) return length_ms(channel);
    return static_cast<std::uint32_t>(channel.position / MIX_RATE);
}

bool play(Channel& channel, std::optional<std::uint32_t> from_ms,
          std::optional<std::uint32_t> to_ms) {
    const std::optional<std::uint64_t> from =
        from_ms ? bound(channel, *from_ms) : std::optional<std::uint64_t>(channel.position);
    const std::optional<std::uint64_t> to =
        to_ms ? bound(channel, *to_ms) : std::optional<std::uint64_t>(total(channel));
    // An empty range (from equal to to) is accepted but leaves the channel stopped.
    if (!from || !to || *from > *to) return false;
    channel.position = *from;
    channel.end = *to;
    channel.playing = *from < *to;
    return true;
}

void stop(Channel& channel) { channel.playing = false; }

void set_volume(int percent) { volume = std::clamp(percent, 0, FULL_VOLUME); }

void mix(std::int16_t* out, std::size_t frame_count) {
    constexpr std::size_t CHUNK = 256;
    // 32-bit sums keep several 16-bit channels from wrapping before the final clip.
    std::int32_t sum[CHUNK * MIX_CHANNELS];
    while (frame_count > 0) {
        const std::size_t n = std::min(frame_count, CHUNK);
        std::fill(sum, sum + n * MIX_CHANNELS, 0);
        for (auto& [alias, channel] : channels) {
            if (!channel.playing) continue;
            // A channel ending inside this chunk adds only m frames; the rest of the chunk gets
            // nothing from it.
            const std::size_t m = static_cast<std::size_t>(std::min<std::uint64_t>(n, frames_left(channel)));
            if (!channel.samples.empty()) {
                const std::int16_t* source =
                    channel.samples.data() + channel.position / MILLI * MIX_CHANNELS;
                for (std::size_t i = 0; i < m * MIX_CHANNELS; ++i) sum[i] += source[i];
            }
            // Length-only channels still move on, so they end at the same time an audible one
            // would.
            move_on(channel, m * MILLI);
        }
        if (volume != FULL_VOLUME) {
            // Volume is applied to the sum before clipping; integer division truncates toward
            // zero.
            for (std::size_t i = 0; i < n * MIX_CHANNELS; ++i) sum[i] = sum[i] * volume / FULL_VOLUME;
        }
        for (std::size_t i = 0; i < n * MIX_CHANNELS; ++i) {
            out[i] = static_cast<std::int16_t>(
                std::clamp<std::int32_t>(sum[i], std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max()));
        }
        out += n * MIX_CHANNELS;
        frame_count -= n;
    }
}

bool any_playing() {
    return std::any_of(channels.begin(), channels.end(), [](const auto& entry) { return entry.second.playing; });
}

void advance_ms(std::uint32_t ms) {
    for (auto& [alias, channel] : channels) {
        // Each millisecond is exactly MIX_RATE units, with the same clamp at end as in mix.
        if (channel.playing) move_on(channel, std::uint64_t{ms} * MIX_RATE);
    }
}

}  // namespace platform::mixer
