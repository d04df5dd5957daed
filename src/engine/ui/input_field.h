#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace torchward::engine {

class Scene;

enum class InputContentType {
  kStandard,
  kPassword,  // shown masked
  kEmail,     // takes only the characters of an address, one '@', no ".."
};

// A one-line text entry, as the account forms and the display-name panel use. A click or tap
// on its rectangle focuses it (the click dispatch finds it as it finds buttons) and a click
// anywhere else ends the editing; at most one field of a scene is focused. While focused it
// takes the frame's typed text, Backspace removes the last character and Enter ends the
// editing. Text always holds valid UTF-8 without control characters; the limit counts
// characters, not bytes. The renderer draws DisplayText(), or the placeholder while the text
// is empty.
class InputField : public Component {
 public:
  using Listener = std::function<void(const std::string&)>;

  InputField() = default;
  InputField(const InputField&) = delete;
  InputField& operator=(const InputField&) = delete;
  ~InputField() override { SetFocused(false); }

  const std::string& Text() const { return text_; }
  // Replaces the text (a headless script's "type" comes here), keeping what the content type
  // and the limit allow. Runs the value listeners when it changed; the editing goes on.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  const std::string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
  // The most characters the text may hold; 0 means no limit. A lower limit cuts the text.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  InputContentType ContentType() const { return contentType_; }
  // Applies to text entered from now on.
  void SetContentType(InputContentType type) { contentType_ = type; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // The text as the player sees it: one '*' per character for a password.
  std::string DisplayText() const;

  bool IsFocused() const { return focused_; }
  // Starts editing (and ends it on any other field of the scene) if it accepts clicks.
  void Focus();
  // Starts editing from the keys, in the frame's updates. With `typeThisFrame` the frame's
  // typing goes in as well (a letter typed on the highlighted entry is its first); without,
  // the frame's keys are not the field's (the Enter that started the editing does not end it).
  // Either way the frame's keys are read at most once, whichever runs first.
  void FocusFromKeys(bool typeThisFrame);
  // Ends editing and runs the end-edit listeners; nothing when it was not focused.
  void EndEdit();
  // Whether a click would focus it now: interactable, active and not in a locked canvas group.
  bool AcceptsClicks() const;

  // Run with the new text after each change: once per frame of typing, or per SetText.
  void OnValueChanged(Listener listener) { valueListeners_.push_back(std::move(listener)); }
  // Run with the text when editing ends: Enter, a click elsewhere, or EndEdit.
  void OnEndEdit(Listener listener) { endEditListeners_.push_back(std::move(listener)); }

  // The click dispatch's part: focuses the field that a click reached (none when it reached
  // no field) and ends the editing of the others.
  static void FocusOnClick(const Scene& scene, InputField* clicked);
  // The scene's focused field, or none.
  static InputField* FindFocused(const Scene& scene);

 protected:
  void Update() override;
  // Disabling drops the focus silently: no listener runs while a screen closes.
  void OnDisable() override { SetFocused(false); }

 private:
  // Takes the frame's typing, Backspace and Enter, once per frame.
  void ReadFrameKeys();
  // Appends what the content type and the limit allow; returns whether anything was added.
  bool AppendAllowed(std::string_view text);
  bool RemoveLastCharacter();
  void Notify(const std::vector<Listener>& listeners) const;
  void SetFocused(bool focused);

  std::string text_;
  std::string placeholder_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::kStandard;
  bool interactable_ = true;
  bool focused_ = false;
  // How many fields are focused, across every scene: none spares FindFocused its search.
  static inline std::atomic<int> focusedCount_ = 0;
  std::int64_t keysReadOnFrame_ = -1;
  std::vector<Listener> valueListeners_;
  std::vector<Listener> endEditListeners_;
};

}  // namespace torchward::engine
