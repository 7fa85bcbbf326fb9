/*
 * Joins the engine's version text and the build number from the settings asset, looked up again on
 * each call: "1.2.0" and "45" give "1.2.0 (45)".
 */
#include "framework/core/extensions/AppVersion.h"

#include "engine/platform/Application.h"
#include "framework/core/extensions/BuildSetting.h"

namespace BrisvaneTools::Core::Extensions {

std::string AppVersion::Version() {
    return engine::Application::Version();
}

std::string AppVersion::BuildNumber() {
    const BuildSetting* settings = BuildSetting::Instance();
    return settings ? settings->BuildNumber() : std::string("0");
}

std::string AppVersion::FullVersion() {
    return Version() + " (" + BuildNumber() + ")";
}

}  // namespace BrisvaneTools::Core::Extensions
