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
#include "engine/log/Log.h"

namespace engine {
namespace {

struct CaptureState {
    std::optional<std::string> pending;
    std::function<void(const std::string&)> written;
};

CaptureState& State() {
    static CaptureState state;
    return state;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string path) {
    if (path.empty()) {
        LogWarning("A screenshot needs a file path.");
        return;
    }
    State().pending = std::move(path);
}

bool ScreenCapture::HasPendingRequest() { return State().pending.has_value(); }

void ScreenCapture::FulfilPending(const ReadPixels& readPixels) {
    CaptureState& s = State();
    if (!s.pending) return;
    const std::string path = std::move(*s.pending);
    s.pending.reset();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!readPixels || !readPixels(width, height, rgba) || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        LogWarning("The screenshot {} could not be taken: the frame could not be read.", path);
        return;
    }
    if (!WritePng(path, width, height, rgba, true)) return;
    if (s.written) s.written(path);
}

void ScreenCapture::DropPending() {
    CaptureState& s = State();
    if (!s.pending) return;
    LogWarning("The screenshot {} was not taken: nothing is drawn in this run.", *s.pending);
    s.pending.reset();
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
    std::vector<std::uint8_t> flipped;
    if (flipRows) {
        flipped.resize(stride * height);
        for (int y = 0; y < height; ++y) {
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
