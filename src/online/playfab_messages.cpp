/*
 * Turns a backend error code into words for the player, from two fixed tables: one for the menu's
 * pop-up and one for the display-name panel. Both lookups go through Find and InLanguage and
 * differ in what an unlisted code gives: the pop-up gets nothing, the name panel gets a general
 * refusal.
 */
#include "online/playfab_messages.h"

#include <span>

#include "backend/playfab_error.h"
#include "content/content_selection.h"
#include "services/http_transport.h"

namespace torchward {
namespace {

// What a code reads as. No English text: the English game shows the error's own message.
struct CodeWords {
  int code;
  const char* english;
  // Must be set in every row, since InLanguage builds a string from it without a null check; only
  // the English text may be null.
  const char* spanish;
};

// The codes the menu's pop-up shows; every other code shows nothing.
constexpr CodeWords kShownOnTheMenu[] = {
    {1000, nullptr, "Algún dato enviado no es válido."},
    {1001, "Account not found", "No se encontró la cuenta."},
    {1002, nullptr, "Esta cuenta está bloqueada."},
    {1003, nullptr, "Usuario o contraseña incorrectos."},
    {1004, nullptr, "El servidor no reconoce este juego."},
    {1006, "Email not avaliable", "Ese correo ya está en uso."},
    {1007, nullptr, "El usuario tiene de 3 a 20 letras, cifras, «_», «-» o «.»."},
    {1008, "Invalid password", "La contraseña tiene de 6 a 100 caracteres."},
    {1009, nullptr, "Ese usuario ya existe."},
    {1058, "Name not avaliable", "Ese nombre ya está en uso."},
    {1078, nullptr, "La cuenta no es válida."},
    {1303, nullptr, "El servidor no permite esa consulta."},
};

// The name panel's own words; the only field of its request is the name.
constexpr CodeWords kNameRefusals[] = {
    {1000, nullptr, "El nombre tiene de 3 a 25 caracteres."},
    {1058, nullptr, "Ese nombre ya está en uso."},
    {kErrorNotSignedIn, nullptr, "Aún no estás conectado al servidor."},
    {1100, nullptr, "Aún no estás conectado al servidor."},
    {kErrorConnectionFailed, nullptr, "No se pudo hablar con el servidor."},
    {kErrorTimedOut, nullptr, "No se pudo hablar con el servidor."},
    {kErrorInvalidResponse, nullptr, "No se pudo hablar con el servidor."},
    {kErrorHttpFailure, nullptr, "No se pudo hablar con el servidor."},
};
constexpr const char* kNameRefusedSpanish = "El servidor no aceptó ese nombre.";

// Returns the first row with the code, or null. The pointer leads into a constant table, so it
// stays valid after the call.
const CodeWords* Find(std::span<const CodeWords> table, int code) {
  for (const CodeWords& words : table) {
    if (words.code == code) {
      return &words;
    }
  }
  return nullptr;
}

std::string InLanguage(const CodeWords& words, const PlayFabError& error, int language) {
  if (SpeaksSpanish(language)) {
    return words.spanish;
  }
  // A null English text falls back to the message the error carries: code 1009 gives that message
  // in English but "Ese usuario ya existe." in Spanish.
  return words.english != nullptr ? words.english : error.ErrorMessage;
}

}  // namespace

std::optional<std::string> MessageForPlayer(const PlayFabError& error, int language) {
  const CodeWords* words = Find(kShownOnTheMenu, error.ErrorCode);
  if (words == nullptr) {
    return std::nullopt;
  }
  return InLanguage(*words, error, language);
}

// The same code can read differently here: for 1058 the English pop-up says "Name not avaliable",
// while this panel shows the error's own message.
std::string NameRefusalForPlayer(const PlayFabError& error, int language) {
  if (const CodeWords* words = Find(kNameRefusals, error.ErrorCode)) {
    return InLanguage(*words, error, language);
  }
  return SpeaksSpanish(language) ? kNameRefusedSpanish : error.ErrorMessage;
}

}  // namespace torchward
