#pragma once
// Version facts of the running application, created before the first scene.
#include <string>

#include "framework/core/singletons/SingletonAutoInitialize.h"

namespace BrisvaneTools::Core::Extensions {

class AppVersion : public DesignPatterns::SingletonAutoInitialize<AppVersion> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.Core.Extensions.AppVersion";

    // The application's version text.
    static std::string Version();
    // The build number of the build settings; "0" when they were not loaded.
    static std::string BuildNumber();
    // "<version> (<build number>)".
    static std::string FullVersion();
};

}  // namespace BrisvaneTools::Core::Extensions
