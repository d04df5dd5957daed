/*
 * Holds the word pairs that the menu scene and its panels pass to WordText and WordButton, whose
 * MenuText then picks one half by language. The pairs are filled by position, English first, so
 * swapped texts would compile and show the wrong language.
 */
#pragma once

#include "screens/menu_text.h"

// The main menu's words in English and Spanish.
namespace torchward::menu_words {

inline constexpr MenuWord kSubtitle{"A dungeon of cards", "Una mazmorra de cartas"};
inline constexpr MenuWord kPlay{"Play", "Jugar"};
// The caption of "PlayGame" when a saved run exists and kContinue has the main button; without
// one, kPlay is used.
inline constexpr MenuWord kNewRun{"New run", "Nueva"};
inline constexpr MenuWord kContinue{"Continue", "Continuar"};
inline constexpr MenuWord kHeroes{"Heroes", "Héroes"};
inline constexpr MenuWord kBestiary{"Bestiary", "Bestiario"};
inline constexpr MenuWord kFreeGems{"Free gems", "Gemas gratis"};
inline constexpr MenuWord kMute{"Mute", "Silencio"};
// Used twice: on the control that turns the music on and as the caption of the volume row in the
// options.
inline constexpr MenuWord kMusic{"Music", "Música"};
inline constexpr MenuWord kDaily{"Daily", "Diario"};
inline constexpr MenuWord kHistory{"Runs", "Partidas"};
inline constexpr MenuWord kRanks{"Ranks", "Ranking"};
// Both the button at the foot of the menu and the title of the panel it opens.
inline constexpr MenuWord kOptions{"Options", "Opciones"};
inline constexpr MenuWord kYourHero{"Your hero", "Tu héroe"};

inline constexpr MenuWord kOk{"OK", "OK"};
inline constexpr MenuWord kClose{"Close", "Cerrar"};

inline constexpr MenuWord kLeaderboards{"Leaderboards", "Clasificaciones"};
inline constexpr MenuWord kLeaderboardsOnline{"The leaderboards come with the online account.",
                                              "Las clasificaciones llegan con la cuenta en línea."};

inline constexpr MenuWord kEffects{"Effects", "Efectos"};
inline constexpr MenuWord kVideos{"Videos", "Vídeos"};
// The caption "ToggleVideos" is built with.
inline constexpr MenuWord kOn{"On", "Sí"};
inline constexpr MenuWord kOff{"Off", "No"};
inline constexpr MenuWord kLanguage{"Language", "Idioma"};

inline constexpr MenuWord kRateTitle{"Enjoying Torchward?", "¿Te gusta Torchward?"};
inline constexpr MenuWord kRateText{"A rating helps the game reach more players.",
                                    "Una valoración ayuda a que el juego llegue a más jugadores."};
inline constexpr MenuWord kRateNow{"Rate now", "Valorar"};
inline constexpr MenuWord kRateLater{"Later", "Más tarde"};
inline constexpr MenuWord kRateNever{"Never", "Nunca"};

}  // namespace torchward::menu_words
