#pragma once
// The font families a font list offers, as a person knows them.
#include <string>
#include <vector>

namespace vorrel {

// The font families as a person knows them, sorted, each once: the foundry
// the font list adds where two foundries make a family ("C059 [UKWN]") goes.
std::vector<std::string> FontFamilyNames(const std::vector<std::string>& listed);

// The installed font families, named as FontFamilyNames names them.
std::vector<std::string> InstalledFontFamilies();

}  // namespace vorrel
