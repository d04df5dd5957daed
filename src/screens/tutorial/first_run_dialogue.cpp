/*
 * Holds the tutorial's words as plain data and picks one of two lists by language. Both lists
 * carry six sentences on the same subjects in the same order. DialogueManager remembers a sentence
 * by its index, so a change of language midway reads the same place in the other list: index 2 is
 * about potions in both. A sentence added to or moved in one list needs the same change in the
 * other.
 */
#include "screens/tutorial/first_run_dialogue.h"

#include "content/content_selection.h"

namespace torchward {

// The sentences are long, so their literals run over several lines.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
Dialogue FirstRunDialogue(std::int32_t language) {
  if (SpeaksSpanish(language)) {
    // Neighbouring literals without a comma join into one sentence, so a lost comma would merge
    // two and shift those after it.
    return {"Viejo Portaantorchas",
            {
                "Bienvenido, joven. Toca una carta junto a tu héroe, o usa las flechas, para ir "
                "hacia ella.",
                "Si luchas con un arma, se desgasta con cada golpe. Sin arma, pagas el golpe con "
                "tu vida.",
                "Las pociones curan tus heridas.",
                "Cada moneda vuelve más fiera la mazmorra, y al caer, todas van a tu bolsa.",
                "Tras diez pasos, el botón de habilidad está listo. Úsalo cuando la lucha se ponga "
                "fea.",
                "Los cofres guardan botín para quien se atreva a abrirlos. ¡Adelante!",
            }};
  }
  return {
      "Old Torchbearer",
      {
          "Welcome, young one. Tap a card next to your hero, or use the arrow keys, to go there.",
          "Fight with a weapon and it wears down with every blow. Unarmed, you pay for the blow "
          "with your health.",
          "Potions heal your wounds.",
          "Every coin makes the dungeon fiercer, and when you fall they all go to your wallet.",
          "After ten walks your ability button is ready. Use it when the fight turns grim.",
          "Chests hold loot for those who dare to open them. Off you go!",
      }};
}
// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace torchward
