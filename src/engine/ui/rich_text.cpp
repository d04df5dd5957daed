#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace torchward::engine {
namespace {

enum class TagKind { kColor, kBold, kUnderline };

// One tag read from between '<' and '>'.
struct Tag {
  TagKind kind = TagKind::kBold;
  bool closing = false;
  Color color;  // for an opening colour tag
};

// One open tag: the style stack is the list of these, the innermost last.
struct OpenTag {
  TagKind kind;
  Color color;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<TagKind> KindNamed(std::string_view name) {
  if (EqualsIgnoringCase(name, "color")) {
    return TagKind::kColor;
  }
  if (EqualsIgnoringCase(name, "b")) {
    return TagKind::kBold;
  }
  if (EqualsIgnoringCase(name, "u")) {
    return TagKind::kUnderline;
  }
  return std::nullopt;
}

// Reads the inside of a tag ("b", "/color", "color=#FF0000"); none when it is not one we
// understand, so the caller leaves it as text.
std::optional<Tag> ReadTag(std::string_view inside) {
  Tag tag;
  if (!inside.empty() && inside.front() == '/') {
    tag.closing = true;
    inside.remove_prefix(1);
  }
  const std::size_t equals = inside.find('=');
  const std::string_view name = inside.substr(0, equals);
  const std::optional<TagKind> kind = KindNamed(name);
  if (!kind) {
    return std::nullopt;
  }
  tag.kind = *kind;
  if (equals == std::string_view::npos) {
    // Only closing tags and the style switches go without a value.
    if (!tag.closing && tag.kind == TagKind::kColor) {
      return std::nullopt;
    }
    return tag;
  }
  if (tag.closing || tag.kind != TagKind::kColor) {
    return std::nullopt;
  }
  const std::optional<Color> color = Color::Parse(inside.substr(equals + 1));
  if (!color) {
    return std::nullopt;
  }
  tag.color = *color;
  return tag;
}

class RunBuilder {
 public:
  explicit RunBuilder(Color baseColor) : baseColor_(baseColor) {}

  void Append(std::string_view text) {
    if (text.empty()) {
      return;
    }
    TextRun style = CurrentStyle();
    if (!runs_.empty() && SameStyle(runs_.back(), style)) {
      runs_.back().text += text;
      return;
    }
    style.text = std::string(text);
    runs_.push_back(std::move(style));
  }

  void Apply(const Tag& tag) {
    if (!tag.closing) {
      open_.push_back({tag.kind, tag.color});
      return;
    }
    // The innermost open tag of the same kind; a closing tag with none is dropped.
    const auto innermost = std::find_if(open_.rbegin(), open_.rend(), [&tag](const OpenTag& open) {
      return open.kind == tag.kind;
    });
    if (innermost != open_.rend()) {
      open_.erase(std::next(innermost).base());
    }
  }

  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  TextRun CurrentStyle() const {
    TextRun style{{}, baseColor_, false, false};
    for (const OpenTag& open : open_) {
      switch (open.kind) {
        case TagKind::kColor:
          style.color = open.color;  // the innermost colour wins
          break;
        case TagKind::kBold:
          style.bold = true;
          break;
        case TagKind::kUnderline:
          style.underline = true;
          break;
      }
    }
    return style;
  }

  static bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.bold == b.bold && a.underline == b.underline;
  }

  Color baseColor_;
  std::vector<OpenTag> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  RunBuilder builder(baseColor);
  std::size_t plainStart = 0;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) {
      break;  // no tag can follow: the rest is text
    }
    const std::optional<Tag> tag = ReadTag(text.substr(at + 1, close - at - 1));
    if (!tag) {
      ++at;  // this '<' is text; a tag may still start at a later one
      continue;
    }
    builder.Append(text.substr(plainStart, at - plainStart));
    builder.Apply(*tag);
    at = close + 1;
    plainStart = at;
  }
  builder.Append(text.substr(plainStart));
  return builder.Take();
}

std::string StripRichText(std::string_view text) {
  std::string stripped;
  for (const TextRun& run : ParseRichText(text, Color::White())) {
    stripped += run.text;
  }
  return stripped;
}

}  // namespace torchward::engine
