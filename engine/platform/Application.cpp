/*
 * Answers questions about the program and device from one shared state, which starts with the
 * built-in facts and can be changed through the setters. The build identifier and engine version
 * come straight from build macros, so SetInfo does not affect them. The device identifier is read
 * from the data folder on first request, created if missing or malformed, and then cached together
 * with its folder. Reset puts the state back to its defaults but leaves the identifier file alone.
 */
#include "engine/platform/Application.h"

#include <SDL2/SDL_platform.h>

#include <cstdio>
#include <random>

#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* DeviceIdFile = "device-id";

struct AppState {
    ApplicationInfo info{PROJECT_NAME_STRING, PROJECT_VERSION_STRING, "com.brisvane.mergekickoff",
                         "Brisvane"};
    int targetFrameRate = 60;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceIdFolder;  // the data folder the cached id came from
    std::string deviceId;
};

AppState& State() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static AppState state;
    return state;
}

// Accepts exactly what NewDeviceId produces. Upper-case digits fail too, and a failed check makes
// DeviceUniqueIdentifier replace the stored id.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewDeviceId() {
    std::random_device device;
    std::string id;
    static constexpr char digits[] = "0123456789abcdef";
    // The low four bits choose one digit: 0x2B gives 11, which is 'b'. The 32 digits hold 128
    // bits.
    for (int i = 0; i < 32; ++i) id += digits[device() & 15u];
    return id;
}

// FNV-1a, enough to turn build facts into a stable identifier.
std::uint64_t Hash(const std::string& text, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : text) {
        // FNV-1a mixes the byte in before multiplying; swapping the two steps gives different
        // hashes. The product wraps at 64 bits by design, and unsigned bytes keep the result the
        // same where char is signed.
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string Application::ProductName() {
    return State().info.productName;
}
std::string Application::Version() {
    return State().info.version;
}
std::string Application::Identifier() {
    return State().info.identifier;
}
std::string Application::CompanyName() {
    return State().info.companyName;
}

std::string Application::BuildGuid() {
    const std::string facts = std::string(PROJECT_NAME_STRING) + PROJECT_VERSION_STRING + __DATE__ + __TIME__;
    const std::uint64_t a = Hash(facts, 14695981039346656037ull);
    // Seeding the second pass with the first result gives another 64 bits from the same text. Each
    // half prints as 16 digits, which with the terminator fills the 33 bytes.
    const std::uint64_t b = Hash(facts, a);
    char text[33];
    std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return text;
}

std::string Application::Platform() {
    return SDL_GetPlatform();
}

std::string Application::EngineVersion() {
    return std::string(PROJECT_VERSION_STRING);
}

bool Application::IsMobilePlatform() {
    const std::string p = Platform();
    return p == "Android" || p == "iOS";
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, so readers have a single value to test for.
    State().targetFrameRate = fps > 0 ? fps : -1;
}

NetworkReachability Application::InternetReachability() {
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    State().reachability = r;
}

const char* Application::ReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "NotReachable";
}

std::string Application::DeviceUniqueIdentifier() {
    AppState& s = State();
    const std::string folder = DataFolder::Path();
    // The cached id counts only for the folder it came from; once the data folder changes, the
    // file there decides.
    if (!s.deviceId.empty() && s.deviceIdFolder == folder) return s.deviceId;
    const std::string path = Paths::Join(folder, DeviceIdFile);
    std::string id;
    if (auto text = ReadTextFile(path)) {
        id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    }
    if (!IsDeviceId(id)) {
        id = NewDeviceId();
        Paths::CreateDirectories(folder);
        // The line break written here is trimmed again on reading. If the write fails, the id
        // still serves from the cache, but a restart will produce another one.
        if (const WriteResult written = WriteFileAtomic(path, id + "\n"); !written) {
            LogWarning("The device identifier could not be kept in {}: {}", path, written.error);
        }
    }
    s.deviceId = id;
    s.deviceIdFolder = folder;
    return id;
}

void Application::SetInfo(ApplicationInfo info) {
    State().info = std::move(info);
}
ApplicationInfo Application::Info() {
    return State().info;
}
void Application::Reset() {
    State() = AppState{};
}

}  // namespace engine
