#pragma once

namespace torchward::engine {
class Runtime;
}

namespace torchward {

// Gives the runtime the services the game's screens reach through it: the credential store
// (the desktop keyring, or a private file), the preference store and the backend client (the
// game's own backend in the data directory, or the server the settings file names).
void ProvideGameServices(engine::Runtime& runtime);

// Runs the profile holder's creation step (load, repair, save a fresh profile where there is
// none) and prints the profile's JSON form on one line. Returns the exit code.
int PrintProfile(engine::Runtime& runtime);

}  // namespace torchward
