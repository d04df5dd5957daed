/*
 * Draws small scenes into a picture in memory and judges them by reading its pixels back. The
 * fixture ties a software renderer, a camera of the same size and an empty scene together; a test
 * adds nodes, calls Draw and then looks at single pixels or counts those of a colour. Nodes stay
 * in the scene between draws, so later steps of a test change or cover what earlier ones made. The
 * tests cover placement, stacking, rotation, opacity, sprites with their placeholders, and labels,
 * which need an installed font.
 */
#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/sdl/font_locator.h"
#include "support/temporary_directory.h"

namespace torchward::sdl {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Draws into a 400x480 picture: the 540x960 design is halved and centred, with 65-pixel bars
// left and right. World (0, 0) is pixel (200, 240).
class SceneRendererTest : public ::testing::Test {
 protected:
  // SDL_ttf has to be running while fonts are open. The suite teardown comes after the last
  // fixture is destroyed, so the drawer is gone before TTF_Quit.
  static void SetUpTestSuite() { TTF_Init(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 400, 480, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface_);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_) << SDL_GetError();
    // Must match the surface, since the expected pixels rest on it: 480 / 960 = 0.5 is the smaller
    // scale against 400 / 540, so the height decides, and (400 - 270) / 2 leaves the 65-pixel
    // bars.
    runtime_.GetCamera().SetScreenSize({400, 480});
    // The builder adds nothing, so what shows on the board comes from the test's own nodes.
    runtime_.Scenes().Register("Test", [](engine::Scene&) {});
    runtime_.Scenes().LoadScene("Test");
    runtime_.Step(engine::Runtime::kFixedStep);
    fonts_ = FontLocator::Find();
    drawer_ = std::make_unique<SceneRenderer>(renderer_.get(), fonts_);
  }

  engine::Scene& Scene() { return runtime_.ActiveScene(); }

  // The position is the panel's centre, relative to the parent if there is one. World y grows
  // downwards as in the picture: {100, -200} lands at pixel (200 + 50, 240 - 100) = (250, 140).
  Node& Panel(Vec2 position, Vec2 size, Color color, Node* parent = nullptr) {
    Node& node = Scene().CreateNode("panel", parent);
    node.SetLocalPosition({position.x, position.y, 0});
    node.SetSize(size);
    node.AddComponent<engine::Image>().SetColor(color);
    return node;
  }

  void Draw() {
    drawer_->Draw(Scene(), runtime_.GetCamera(), runtime_.GetResources());
    // SDL may hold drawing commands back in a batch; the surface is read directly, so they must be
    // carried out first.
    SDL_RenderFlush(renderer_.get());
  }

  // The pitch counts bytes, so the row is found on a byte pointer before it is read as 32-bit
  // pixels. The coordinates are not checked and must lie inside the 400x480 picture.
  SDL_Color Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color color{};
    SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
  }

  // The area's right and bottom edges are exclusive, and it must lie within the picture because
  // Pixel does not check.
  int Count(const std::function<bool(SDL_Color)>& matches, SDL_Rect area = {0, 0, 400, 480}) const {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
      for (int x = area.x; x < area.x + area.w; ++x) {
        count += matches(Pixel(x, y)) ? 1 : 0;
      }
    }
    return count;
  }

  bool HasFont() const { return !fonts_.regular.empty(); }

  // Members are destroyed from the last to the first: the drawer goes before the renderer it draws
  // with, and the renderer before the surface it draws into.
  engine::Runtime runtime_;
  SurfaceHandle surface_;
  RendererHandle renderer_;
  FontFiles fonts_;
  std::unique_ptr<SceneRenderer> drawer_;
};

// The limits leave room for blending and rounding, and no pixel can pass as red, green and light
// at once. Alpha is not looked at.
bool IsRed(SDL_Color c) {
  return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsGreen(SDL_Color c) {
  return c.g > 200 && c.r < 60 && c.b < 60;
}
bool IsLight(SDL_Color c) {
  return c.r > 150 && c.g > 150 && c.b > 150;
}
bool IsLetterbox(SDL_Color c) {
  return c.r == SceneRenderer::kLetterboxColor.r && c.g == SceneRenderer::kLetterboxColor.g &&
         c.b == SceneRenderer::kLetterboxColor.b;
}

TEST_F(SceneRendererTest, PanelsLandWhereTheCameraPutsThemAndNeverOverTheBars) {
  Panel({100, -200}, {100, 100}, Color::Red());
  Draw();
  EXPECT_TRUE(IsRed(Pixel(250, 140)));  // its centre
  EXPECT_EQ(Count(IsRed), 50 * 50);     // 100 world units are 50 pixels
  // The panel covers columns 225 to 274, so 280 lies just outside it.
  EXPECT_FALSE(IsRed(Pixel(250 + 30, 140)));
  EXPECT_TRUE(IsLetterbox(Pixel(10, 240)));

  // At 1500 pixels square this would cover the whole picture, so only clipping keeps the bars.
  // Columns 65 and 334 are the first and last of the board: 65 + 270 - 1 = 334.
  Panel({0, 0}, {3000, 3000}, Color::White());
  Draw();
  EXPECT_TRUE(IsLetterbox(Pixel(10, 240)));
  EXPECT_TRUE(IsLetterbox(Pixel(390, 10)));
  EXPECT_TRUE(IsLight(Pixel(65, 0)));
  EXPECT_TRUE(IsLight(Pixel(334, 479)));
  EXPECT_EQ(Count(IsLight), 270 * 480);
}

// Under every node the board is opaque black, exactly over the design's rectangle, whatever
// the picture held before.
TEST_F(SceneRendererTest, TheBoardIsOpaqueBlackBetweenTheBars) {
  // Neither black nor opaque, so any spot that Draw misses or merely blends over spoils the exact
  // counts below.
  SDL_FillRect(surface_.get(), nullptr, SDL_MapRGBA(surface_->format, 90, 200, 30, 128));
  Draw();
  const auto isBlack = [](SDL_Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255; };
  EXPECT_EQ(Count(isBlack, {65, 0, 270, 480}), 270 * 480);
  EXPECT_EQ(Count(IsLetterbox), 2 * 65 * 480);
}

TEST_F(SceneRendererTest, LaterNodesAndHigherSortingOrdersDrawOnTop) {
  // Both panels cover the same pixels, so the centre shows whichever was drawn last: first by
  // order of creation, then by sorting order.
  Node& below = Panel({0, 0}, {100, 100}, Color::Red());
  Panel({0, 0}, {100, 100}, Color::Green());
  Draw();
  EXPECT_TRUE(IsGreen(Pixel(200, 240)));
  below.SetSortingOrder(1);
  Draw();
  EXPECT_TRUE(IsRed(Pixel(200, 240)));
}

TEST_F(SceneRendererTest, ARotationAboutTheVerticalAxisSquashesTheNodeAndItsChildren) {
  Node& card = Panel({0, 0}, {200, 100}, Color::Red());
  Panel({80, 0}, {20, 20}, Color::Green(), &card);
  Draw();
  EXPECT_TRUE(IsGreen(Pixel(240, 240)));
  // The card is 100x50 pixels and the child hides 10x10 of it, which leaves about 4900 red ones.
  const int flat = Count(IsRed);

  card.SetLocalEulerAngles({0, 60, 0});  // cos 60 = 1/2
  Draw();
  // 4900 / 2 plus the child's 5 * 10 is 2500, the whole card at 50x50. The tolerance allows about
  // two columns of 50 pixels for rounding at the edges.
  EXPECT_NEAR(Count(IsRed) + Count(IsGreen), flat / 2 + 5 * 10, 120);
  EXPECT_TRUE(IsGreen(Pixel(220, 240)));  // the child closed in on the middle
  EXPECT_FALSE(IsRed(Pixel(200 + 30, 240)));

  // The cosine of 120 degrees is -1/2, so the child's 80 units become -40, which is 20 pixels left
  // of the middle. The card's back is drawn too.
  card.SetLocalEulerAngles({0, 120, 0});  // past the edge: mirrored
  Draw();
  EXPECT_TRUE(IsGreen(Pixel(180, 240)));

  card.SetLocalEulerAngles({0, 90, 0});  // edge on: nothing to see
  Draw();
  EXPECT_EQ(Count(IsRed), 0);
}

TEST_F(SceneRendererTest, ARotationAboutZTurnsTheRectangle) {
  // The bar is 100x10 pixels. Lying flat it would cover (240, 240) and miss (200, 200); upright it
  // is the other way round.
  Node& bar = Panel({0, 0}, {200, 20}, Color::Red());
  bar.SetLocalEulerAngles({0, 0, 90});
  Draw();
  EXPECT_TRUE(IsRed(Pixel(200, 240 - 40)));
  EXPECT_FALSE(IsRed(Pixel(200 + 40, 240)));
}

TEST_F(SceneRendererTest, OpacityIsTheColourAlphaTimesTheCanvasGroups) {
  Node& group = Scene().CreateNode("group");
  group.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  Panel({0, 0}, {100, 100}, Color::White(), &group);
  // Its own half times the group's half is a quarter: 255 / 4 is about 64.
  Panel({200, 0}, {100, 100}, Color::White().WithAlpha(0.5f), &group);
  Draw();
  EXPECT_NEAR(Pixel(200, 240).r, 128, 3);  // white at half over black
  EXPECT_NEAR(Pixel(300, 240).r, 64, 3);

  group.GetComponent<engine::CanvasGroup>()->SetAlpha(0);
  Draw();
  EXPECT_EQ(Count(IsLight), 0);
}

TEST_F(SceneRendererTest, AMissingSpriteIsAPlaceholderAndOneWarning) {
  // Has to be listening before the first Draw, which is when the sprite is found missing. The
  // second Draw shows that the warning is not repeated.
  engine::LogCapture log;
  Node& node = Scene().CreateNode("ghost");
  node.SetSize({100, 100});
  node.AddComponent<engine::Image>("Sprites/no_such_sprite");
  Draw();
  Draw();
  const SDL_Color centre = Pixel(200, 240);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 255);
  ASSERT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogLevel::kWarning)[0].find("Sprites/no_such_sprite"),
            std::string::npos);
}

TEST_F(SceneRendererTest, SpritesAreLoadedTintedAndAdamagedFileIsAPlaceholder) {
  const testing::TemporaryDirectory folder;
  const std::filesystem::path& root = folder.Path();
  std::filesystem::create_directories(root / "Sprites");
  SurfaceHandle white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(white.get(), (root / "Sprites/white.png").c_str()), 0);
  std::FILE* damaged = std::fopen((root / "Sprites/broken.png").c_str(), "wb");
  ASSERT_NE(damaged, nullptr);
  // The file exists and begins as a PNG does, but no picture follows, so it is the decoding that
  // fails and not the search.
  std::fputs("\x89PNG not really", damaged);
  std::fclose(damaged);
  // Draw hands over the runtime's resources each time, so the existing drawer looks in the new
  // folder. Sprite names are relative to it and leave out the extension.
  runtime_.SetResources(std::make_unique<engine::Resources>(root));

  engine::LogCapture log;
  Node& tinted = Scene().CreateNode("tinted");
  tinted.SetSize({100, 100});
  // White times the tint is the tint itself, and the 4x4 picture is stretched over the node's
  // 50x50 pixels.
  tinted.AddComponent<engine::Image>("Sprites/white", Color::Green());
  Node& broken = Scene().CreateNode("broken");
  broken.SetLocalPosition({200, 0, 0});
  broken.SetSize({100, 100});
  broken.AddComponent<engine::Image>("Sprites/broken");
  Draw();
  EXPECT_TRUE(IsGreen(Pixel(200, 240)));
  EXPECT_EQ(Count(IsGreen), 50 * 50);
  EXPECT_EQ(Pixel(300, 240).r, 255);
  EXPECT_EQ(Pixel(300, 240).b, 255);
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
}

TEST_F(SceneRendererTest, LabelsDrawInsideTheirRectangleAsAligned) {
  if (!HasFont()) {
    GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
  }
  Node& node = Scene().CreateNode("label");
  node.SetSize({400, 100});
  auto& label = node.AddComponent<engine::Label>("Torch", 40, Color::White());
  const SDL_Rect box{200 - 100, 240 - 25, 200, 50};
  // The mean column of the light pixels, which follows the text as its alignment changes; -1 when
  // none is lit.
  auto lightX = [&] {
    long sum = 0;
    int count = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 400; ++x) {
        if (IsLight(Pixel(x, y))) {
          sum += x;
          ++count;
        }
      }
    }
    return count == 0 ? -1.0 : static_cast<double>(sum) / count;
  };
  Draw();
  const int inside = Count(IsLight, box);
  EXPECT_GT(inside, 100);
  // As many light pixels in the whole picture as in the box means that none fell outside it.
  EXPECT_EQ(Count(IsLight), inside);
  EXPECT_NEAR(lightX(), 200, 8);
  label.SetAlignment(engine::TextAlignment::kLeft);
  Draw();
  EXPECT_LT(lightX(), 160);
  label.SetAlignment(engine::TextAlignment::kRight);
  Draw();
  EXPECT_GT(lightX(), 240);
}

// The lit pixels' bounds; all zero when nothing is lit.
SDL_Rect LitBounds(const std::function<SDL_Color(int, int)>& pixel) {
  // The bounds start beyond the opposite edges, so the first lit pixel sets all four. The last
  // column and row are included: 100 to 109 is 10 wide.
  int left = 400;
  int right = -1;
  int top = 480;
  int bottom = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (IsLight(pixel(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

TEST_F(SceneRendererTest, RichTextRunsKeepTheirColoursAndLongTextWraps) {
  if (!HasFont()) {
    GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
  }
  Node& node = Scene().CreateNode("label");
  node.SetSize({300, 400});
  auto& label = node.AddComponent<engine::Label>(
      "<color=#ff0000>Fire</color> and <color=#00ff00>Moss</color>", 40, Color::White());
  Draw();
  // A low limit, since smoothed glyph edges mix with the black board and do not count as pure red
  // or green.
  EXPECT_GT(Count(IsRed), 20);
  EXPECT_GT(Count(IsGreen), 20);

  // Wrapped within 300 world units (150 pixels), the text grows down, not sideways.
  label.SetText("ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab");
  Draw();
  const SDL_Rect lit = LitBounds([this](int x, int y) { return Pixel(x, y); });
  EXPECT_LE(lit.w - 1, 150);
  EXPECT_GT(lit.h - 1, 60);  // four lines or more of 20-pixel text
}

TEST_F(SceneRendererTest, AWordTooWideForItsRectangleShrinksIntoItWhole) {
  // A missing font fails this test, where the other label tests skip.
  ASSERT_TRUE(HasFont()) << "no font installed (fonts-dejavu-core)";
  // 200x60 world units: 100x30 pixels around the centre.
  Node& node = Scene().CreateNode("label");
  node.SetSize({200, 60});
  auto& label = node.AddComponent<engine::Label>("Terminar", 48, Color::White());
  const SDL_Rect box{150, 225, 100, 30};
  auto pixel = [this](int x, int y) { return Pixel(x, y); };
  Draw();
  const int inside = Count(IsLight, box);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(Count(IsLight), inside);

  // Not allowed to shrink, the word sticks out sideways, on one line all the same.
  label.SetMinFontSize(48);
  Draw();
  EXPECT_GT(Count(IsLight), Count(IsLight, box));
  const SDL_Rect lit = LitBounds(pixel);
  EXPECT_GT(lit.w, box.w);
  // 48 world units are 24-pixel text, so lit rows within 30 pixels can only be a single line.
  EXPECT_LT(lit.h, 30);
}

TEST_F(SceneRendererTest, RenderedTextIsCachedByContent) {
  if (!HasFont()) {
    GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
  }
  Node& node = Scene().CreateNode("label");
  node.SetSize({400, 100});
  auto& label = node.AddComponent<engine::Label>("Gold 10", 30, Color::Yellow());
  Draw();
  Draw();
  EXPECT_EQ(drawer_->Text().CachedCount(), 1u);
  label.SetText("Gold 11");
  Draw();
  // The texture of the earlier text is kept, so a new text adds to the count instead of replacing
  // it.
  EXPECT_EQ(drawer_->Text().CachedCount(), 2u);
  // A fade changes only the opacity, which needs no new texture.
  label.SetColor(Color::Yellow().WithAlpha(0.3f));
  Draw();
  EXPECT_EQ(drawer_->Text().CachedCount(), 2u);
  // Text and size stay the same, so the third texture shows that the weight is told apart too.
  label.SetBold(true);
  Draw();
  EXPECT_EQ(drawer_->Text().CachedCount(), 3u);
}

}  // namespace
}  // namespace torchward::sdl
