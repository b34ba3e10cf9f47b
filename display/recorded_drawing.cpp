// Drawing on demand. Where the window model allows it (a window no one watches), what
// the game draws into its frame is recorded instead of drawn: the fills, lines, blits
// and tinted cells, in order. Each whole opaque fill of the frame starts the record
// afresh, since it paints over all that came before, so a record holds one frame's
// drawing. A scale of the frame that is owed keeps a copy of the record rather than
// of the pixels; the drawing is done, through the same operations in the same order,
// only when someone reads or draws on those pixels. While drawing is owed, the frame's
// pixels are held here, so that a reader who skipped the catch-up finds no pixels.
// Sprite cells in a colour, the bulk of a frame's drawing, are drawn or recorded here.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "display/detail.h"
#include "display/display.h"
#include "platform/surface.h"

namespace display::detail {

const platform::Surface* RECORDED = nullptr;
std::size_t HELD_SOURCES = 0;
std::uint64_t RECORDED_COUNT = 0;

namespace {

constexpr COLOR WHITE = 0xFFFFFF;  // a sprite's ink
constexpr COLOR BLACK = 0;         // a sprite's transparent colour

// A surface a recorded operation reads: whether it may be read later (the back buffer
// and the window may not, while presentation on demand holds their pixels), and
// whether it holds a pixel of NO_COLOUR (it cannot change while held: a write into it
// catches everything up first).
struct Held {
    const platform::Surface* surface = nullptr;
    bool readable = false;
    bool key = false;
    std::uint32_t side = 0;  // the largest square the surface holds
};
// Slots of the cache, by address: a game holds a hundred or so cells, a frame reads a
// few dozen of them, and a cache many times larger keeps those few dozen apart.
constexpr unsigned HELD_CACHE_BITS = 12;

struct Recording {
    PBITMAP frame = nullptr;      // the bitmap whose drawing may be recorded; null before the first scale
    platform::Surface* surface = nullptr;  // its surface while drawing on it is owed
    platform::Pixels pixels;               // its pixels, held while drawing is owed
    Recipe recipe;
    // Every surface a recorded operation reads, here or in an owed scale: a write into
    // one catches everything up first.
    std::vector<const platform::Surface*> sources;
    // The sources last looked up, by address: a frame reads the same sprites again.
    Held cache[std::size_t{1} << HELD_CACHE_BITS];
    // The slots filled since the cache was last emptied: emptying the cache, at every
    // catch-up, costs what was looked up, not the cache's size.
    std::vector<Held*> filled;
    // A recipe that is to hold a copy of this one's steps and cells as they are now; the
    // copy is made only when the record changes, and a record that starts afresh hands
    // them over.
    Recipe* lent_to = nullptr;
    // The cell last recorded the quick way, its surface, side and whether that holds
    // NO_COLOUR: the same cell again (a row of the formation) is not looked up again.
    PBITMAP last_cell = nullptr;
    const platform::Surface* last_from = nullptr;
    std::int32_t last_side = 0;
    bool last_key = false;
};
Recording recording;

bool owed() { return recording.surface != nullptr; }

bool shown_surface(const platform::Surface* source) {
    if (source == OWED_BACK || source == OWED_WINDOW) return true;
    if (live::PMAIN != nullptr && source == live::PMAIN->IMAGE) return true;
    return PMSCR != nullptr && PMSCR->DC != nullptr && source == PMSCR->DC->target;
}

// Looks a source up afresh: holds it unless it may not be read later.
const Held& look_up_source(Held& cached, const platform::Surface* source) {
    if (cached.surface == source && !cached.readable && shown_surface(source)) return cached;
    if (cached.surface == nullptr) recording.filled.push_back(&cached);
    cached = {source, !shown_surface(source), false};
    if (!cached.readable) return cached;
    auto& sources = recording.sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(source);
        HELD_SOURCES = sources.size();
    }
    cached.key = platform::holds_no_colour(*const_cast<platform::Surface*>(source));
    cached.side = static_cast<std::uint32_t>(std::min(source->width, source->height));
    return cached;
}

// Where a source's lookup is cached.
inline Held& held_slot(const platform::Surface* source) {
    // Multiplying by 2^64 over the golden ratio spreads the address's bits over the top
    // ones, which pick the slot. The cells are made one after another, equally far
    // apart, and at some spacings (1104 bytes, say) the product alone put most of them in
    // a few slots: folding the page's bits onto the low ones first keeps them apart.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(source));
    return recording.cache[((address ^ (address >> 12)) * 0x9E3779B97F4A7C15u) >> (64 - HELD_CACHE_BITS)];
}

// Holds a source that a recorded operation is to read, unless it may not be read later.
inline const Held& hold_source(const platform::Surface* source) {
    Held& cached = held_slot(source);
    return cached.surface == source && cached.readable ? cached : look_up_source(cached, source);
}

// Whether drawing into dst can be recorded: dst is the frame, with a plain context.
// (The frame is only watched where the window model presents on demand.)
bool recordable(PBITMAP dst) {
    if (dst == nullptr || dst != recording.frame || dst->DC == nullptr) return false;
    const platform::Surface* target = dst->DC->target;
    return target != nullptr && target == dst->IMAGE && dst->DC->changed == nullptr &&
           (recording.surface == nullptr || recording.surface == target);
}

// Takes the frame's pixels into the record: what is recorded next draws on them.
void start_owing(PBITMAP dst) {
    recording.surface = dst->IMAGE;
    recording.pixels = std::exchange(recording.surface->pixels, {});
    RECORDED = recording.surface;
    recording.recipe = Recipe{};
}

inline void record(PBITMAP dst, Step step) {
    settle_recipe();
    if (!owed()) start_owing(dst);
    step.tints_before = static_cast<std::uint32_t>(recording.recipe.tints.size());
    recording.recipe.ops.push_back(step);
    ++RECORDED_COUNT;
}

}  // namespace

void draw_steps(const Recipe& recipe, platform::Surface& target) {
    platform::Context context;
    context.target = &target;
    platform::Context source;
    std::size_t tinted = 0;  // the cells drawn so far
    const auto draw_tints = [&](std::size_t end) {
        for (; tinted < end; ++tinted) {
            const Tint& tint = recipe.tints[tinted];
            source.target = const_cast<platform::Surface*>(tint.source);
            platform::tinted_blit(source, 0, 0, tint.side, tint.side, context, tint.x, tint.y,
                                  tint.colour, WHITE, BLACK);
        }
    };
    for (const Step& step : recipe.ops) {
        draw_tints(step.tints_before);
        source.target = const_cast<platform::Surface*>(step.source);
        switch (step.kind) {
        case Step::fill:
            context.brush = platform::Brush{false, step.colour};
            platform::fill_rect(context, step.a[0], step.a[1], step.a[2], step.a[3]);
            break;
        case Step::line:
            context.pen = platform::Pen{false, step.colour};
            platform::draw_line(context, step.a[0], step.a[1], step.a[2], step.a[3]);
            break;
        case Step::blit:
            platform::keyed_blit(source, step.a[0], step.a[1], step.a[2], step.a[3], context, step.a[4], step.a[5],
                                 step.a[6], step.a[7], step.key);
            break;
        }
    }
    draw_tints(recipe.tints.size());
}

void watch_frame(PBITMAP frame) {
    if (frame == recording.frame) return;
    draw_recorded();
    recording.frame = frame;
}

const Recipe* frame_recipe(PBITMAP frame) {
    if (!owed() || frame != recording.frame || !recording.recipe.from_fill) return nullptr;
    return &recording.recipe;
}

bool record_fill(PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, COLOR colour) {
    if (!recordable(dst)) return false;
    if (colour == platform::NO_COLOUR) return true;  // the null brush fills nothing
    const platform::Surface& image = *dst->IMAGE;
    if (x <= 0 && y <= 0 && std::int64_t{x} + w >= image.width && std::int64_t{y} + h >= image.height) {
        // Paints over everything drawn before: the record starts again from here.
        if (!owed()) start_owing(dst);
        if (Recipe* lent_to = std::exchange(recording.lent_to, nullptr)) {
            std::swap(lent_to->ops, recording.recipe.ops);
            std::swap(lent_to->tints, recording.recipe.tints);
        }
        recording.recipe.ops.clear();
        recording.recipe.tints.clear();
        recording.recipe.from_fill = true;
        recording.recipe.may_hold_key = false;
    }
    record(dst, Step{Step::fill, 0, nullptr, {x, y, w, h, 0, 0, 0, 0}, colour, 0});
    return true;
}

bool record_line(PBITMAP dst, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, COLOR colour) {
    if (!recordable(dst)) return false;
    if (colour == platform::NO_COLOUR) return true;  // the null pen draws nothing
    record(dst, Step{Step::line, 0, nullptr, {x0, y0, x1, y1, 0, 0, 0, 0}, colour, 0});
    return true;
}

bool record_blit(PBITMAP src, PBITMAP dst, const BlitArgs& a) {
    if (!recordable(dst) || src == nullptr || src->DC == nullptr) return false;
    const platform::Surface* from = src->DC->target;
    if (from == nullptr || from == dst->IMAGE) return false;
    const Held& held = hold_source(from);
    if (!held.readable) return false;
    // A source's pixels of NO_COLOUR reach the frame unless they are the key.
    if (held.key && a.key != platform::NO_COLOUR) recording.recipe.may_hold_key = true;
    const auto c = [](std::uint32_t value) { return static_cast<std::int32_t>(value); };
    record(dst, Step{Step::blit, 0, from,
                     {c(a.sx), c(a.sy), c(a.sw), c(a.sh), c(a.dx), c(a.dy), c(a.dw), c(a.dh)}, 0,
                     a.key});
    return true;
}

namespace {

// Whether a tinted cell was recorded, looked at the long way.
bool record_tint(PBITMAP cell, PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t side, COLOR ink) {
    if (!recordable(dst)) return false;
    const platform::Surface* from = cell->DC->target;
    if (from == dst->IMAGE) return false;
    const Held& held = hold_source(from);
    if (!held.readable) return false;
    if (held.key) recording.recipe.may_hold_key = true;  // drawn as they are
    settle_recipe();
    if (!owed()) start_owing(dst);
    recording.recipe.tints.push_back(Tint{from, x, y, side, ink});
    ++RECORDED_COUNT;
    return true;
}

// A tinted cell the long way: every check made, recorded if it can be, drawn now otherwise.
[[gnu::noinline]] bool draw_tinted_looked_up(PBITMAP cell, PBITMAP dst, std::int32_t x, std::int32_t y,
                                             std::int32_t side, COLOR ink) {
    if (!cell || !dst || !dst->DC || ink == platform::NO_COLOUR || side <= 0) return false;
    const auto s = static_cast<std::uint32_t>(side);
    const platform::Surface* image = cell->DC ? cell->DC->target : nullptr;
    if (cell->WIDTH < s || cell->HEIGHT < s || image == nullptr || s > static_cast<std::uint32_t>(image->width) ||
        s > static_cast<std::uint32_t>(image->height)) {
        return false;
    }
    if (record_tint(cell, dst, x, y, side, ink)) return true;
    before_use(cell);
    before_write(dst);
    platform::tinted_blit(*cell->DC, 0, 0, side, side, *dst->DC, x, y, ink, WHITE, BLACK);
    return true;
}

}  // namespace
}  // namespace display::detail

namespace display {

bool draw_tinted(PBITMAP cell, PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t side, COLOR ink) {
    using namespace detail;
    // Sprites come dozens to a frame: the usual case (drawing already owed on the frame,
    // a cell whose surface is already held, room in the record) is taken here without a
    // call, and every other case the long way.
    auto& tints = recording.recipe.tints;
    const platform::Surface* surface = recording.surface;
    if (cell == nullptr || surface == nullptr || dst != recording.frame || ink == platform::NO_COLOUR ||
        tints.size() == tints.capacity() || recording.lent_to != nullptr) {
        return draw_tinted_looked_up(cell, dst, x, y, side, ink);
    }
    const platform::Context* context = dst->DC;
    const platform::Context* cell_context = cell->DC;
    if (context == nullptr || context->target != surface || dst->IMAGE != surface || context->changed != nullptr ||
        cell_context == nullptr) {
        return draw_tinted_looked_up(cell, dst, x, y, side, ink);
    }
    const platform::Surface* from = cell_context->target;
    const auto s = static_cast<std::uint32_t>(side);
    // Kept in a register where it was just found: read back from memory right after
    // being stored, it stalled the processor at every change of cell.
    bool key = recording.last_key;
    if (cell != recording.last_cell || from != recording.last_from || side != recording.last_side) {
        const Held& cached = held_slot(from);
        if (cached.surface != from || !cached.readable || side <= 0 || s > cached.side) {
            return draw_tinted_looked_up(cell, dst, x, y, side, ink);
        }
        recording.last_cell = cell;
        recording.last_from = from;
        recording.last_side = side;
        key = recording.last_key = cached.key;
    }
    if (from == surface || cell->WIDTH < s || cell->HEIGHT < s) {
        return draw_tinted_looked_up(cell, dst, x, y, side, ink);
    }
    recording.recipe.may_hold_key |= key;
    tints.push_back(Tint{from, x, y, side, ink});
    ++RECORDED_COUNT;
    return true;
}

}  // namespace display

namespace display::detail {

bool recorded_frame_clear_of_key(PBITMAP bitmap) {
    return owed() && bitmap == recording.frame && bitmap->DC != nullptr && bitmap->DC->target == recording.surface &&
           !recording.recipe.may_hold_key;
}

void lend_recipe(Recipe& copy) {
    if (recording.lent_to == &copy) return;  // the record has not changed since
    settle_recipe();
    recording.lent_to = &copy;
}

void settle_recipe() {
    if (Recipe* lent_to = std::exchange(recording.lent_to, nullptr)) {
        lent_to->ops = recording.recipe.ops;
        lent_to->tints = recording.recipe.tints;
    }
}

void draw_recorded() {
    if (!owed()) return;
    settle_recipe();
    platform::Surface& surface = *std::exchange(recording.surface, nullptr);
    RECORDED = nullptr;
    surface.pixels = std::move(recording.pixels);
    const Recipe recipe = std::move(recording.recipe);
    recording.recipe = Recipe{};
    draw_steps(recipe, surface);
}

void releasing(PBITMAP bitmap) {
    before_write(bitmap);
    if (bitmap == recording.frame) {
        draw_recorded();
        recording.frame = nullptr;
    }
}

void release_sources() {
    recording.sources.clear();
    // What was readable may be shown next.
    for (Held* cached : recording.filled) *cached = Held{};
    recording.filled.clear();
    recording.last_cell = nullptr;
    HELD_SOURCES = 0;
}

bool is_held_source(const platform::Surface* surface) {
    const auto& sources = recording.sources;
    return std::find(sources.begin(), sources.end(), surface) != sources.end();
}

}  // namespace display::detail
