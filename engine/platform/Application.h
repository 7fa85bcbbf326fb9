#pragma once
// Application and device facts for the console, the mail report and the
// frame loop: names, versions, identifiers, platform, frame-rate target,
// internet reachability, and the device identifier kept in the data folder.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationInfo {
    std::string productName;
    std::string version;
    std::string identifier;  // package or bundle name
    std::string companyName;
};

class Application {
public:
    static std::string ProductName();
    static std::string Version();
    static std::string Identifier();
    static std::string CompanyName();
    // Fixed for one build of the program (derived from its version and build time).
    static std::string BuildGuid();
    // The running platform's name ("Linux", "Android", "iOS", ...).
    static std::string Platform();
    static std::string EngineVersion();
    static bool IsMobilePlatform();

    // Frames per second the loop aims at; -1 means as fast as vsync allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static NetworkReachability InternetReachability();
    // Phones report their connection state through this.
    static void SetInternetReachability(NetworkReachability reachability);
    // "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork".
    static const char* ReachabilityName(NetworkReachability reachability);

    // 32 lower-case hex digits, generated once and kept in the persistent data
    // folder, so it survives restarts; a damaged file is replaced.
    static std::string DeviceUniqueIdentifier();

    static void SetInfo(ApplicationInfo info);
    static ApplicationInfo Info();
    // Back to the built-in facts (for test fixtures).
    static void Reset();
};

}  // namespace engine
