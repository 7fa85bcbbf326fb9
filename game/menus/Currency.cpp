/*
 * Writes the coin total into the label at once, as a plain integer; without a label the call does
 * nothing.
 */
#include "game/menus/Currency.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"

namespace Menus {

Currency* Currency::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<Currency>::Instance();
}

void Currency::UpdateDisplay(int currency) {
    if (engine::Text* label = currencyTxt.Get()) label->SetText(std::to_string(currency));
}

}  // namespace Menus
