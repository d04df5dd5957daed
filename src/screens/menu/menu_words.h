#pragma once

#include "screens/widgets/menu_text.h"

// The main menu's words in English and Spanish.
namespace torchward::menu_words {

inline constexpr MenuWord kSubtitle{"A dungeon of cards", "Una mazmorra de cartas"};
inline constexpr MenuWord kPlay{"Play", "Jugar"};
inline constexpr MenuWord kNewRun{"New run", "Nueva"};
inline constexpr MenuWord kContinue{"Continue", "Continuar"};
inline constexpr MenuWord kNewRunQuestion{
    "Start a new run? The run you left ends here, and its coins go to your wallet.",
    "¿Empezar otra partida? La que dejaste termina aquí y sus monedas van a tu bolsa."};
inline constexpr MenuWord kKeepRun{"Keep it", "Conservar"};
inline constexpr MenuWord kHeroes{"Heroes", "Héroes"};
inline constexpr MenuWord kBestiary{"Bestiary", "Bestiario"};
// The daily video's caption says what one video pays (MenuManager::kGemsPerVideo); the count
// beside it is of the videos left today.
inline constexpr MenuWord kFreeGems{"Watch a video: 10", "Mira un vídeo: 10"};
inline constexpr MenuWord kVideosLeft{"videos left", "vídeos hoy"};
inline constexpr MenuWord kMute{"Mute", "Silencio"};
inline constexpr MenuWord kMusic{"Music", "Música"};
inline constexpr MenuWord kDaily{"Daily", "Diario"};
inline constexpr MenuWord kHistory{"Runs", "Partidas"};
inline constexpr MenuWord kRanks{"Ranks", "Ranking"};
inline constexpr MenuWord kOptions{"Options", "Opciones"};
inline constexpr MenuWord kYourHero{"Your hero", "Tu héroe"};

inline constexpr MenuWord kOk{"OK", "OK"};
inline constexpr MenuWord kClose{"Close", "Cerrar"};

inline constexpr MenuWord kLeaderboards{"Leaderboards", "Clasificaciones"};
inline constexpr MenuWord kRookieBoard{"Rookie", "Novatos"};
inline constexpr MenuWord kWeeklyBoard{"Weekly", "Semanal"};
inline constexpr MenuWord kRecordBoard{"Record", "Récord"};
inline constexpr MenuWord kBestRunBoard{"Best run", "Mejor partida"};
inline constexpr MenuWord kBuyMonsters{"Get monsters", "Conseguir monstruos"};
inline constexpr MenuWord kPlace{"#", "#"};
inline constexpr MenuWord kPlayer{"Player", "Jugador"};
inline constexpr MenuWord kCoins{"Coins", "Monedas"};
inline constexpr MenuWord kGems{"Gems", "Gemas"};
inline constexpr MenuWord kPageUp{"Up", "Arriba"};
inline constexpr MenuWord kPageDown{"Down", "Abajo"};

inline constexpr MenuWord kAccount{"Account", "Cuenta"};
inline constexpr MenuWord kSignIn{"Sign in", "Entrar"};
inline constexpr MenuWord kCreateAccount{"Create account", "Crear cuenta"};
inline constexpr MenuWord kForgotPassword{"Forgot password", "Olvidé la clave"};
inline constexpr MenuWord kAlreadyLogged{"Your account is saved online.",
                                         "Tu cuenta está guardada en línea."};
inline constexpr MenuWord kUsername{"User name", "Usuario"};
inline constexpr MenuWord kPassword{"Password", "Contraseña"};
inline constexpr MenuWord kRepeatPassword{"Repeat password", "Repite la contraseña"};
inline constexpr MenuWord kEmail{"E-mail", "Correo"};
inline constexpr MenuWord kRecoverPassword{"Recover password", "Recuperar contraseña"};
inline constexpr MenuWord kSend{"Send", "Enviar"};
inline constexpr MenuWord kBack{"Back", "Volver"};

inline constexpr MenuWord kEffects{"Effects", "Efectos"};
inline constexpr MenuWord kVideos{"Videos", "Vídeos"};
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
