/*
 * Holds the menu's texts as compile-time pairs, English first and Spanish second, for the screen
 * builders to pass to word controls. Some words serve more than one control, so changing one here
 * can alter several places. The boxes they are drawn in have fixed sizes set by the builders, so a
 * longer translation has to be checked against its button or label.
 */
#pragma once

#include "content/language_word.h"

// The main menu's words in English and Spanish.
namespace torchward::menu_words {

inline constexpr LanguageWord kSubtitle{"A dungeon of cards", "Una mazmorra de cartas"};
inline constexpr LanguageWord kPlay{"Play", "Jugar"};
// Used twice: on the menu's "PlayGame" button when a saved run exists, and on "AbandonRun" in the
// question panel. The first is 160 wide and the second 190, so both languages need a short form.
inline constexpr LanguageWord kNewRun{"New run", "Nueva"};
inline constexpr LanguageWord kContinue{"Continue", "Continuar"};
// Drawn at size 28 in a box of 400 by 150.
inline constexpr LanguageWord kNewRunQuestion{
    "Start a new run? The run you left ends here, and its coins go to your wallet.",
    "¿Empezar otra partida? La que dejaste termina aquí y sus monedas van a tu bolsa."};
inline constexpr LanguageWord kKeepRun{"Keep it", "Conservar"};
inline constexpr LanguageWord kHeroes{"Heroes", "Héroes"};
inline constexpr LanguageWord kBestiary{"Bestiary", "Bestiario"};
// The daily video's caption says what one video pays (MenuManager::kGemsPerVideo); the count
// beside it is of the videos left today.
inline constexpr LanguageWord kFreeGems{"Watch a video: 10", "Mira un vídeo: 10"};
// Drawn at size 14 above the "x" count on the video button, in a box 90 wide.
inline constexpr LanguageWord kVideosLeft{"videos left", "vídeos hoy"};
inline constexpr LanguageWord kMute{"Mute", "Silencio"};
// Labels both the "SoundOn" button at the foot of the menu and the music row of the options.
inline constexpr LanguageWord kMusic{"Music", "Música"};
inline constexpr LanguageWord kDaily{"Daily", "Diario"};
inline constexpr LanguageWord kHistory{"Runs", "Partidas"};
// The foot buttons are 98 wide with text of size 18, hence a shorter word than kLeaderboards for
// the control that opens the statistics.
inline constexpr LanguageWord kRanks{"Ranks", "Ranking"};
// Serves as the foot button and, at size 40, as the title of the panel it opens.
inline constexpr LanguageWord kOptions{"Options", "Opciones"};
inline constexpr LanguageWord kYourHero{"Your hero", "Tu héroe"};

inline constexpr LanguageWord kOk{"OK", "OK"};
inline constexpr LanguageWord kClose{"Close", "Cerrar"};

inline constexpr LanguageWord kLeaderboards{"Leaderboards", "Clasificaciones"};
inline constexpr LanguageWord kRookieBoard{"Rookie", "Novatos"};
inline constexpr LanguageWord kWeeklyBoard{"Weekly", "Semanal"};
inline constexpr LanguageWord kRecordBoard{"Record", "Récord"};
inline constexpr LanguageWord kBestRunBoard{"Best run", "Mejor partida"};
inline constexpr LanguageWord kBuyMonsters{"Get monsters", "Conseguir monstruos"};
inline constexpr LanguageWord kPlace{"#", "#"};
inline constexpr LanguageWord kPlayer{"Player", "Jugador"};
inline constexpr LanguageWord kCoins{"Coins", "Monedas"};
inline constexpr LanguageWord kGems{"Gems", "Gemas"};
inline constexpr LanguageWord kPageUp{"Up", "Arriba"};
inline constexpr LanguageWord kPageDown{"Down", "Abajo"};

inline constexpr LanguageWord kAccount{"Account", "Cuenta"};
inline constexpr LanguageWord kSignIn{"Sign in", "Entrar"};
inline constexpr LanguageWord kCreateAccount{"Create account", "Crear cuenta"};
inline constexpr LanguageWord kForgotPassword{"Forgot password", "Olvidé la clave"};
inline constexpr LanguageWord kAlreadyLogged{"Your account is saved online.",
                                             "Tu cuenta está guardada en línea."};
inline constexpr LanguageWord kUsername{"User name", "Usuario"};
inline constexpr LanguageWord kPassword{"Password", "Contraseña"};
inline constexpr LanguageWord kRepeatPassword{"Repeat password", "Repite la contraseña"};
inline constexpr LanguageWord kEmail{"E-mail", "Correo"};
inline constexpr LanguageWord kRecoverPassword{"Recover password", "Recuperar contraseña"};
inline constexpr LanguageWord kSend{"Send", "Enviar"};
inline constexpr LanguageWord kBack{"Back", "Volver"};

inline constexpr LanguageWord kEffects{"Effects", "Efectos"};
inline constexpr LanguageWord kVideos{"Videos", "Vídeos"};
// OptionsPanel picks between this and kOff for the videos button, which is also built with this
// word.
inline constexpr LanguageWord kOn{"On", "Sí"};
inline constexpr LanguageWord kOff{"Off", "No"};
inline constexpr LanguageWord kLanguage{"Language", "Idioma"};

inline constexpr LanguageWord kRateTitle{"Enjoying Torchward?", "¿Te gusta Torchward?"};
// Drawn at size 26 in a box of 400 by 100.
inline constexpr LanguageWord kRateText{
    "A rating helps the game reach more players.",
    "Una valoración ayuda a que el juego llegue a más jugadores."};
inline constexpr LanguageWord kRateNow{"Rate now", "Valorar"};
inline constexpr LanguageWord kRateLater{"Later", "Más tarde"};
inline constexpr LanguageWord kRateNever{"Never", "Nunca"};

}  // namespace torchward::menu_words
