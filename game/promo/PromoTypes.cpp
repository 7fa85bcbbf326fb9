/*
 * Registers the hand's variant type and then the hand itself with the type registry.
 */
#include "game/promo/PromoTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/promo/UAHand.h"

void RegisterPromoTypes(engine::TypeRegistry& registry) {
    registry.Register<UAHand::Asset>(&UAHand::DescribeAsset);
    registry.Register<UAHand>(&UAHand::Describe);
}
