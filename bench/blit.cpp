// The presentation's hot path: the logical 192 by 192 frame blitted with key 1 and
// doubled into the 384 by 384 back buffer, from a frame with scattered pixels of
// colour 1 (every pixel tested) and from an opaque one (rows copied); also a
// non-integer factor for comparison. The destination is marked written before each
// blit, since a blit that repeats the last one unchanged is skipped.
#include <benchmark/benchmark.h>

#include "platform/surface.h"

namespace {

struct Frame {
    platform::Context source, dest;
    Frame(int source_side, int dest_side, bool opaque) {
        source.target = platform::create_surface(source_side, source_side);
        dest.target = platform::create_surface(dest_side, dest_side);
        // A play screen is mostly black with scattered sprites.
        const platform::Colour scattered = opaque ? 0u : 1u;
        for (std::size_t k = 0; k < source.target->pixels.size(); ++k)
            source.target->pixels[k] = (k / 7) % 3 == 0 ? 0x00FFFFFFu : (k % 5 == 0 ? scattered : 0u);
        platform::touch(*source.target);
    }
    ~Frame() {
        platform::release_surface(source.target);
        platform::release_surface(dest.target);
    }
};

void blit_frame(benchmark::State& state, int dest_side, bool opaque) {
    Frame frame(192, dest_side, opaque);
    for (auto _ : state) {
        platform::touch(*frame.dest.target);
        platform::keyed_blit(frame.source, 0, 0, 192, 192, frame.dest, 0, 0, dest_side, dest_side,
                             platform::NO_COLOUR);
        benchmark::DoNotOptimize(frame.dest.target->pixels.data());
        benchmark::ClobberMemory();
    }
}

void keyed_double(benchmark::State& state) { blit_frame(state, 384, false); }
BENCHMARK(keyed_double)->Unit(benchmark::kMicrosecond);

void opaque_double(benchmark::State& state) { blit_frame(state, 384, true); }
BENCHMARK(opaque_double)->Unit(benchmark::kMicrosecond);

void keyed_to_window_size(benchmark::State& state) { blit_frame(state, 500, false); }
BENCHMARK(keyed_to_window_size)->Unit(benchmark::kMicrosecond);

}  // namespace
