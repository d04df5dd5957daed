#include "engine/ui/input_field.h"

#include <algorithm>
#include <string_view>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"

namespace torchward::engine {
namespace {

bool IsContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of text, or 0 when the bytes
// there are not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate).
std::size_t CharacterLength(std::string_view text) {
  const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrowed for some leads
  unsigned char high = 0xBF;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (text.size() < length || byteAt(1) < low || byteAt(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuationByte(byteAt(i))) {
      return 0;
    }
  }
  return length;
}

int CountCharacters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return !IsContinuationByte(static_cast<unsigned char>(c));
  }));
}

bool IsControl(std::string_view character) {
  const auto byte = static_cast<unsigned char>(character.front());
  return character.size() == 1 && (byte < 0x20 || byte == 0x7F);
}

// Whether an address may take the character next; `text` is what it holds so far.
bool EmailAllows(std::string_view text, std::string_view character) {
  if (character.size() != 1) {
    return false;
  }
  const char c = character.front();
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    return true;
  }
  if (c == '@') {
    return text.find('@') == std::string_view::npos;
  }
  if (c == '.') {
    return text.empty() || text.back() != '.';
  }
  return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

}  // namespace

void InputField::SetText(std::string_view text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) {
    Notify(valueListeners_);
  }
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  text_.clear();
  AppendAllowed(text);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  const int excess = CountCharacters(text_) - characterLimit_;
  if (characterLimit_ == 0 || excess <= 0) {
    return;
  }
  for (int i = 0; i < excess; ++i) {
    RemoveLastCharacter();
  }
  Notify(valueListeners_);
}

std::string InputField::DisplayText() const {
  if (contentType_ == InputContentType::kPassword) {
    return std::string(static_cast<std::size_t>(CountCharacters(text_)), '*');
  }
  return text_;
}

bool InputField::AcceptsClicks() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void InputField::Focus() {
  if (focused_ || !AcceptsClicks()) {
    return;
  }
  for (InputField* other : GetScene().FindComponents<InputField>()) {
    if (other != this) {
      other->EndEdit();
    }
  }
  SetFocused(true);
}

void InputField::FocusFromKeys(bool typeThisFrame) {
  Focus();
  if (!focused_) {
    return;
  }
  if (typeThisFrame) {
    ReadFrameKeys();
  } else {
    keysReadOnFrame_ = GetRuntime().GetTime().FrameCount();
  }
}

void InputField::EndEdit() {
  if (!focused_) {
    return;
  }
  SetFocused(false);
  Notify(endEditListeners_);
}

void InputField::FocusOnClick(const Scene& scene, InputField* clicked) {
  if (clicked != nullptr && clicked->AcceptsClicks()) {
    clicked->Focus();
    return;
  }
  for (InputField* field : scene.FindComponents<InputField>()) {
    field->EndEdit();
  }
}

void InputField::SetFocused(bool focused) {
  if (focused != focused_) {
    focusedCount_ += focused ? 1 : -1;
  }
  focused_ = focused;
}

InputField* InputField::FindFocused(const Scene& scene) {
  // Asked every frame; most frames no field of any scene is being edited.
  if (focusedCount_ == 0) {
    return nullptr;
  }
  for (InputField* field : scene.FindComponents<InputField>()) {
    if (field->IsFocused()) {
      return field;
    }
  }
  return nullptr;
}

void InputField::Update() {
  if (!focused_) {
    return;
  }
  if (!AcceptsClicks()) {
    EndEdit();  // locked while editing: a canvas group or the game took it away
    return;
  }
  ReadFrameKeys();
}

void InputField::ReadFrameKeys() {
  const std::int64_t frame = GetRuntime().GetTime().FrameCount();
  if (keysReadOnFrame_ == frame) {
    return;
  }
  keysReadOnFrame_ = frame;
  // The frame does not tell how typing and keys interleaved: the text goes in first.
  const Input& input = GetRuntime().GetInput();
  bool changed = AppendAllowed(input.TextTyped());
  for (Key key : input.KeysDown()) {
    if (key == Key::kBackspace) {
      changed = RemoveLastCharacter() || changed;
    }
  }
  if (changed) {
    Notify(valueListeners_);
  }
  if (focused_ && input.KeyDown(Key::kEnter)) {
    EndEdit();
  }
}

bool InputField::AppendAllowed(std::string_view text) {
  const std::size_t before = text_.size();
  int count = CountCharacters(text_);
  while (!text.empty()) {
    const std::size_t length = CharacterLength(text);
    if (length == 0) {
      text.remove_prefix(1);  // a broken byte is dropped, never stored
      continue;
    }
    const std::string_view character = text.substr(0, length);
    text.remove_prefix(length);
    if (characterLimit_ > 0 && count >= characterLimit_) {
      break;
    }
    if (IsControl(character) ||
        (contentType_ == InputContentType::kEmail && !EmailAllows(text_, character))) {
      continue;
    }
    text_ += character;
    ++count;
  }
  return text_.size() != before;
}

bool InputField::RemoveLastCharacter() {
  if (text_.empty()) {
    return false;
  }
  std::size_t start = text_.size() - 1;
  while (start > 0 && IsContinuationByte(static_cast<unsigned char>(text_[start]))) {
    --start;
  }
  text_.erase(start);
  return true;
}

void InputField::Notify(const std::vector<Listener>& listeners) const {
  // A listener may change the text, the listeners or the field; run the list as it was.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Listener> toRun = listeners;
  const std::string text = text_;
  for (const Listener& listener : toRun) {
    if (listener) {
      listener(text);
    }
  }
}

}  // namespace torchward::engine
