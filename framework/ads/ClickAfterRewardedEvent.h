#pragma once
// The event list a rewarded button raises after its video, with the result.
#include "engine/reflect/EventList.h"

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

class ClickAfterRewardedEvent : public engine::EventList<bool> {};

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
