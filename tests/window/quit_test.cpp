// The one way out: clean-up steps run by stage whatever order they were registered
// in, each sees the status so far, and the process ends with what the last returned.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/quit.h"

namespace {

using platform::QuitStage;

int backend_step(int status) {
    std::fputs("backend;", stderr);
    return status;
}

int outputs_step(int status) {
    std::fputs("outputs;", stderr);
    return status == 0 ? 5 : status;  // an output that could not be written
}

int sound_step(int status) {
    std::fprintf(stderr, "sound %d;", status);
    return status;
}

TEST(Quit, StepsRunSoundDeviceThenOutputsThenBackend) {
    EXPECT_EXIT(
        {
            platform::on_quit(QuitStage::backend, backend_step);
            platform::on_quit(QuitStage::outputs, outputs_step);
            platform::on_quit(QuitStage::sound_device, sound_step);
            platform::quit(0);
        },
        ::testing::ExitedWithCode(5), "^sound 0;outputs;backend;$");
}

TEST(Quit, AFailureStatusStandsThroughTheSteps) {
    EXPECT_EXIT(
        {
            platform::on_quit(QuitStage::outputs, outputs_step);
            platform::quit(3);
        },
        ::testing::ExitedWithCode(3), "^outputs;$");
}

}  // namespace
