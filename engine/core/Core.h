#pragma once

// Everything a component author needs from the core in one include.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEventData.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupRegistry.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
