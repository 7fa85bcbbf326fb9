/*
 * Holds at most one screenshot request, a path with its callback, in a static state.
 * CaptureScreenshot() files it; FulfilPending() or DropPending() later takes it out and ends it
 * through Finish(), which tells the callback the result. Both clear the path before any callback
 * runs, so a request made from inside a callback is not wiped out afterwards. WritePng() does the
 * encoding and depends on none of this state.
 */
#include "engine/platform/ScreenCapture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>
#include <optional>

#include "engine/io/Paths.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct CaptureState {
    std::optional<std::string> pending;
    ScreenCapture::Done done;  // of the pending request
    std::function<void(const std::string&)> written;
};

// Taken out of the state first: the callback may request the next capture.
void Finish(CaptureState& s, bool written) {
    ScreenCapture::Done done = std::move(s.done);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    s.done = nullptr;
    if (done) CallGameCode("screenshot callback", [&] { done(written); });
}

CaptureState& State() {
    static CaptureState state;
    return state;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string path) {
    CaptureScreenshot(std::move(path), nullptr);
}

void ScreenCapture::CaptureScreenshot(std::string path, Done done) {
    if (path.empty()) {
        LogWarning("A screenshot needs a file path.");
        if (done) CallGameCode("screenshot callback", [&] { done(false); });
        return;
    }
    CaptureState& s = State();
    // The replaced request hears false before the new path and callback are stored over it.
    if (s.pending) Finish(s, false);
    s.pending = std::move(path);
    s.done = std::move(done);
}

bool ScreenCapture::HasPendingRequest() {
    return State().pending.has_value();
}

void ScreenCapture::FulfilPending(const ReadPixels& readPixels) {
    CaptureState& s = State();
    if (!s.pending) return;
    const std::string path = std::move(*s.pending);
    s.pending.reset();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // The order matters: the size is only filled in by readPixels, and it must be positive before
    // the cast to size_t. At four bytes a pixel, 450 x 900 needs 1,620,000 bytes.
    if (!readPixels || !readPixels(width, height, rgba) || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        LogWarning("The screenshot {} could not be taken: the frame could not be read.", path);
        Finish(s, false);
        return;
    }
    if (!WritePng(path, width, height, rgba, true)) {
        Finish(s, false);
        return;
    }
    // The general callback hears of the file before the request's own one does.
    if (s.written) s.written(path);
    Finish(s, true);
}

void ScreenCapture::DropPending() {
    CaptureState& s = State();
    if (!s.pending) return;
    LogWarning("The screenshot {} was not taken: nothing is drawn in this run.", *s.pending);
    s.pending.reset();
    Finish(s, false);
}

void ScreenCapture::SetWrittenCallback(std::function<void(const std::string&)> callback) {
    State().written = std::move(callback);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool flipRows) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        LogWarning("The image for {} has no pixels.", path);
        return false;
    }
    const std::string folder = Paths::Directory(path);
    if (!folder.empty()) Paths::CreateDirectories(folder);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::uint8_t* data = rgba.data();
    // Declared outside the branch because data may point into it until the PNG is written.
    std::vector<std::uint8_t> flipped;
    if (flipRows) {
        flipped.resize(stride * height);
        for (int y = 0; y < height; ++y) {
            // Row y takes source row height - 1 - y: with three rows, 0, 1, 2 come from 2, 1, 0.
            std::memcpy(flipped.data() + stride * y, rgba.data() + stride * (height - 1 - y), stride);
        }
        data = flipped.data();
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, data, static_cast<int>(stride))) {
        LogWarning("The image {} could not be written.", path);
        return false;
    }
    return true;
}

}  // namespace engine
