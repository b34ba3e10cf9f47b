// The program's one way out: clean-up steps by stage, then the end of the process.
#include "platform/quit.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t STAGES = 3;

std::array<std::vector<QuitStep>, STAGES>& steps() {
    static std::array<std::vector<QuitStep>, STAGES> registered;
    return registered;
}

}  // namespace

void on_quit(QuitStage stage, QuitStep step) {
    steps()[static_cast<std::size_t>(stage)].push_back(step);
}

void quit(int status) {
    // Taken out before running, so that a step that ends the program itself does not
    // run twice.
    std::array<std::vector<QuitStep>, STAGES> pending;
    pending.swap(steps());
    for (const std::vector<QuitStep>& stage : pending) {
        for (const QuitStep step : stage) status = step(status);
    }
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace platform
