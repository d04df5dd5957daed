#pragma once

#include "content/language_word.h"

// The words of the backend account's own panels on the menu, in English and Spanish.
namespace torchward::playfab_login_words {

inline constexpr LanguageWord kChooseName{"Choose your name", "Elige tu nombre"};
inline constexpr LanguageWord kNameHint{
    "A name of 3 to 25 characters. The leaderboards show it to everyone.",
    "Un nombre de 3 a 25 caracteres. Las clasificaciones lo muestran a todos."};
inline constexpr LanguageWord kFirstRunTutorial{"Your first run is a short tutorial.",
                                                "Tu primera partida es un breve tutorial."};
inline constexpr LanguageWord kYourName{"Your name", "Tu nombre"};
inline constexpr LanguageWord kCheckName{"Check name", "Comprobar"};

}  // namespace torchward::playfab_login_words
