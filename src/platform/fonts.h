#pragma once
namespace Platform {
// Maps the font names the windows ask for to metric-compatible free fonts.
void installFontSubstitutions();
}
