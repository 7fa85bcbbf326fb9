#pragma once
// Screenshots: a request names a file; the renderer fulfils it at the end of
// the frame (after drawing) by reading the frame back and writing a PNG.
// A run without a renderer drops the request with a warning.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    // Requests a PNG of this frame at path (folders are created). A later
    // request in the same frame replaces the earlier one.
    static void CaptureScreenshot(std::string path);
    // The same, and `done` learns how this very request ended: true once its file is
    // written; false when it failed, was dropped or was replaced by a later request.
    using Done = std::function<void(bool written)>;
    static void CaptureScreenshot(std::string path, Done done);
    static bool HasPendingRequest();
    // The renderer calls this once its frame is complete. readPixels fills
    // RGBA rows bottom-up (as GL returns them) and reports the size; false when
    // nothing could be read.
    using ReadPixels = std::function<bool(int& width, int& height, std::vector<std::uint8_t>& rgba)>;
    static void FulfilPending(const ReadPixels& readPixels);
    // Headless runs: forget the request with a warning.
    static void DropPending();
    // Called with the path after each file written (tests, the mail report).
    static void SetWrittenCallback(std::function<void(const std::string&)> callback);
};

// Writes RGBA pixels as a PNG; flipRows turns bottom-up rows (GL) top-down.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool flipRows);

}  // namespace engine
