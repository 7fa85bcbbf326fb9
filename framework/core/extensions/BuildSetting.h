#pragma once
// The build settings asset ("BuildHelpersSetting" in the resources): platform,
// build kind, version and build number, read by the ads wrapper and the
// version helper.
#include <cstdint>
#include <string>

#include "framework/core/singletons/SingletonAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneTools::Core::Extensions {

enum class Platforms : std::int32_t { iOS = 0, Android = 1 };
enum class BuildTypes : std::int32_t { Development = 0, UA = 1, SoftLaunch = 2, Launch = 3 };

class BuildSetting : public DesignPatterns::SingletonAsset<BuildSetting> {
public:
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{"BuildHelpersSetting"};
    static constexpr const char* FullTypeName = "BrisvaneTools.Core.Extensions.BuildSetting";
    // Prefix of the build symbols the build tooling derives from these settings.
    static constexpr const char* SymbolPrefix = "BRISVANEBUILD_";

    Platforms Platform() const { return platform; }
    BuildTypes BuildType() const { return buildType; }
    const std::string& VersionNumber() const { return versionNumber; }
    const std::string& BuildNumber() const { return buildNumber; }

private:
    friend void DescribeBuildSetting(engine::TypeBuilder<BuildSetting>& t);

    Platforms platform = Platforms::iOS;
    BuildTypes buildType = BuildTypes::Development;
    std::string versionNumber = "0.0.0";
    std::string buildNumber = "0";
};

}  // namespace BrisvaneTools::Core::Extensions
