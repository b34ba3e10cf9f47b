// The Windows sound device: waveOut in the mixer's format, kept fed by a thread that
// mixes the playing channels into whichever buffer the device has finished with.
// Without a device the program stays silent.
#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/mixer.h"
#include "platform/quit.h"
#include "platform/win32/win32.h"

#include <mmsystem.h>

namespace platform::backend {

namespace {

// Four buffers of about 12 ms at 44100 Hz: effects start promptly, and a busy moment
// of up to three buffers' length does not stutter.
constexpr std::size_t BUFFERS = 4;
constexpr std::size_t BUFFER_FRAMES = 512;

struct Device {
    HWAVEOUT out = nullptr;
    HANDLE done = nullptr;  // signalled by the device whenever it finishes a buffer
    std::array<WAVEHDR, BUFFERS> headers{};
    std::array<std::vector<std::int16_t>, BUFFERS> samples;
    std::thread feeder;
    std::atomic<bool> stopping{false};
    std::mutex lock;
};
Device* device = nullptr;
bool started = false;

// Mixes into one buffer and hands it to the device.
void feed(Device& d, WAVEHDR& header, std::vector<std::int16_t>& samples) {
    {
        const std::lock_guard<std::mutex> guard(d.lock);
        mixer::mix(samples.data(), BUFFER_FRAMES);
    }
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    waveOutWrite(d.out, &header, sizeof header);
}

// The feeder thread touches only the mixer, under the lock.
void run_feeder(Device& d) {
    while (!d.stopping) {
        WaitForSingleObject(d.done, INFINITE);
        for (std::size_t i = 0; i < BUFFERS && !d.stopping; ++i) {
            if (d.headers[i].dwFlags & WHDR_DONE) feed(d, d.headers[i], d.samples[i]);
        }
    }
}

// The device stops mixing before the channel table is destroyed: the first step on
// the way out.
int close_device(int status) {
    if (device == nullptr) return status;
    device->stopping = true;
    SetEvent(device->done);
    device->feeder.join();
    waveOutReset(device->out);
    for (WAVEHDR& header : device->headers) waveOutUnprepareHeader(device->out, &header, sizeof header);
    waveOutClose(device->out);
    CloseHandle(device->done);
    delete device;
    device = nullptr;
    return status;
}

// The mix's format as Windows describes it.
WAVEFORMATEX mix_format() {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = MIX_CHANNELS;
    f.nSamplesPerSec = MIX_RATE;
    f.wBitsPerSample = 8 * sizeof(MixSample);
    f.nBlockAlign = static_cast<WORD>(MIX_CHANNELS * sizeof(MixSample));
    f.nAvgBytesPerSec = MIX_RATE * f.nBlockAlign;
    return f;
}

Device* open_device() {
    WAVEFORMATEX format = mix_format();
    auto* d = new Device;
    d->done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (d->done == nullptr ||
        waveOutOpen(&d->out, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(d->done), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        if (d->done != nullptr) CloseHandle(d->done);
        delete d;
        return nullptr;
    }
    for (std::size_t i = 0; i < BUFFERS; ++i) {
        d->samples[i].assign(BUFFER_FRAMES * MIX_CHANNELS, 0);
        d->headers[i].lpData = reinterpret_cast<LPSTR>(d->samples[i].data());
        d->headers[i].dwBufferLength = static_cast<DWORD>(d->samples[i].size() * sizeof(std::int16_t));
        waveOutPrepareHeader(d->out, &d->headers[i], sizeof d->headers[i]);
        feed(*d, d->headers[i], d->samples[i]);
    }
    d->feeder = std::thread(run_feeder, std::ref(*d));
    return d;
}

}  // namespace

bool audio_start() {
    if (!started) {
        started = true;
        device = open_device();
        if (device != nullptr) on_quit(QuitStage::sound_device, close_device);
    }
    return device != nullptr;
}

void audio_lock() {
    if (device != nullptr) device->lock.lock();
}

void audio_unlock() {
    if (device != nullptr) device->lock.unlock();
}

bool audio_running() { return device != nullptr; }

}  // namespace platform::backend
