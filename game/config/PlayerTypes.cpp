/*
 * Converts player kinds to their exact names and back.
 */
#include "game/config/PlayerTypes.h"

std::string_view PlayerTypeName(PlayerTypes type) {
    switch (type) {
        case PlayerTypes::Passer:
            return "Passer";
        case PlayerTypes::Shooter:
            return "Shooter";
        case PlayerTypes::Sprinter:
            return "Sprinter";
    }
    return "";
}

std::optional<PlayerTypes> ParsePlayerType(std::string_view name) {
    // Comparing with PlayerTypeName keeps both directions in agreement; matching is
    // case-sensitive, and an unknown or empty name gives nullopt.
    for (PlayerTypes t : {PlayerTypes::Passer, PlayerTypes::Shooter, PlayerTypes::Sprinter}) {
        if (PlayerTypeName(t) == name) return t;
    }
    return std::nullopt;
}
