#pragma once
// Calls a registered method of a behaviour by name after a delay in game time.
#include <string>

namespace engine {

class Behaviour;

// The method must take no arguments or have defaults for all of them. 0 seconds means
// at the next chance, never inside this call. Dropped when the behaviour is destroyed.
// Returns false (and logs) when the behaviour's class has no such registered method.
bool Invoke(Behaviour& behaviour, const std::string& method, double seconds);

}  // namespace engine
