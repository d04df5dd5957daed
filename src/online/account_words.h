#pragma once

#include "content/language_word.h"

// What the backend account writes itself on the menu, in English and Spanish.
namespace torchward::account_words {

inline constexpr LanguageWord kCheckingVersion{"Checking your Torchward version...",
                                               "Comprobando tu versión de Torchward..."};
inline constexpr LanguageWord kVersionOk{"All OK", "Todo en orden"};
// The title data's "Problem" is the backend's own English; the Spanish game says it in its words.
inline constexpr LanguageWord kVersionProblem{
    nullptr, "Hay una versión nueva de Torchward: actualiza el juego para seguir en línea."};
inline constexpr LanguageWord kAccountAdded{
    "Account added, now you will preserve all your content.",
    "Cuenta creada: a partir de ahora conservarás todo tu progreso."};
inline constexpr LanguageWord kRecoveryMailSent{
    "Email sent, follow the instructions to recover your password",
    "Correo enviado: sigue sus instrucciones para recuperar tu contraseña"};
inline constexpr LanguageWord kNameAvailable{"The name is avaliable", "El nombre está libre"};
inline constexpr LanguageWord kCheckNameFirst{"You must check a valid name first",
                                              "Primero comprueba un nombre válido"};
inline constexpr LanguageWord kPasswordsDiffer{"The password must be the same",
                                               "Las contraseñas deben coincidir"};
inline constexpr LanguageWord kGems{"Gems", "Gemas"};

}  // namespace torchward::account_words
