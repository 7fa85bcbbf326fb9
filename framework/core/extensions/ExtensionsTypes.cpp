/*
 * Makes the build settings, device and version classes known to the engine in two separate passes.
 * The first registers the enumerations and hands the registry one describing function per class,
 * which supplies its name, base and fields. The second enrols the same classes as singletons,
 * where the base decides the list: BuildSetting is an asset, while the other two are behaviours.
 */
#include "framework/core/extensions/ExtensionsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/extensions/AppVersion.h"
#include "framework/core/extensions/BuildSetting.h"
#include "framework/core/extensions/Device.h"

namespace BrisvaneTools::Core::Extensions {

void DescribeBuildSetting(engine::TypeBuilder<BuildSetting>& t) {
    // The four values are registered as non-public fields under these text names, so renaming a
    // member here does not by itself change its registered name.
    t.Name(BuildSetting::FullTypeName)
        .Base<engine::Asset>()
        .Field("platform", &BuildSetting::platform, {.isPublic = false})
        .Field("buildType", &BuildSetting::buildType, {.isPublic = false})
        .Field("versionNumber", &BuildSetting::versionNumber, {.isPublic = false})
        .Field("buildNumber", &BuildSetting::buildNumber, {.isPublic = false});
}

namespace {

void DescribeDevice(engine::TypeBuilder<Device>& t) {
    // Only a name and a base are given, so a copy driven by registered own fields finds nothing to
    // copy here.
    t.Name(Device::FullTypeName).Base<engine::Behaviour>();
}
void DescribeAppVersion(engine::TypeBuilder<AppVersion>& t) {
    t.Name(AppVersion::FullTypeName).Base<engine::Behaviour>();
}

}  // namespace

void RegisterExtensionsTypes(engine::TypeRegistry& registry) {
    registry.Enum<Platforms>("BrisvaneTools.Core.Extensions.Platforms",
                             {{"iOS", Platforms::iOS}, {"Android", Platforms::Android}});
    registry.Enum<BuildTypes>("BrisvaneTools.Core.Extensions.BuildTypes",
                              {{"Development", BuildTypes::Development},
                               {"UA", BuildTypes::UA},
                               {"SoftLaunch", BuildTypes::SoftLaunch},
                               {"Launch", BuildTypes::Launch}});
    registry.Register<BuildSetting>(DescribeBuildSetting);
    registry.Register<Device>(DescribeDevice);
    registry.Register<AppVersion>(DescribeAppVersion);
}

void RegisterExtensionsStartup() {
    // The asset singleton goes through a different registration base from the two auto-initialised
    // ones below.
    DesignPatterns::SingletonAssetBase::Register<BuildSetting>();
    DesignPatterns::SingletonAutoInitializeBase::Register<Device>();
    DesignPatterns::SingletonAutoInitializeBase::Register<AppVersion>();
}

}  // namespace BrisvaneTools::Core::Extensions
