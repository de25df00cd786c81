// The windows' texts in the program's language.
#pragma once

#include "calc/Idioma.h"

namespace kavrel {

// Makes 'idioma' the language of the process (EstableceIdioma) and installs the translations of
// the windows and of Qt's own dialogs for it, in place of any installed before: the texts of
// the windows, written in Spanish, in English; Qt's dialogs (file dialogs and the like) in
// Spanish. Needs the application object. False when a translation could not be loaded.
bool InstalaTraducciones(TIdioma idioma);

}  // namespace kavrel
