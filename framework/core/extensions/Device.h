#pragma once
// Device facts, created before the first scene like every auto-initialised singleton.
#include "framework/core/singletons/SingletonAutoInitialize.h"

namespace BrisvaneTools::Core::Extensions {

class Device : public DesignPatterns::SingletonAutoInitialize<Device> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.Core.Extensions.Device";

    // The screen's dots per inch (160 when unknown) times the ratio of the
    // rendered width to the display's native width: the density of what is drawn.
    static float ResolutionDpi();
};

}  // namespace BrisvaneTools::Core::Extensions
