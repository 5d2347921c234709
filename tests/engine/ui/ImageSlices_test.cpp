/*
 * Cuts a sprite into pieces and checks them, first as plain rectangle arithmetic and then through
 * the renderer. The arithmetic tests build a SliceInput, have it cut into a vector and compare
 * pieces by index, so they also fix the order: sliced pieces run from the top left, tiled ones
 * from the lower left. The renderer tests run a whole frame and pick an image's commands out of it
 * by their source. Piece rectangles have y down, while canvas positions have y up.
 */
#include "engine/ui/ImageSlices.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::testing {
namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
         std::abs(a.w - b.w) < 1e-3f && std::abs(a.h - b.h) < 1e-3f;
}

// A 64×64 sprite with the same border on all four sides; tests that need something else change the
// result before cutting.
SliceInput Input(PixelRect dst, float border, float scale = 1.f) {
  SliceInput in;
  in.dst = dst;
  in.spriteW = 64;
  in.spriteH = 64;
  in.border = {border, border, border, border};
  in.pixelScale = scale;
  return in;
}

TEST(ImageSlicesTest, SlicedKeepsTheCornersAndStretchesTheRest) {
  std::vector<SpritePiece> pieces;
  // Across, 200 - 2 × 16 leaves 168 for the centre, and the right corner starts at 10 + 200 - 16 =
  // 194. The sprite's own middle is 64 - 32 = 32.
  ImageSlices::Sliced(Input({10, 20, 200, 100}, 16), pieces);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_TRUE(Same(pieces[0].dst, {10, 20, 16, 16}));  // top left
  EXPECT_TRUE(Same(pieces[0].part, {0, 0, 16, 16}));
  EXPECT_TRUE(Same(pieces[4].dst, {26, 36, 168, 68}));  // centre
  EXPECT_TRUE(Same(pieces[4].part, {16, 16, 32, 32}));
  EXPECT_TRUE(Same(pieces[8].dst, {194, 104, 16, 16}));  // bottom right
  EXPECT_TRUE(Same(pieces[8].part, {48, 48, 16, 16}));

  SliceInput hollow = Input({0, 0, 200, 100}, 16);
  hollow.fillCenter = false;
  // The vector still holds nine pieces here, so a count of 8 also shows that a call replaces what
  // was there.
  ImageSlices::Sliced(hollow, pieces);
  EXPECT_EQ(pieces.size(), 8u);
}

TEST(ImageSlicesTest, CornersShrinkTogetherInARectangleSmallerThanThem) {
  std::vector<SpritePiece> pieces;
  ImageSlices::Sliced(Input({0, 0, 20, 100}, 16), pieces);
  // Across, 16 + 16 do not fit in 20: each becomes 10 and the middle column is empty.
  ASSERT_EQ(pieces.size(), 6u);
  // The empty column gives no pieces, which leaves 2 columns by 3 rows and makes index 1 the right
  // corner. The height of 100 has room for both borders, so the corners stay 16 tall.
  EXPECT_TRUE(Same(pieces[0].dst, {0, 0, 10, 16}));
  EXPECT_TRUE(Same(pieces[1].dst, {10, 0, 10, 16}));
  // On a half-size canvas the corners are half as big on screen.
  ImageSlices::Sliced(Input({0, 0, 200, 100}, 16, 0.5f), pieces);
  EXPECT_TRUE(Same(pieces[0].dst, {0, 0, 8, 8}));
  // Only the target shrinks with the scale; the part is still measured in sprite pixels.
  EXPECT_TRUE(Same(pieces[0].part, {0, 0, 16, 16}));
}

TEST(ImageSlicesTest, TiledRepeatsFromTheLowerLeftAndCutsTheLastTiles) {
  std::vector<SpritePiece> pieces;
  ImageSlices::Tiled(Input({0, 0, 150, 100}, 0), pieces);
  ASSERT_EQ(pieces.size(), 6u);                         // 3 across (64, 64, 22), 2 up (64, 36)
  // With y down, the lower row starts at 100 - 64 = 36.
  EXPECT_TRUE(Same(pieces[0].dst, {0, 36, 64, 64}));    // lower left, whole
  EXPECT_TRUE(Same(pieces[2].dst, {128, 36, 22, 64}));  // right, cut
  EXPECT_TRUE(Same(pieces[2].part, {0, 0, 22, 64}));
  EXPECT_TRUE(Same(pieces[3].dst, {0, 0, 64, 36}));  // top row: its top part goes
  // The row is 36 high, so it shows the tile from 64 - 36 = 28 down and joins the row below
  // without a break.
  EXPECT_TRUE(Same(pieces[3].part, {0, 28, 64, 36}));

  // With a border the corners stay whole and the edges repeat along their length.
  ImageSlices::Tiled(Input({0, 0, 160, 48}, 16), pieces);
  int topEdge = 0;
  // The bounds leave out the two corners, which end at 16 and start at 160 - 16 = 144.
  for (const auto& p : pieces)
    if (p.dst.y == 0 && p.dst.h == 16 && p.dst.x >= 16 && p.dst.Right() <= 144) ++topEdge;
  EXPECT_EQ(topEdge, 4);  // 128 wide of 32-wide tiles
}

TEST(ImageSlicesTest, ATinyTileOverAHugeRectangleStopsAtTheLimit) {
  // Uncut, this would be 100000 × 100000 pieces.
  SliceInput in = Input({0, 0, 100000, 100000}, 0);
  in.spriteW = in.spriteH = 1;
  std::vector<SpritePiece> pieces;
  ImageSlices::Tiled(in, pieces);
  EXPECT_EQ(pieces.size(), ImageSlices::kMaxPieces);
}

using SlicedImageTest = UiTest;

TEST_F(SlicedImageTest, SlicedAndTiledImagesDrawTheirPiecesThroughTheRenderer) {
  window.Renderer().Textures().SetReader([](std::string_view) {
    return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'x'});  // 64x64
  });
  GameObject* canvas = MakeCanvas("C", 0);
  Image* sliced = MakeImage(canvas, "Panel", 0, 0, 400, 300);
  sliced->SetSpritePath("UI/panel");
  // The panel gets its type and border from JSON, while the other two images have the type set
  // directly.
  nlohmann::ordered_json fields = {{"type", 1}, {"border", {12, 12, 12, 12}}};
  sliced->Deserialize(fields, FieldContext{});
  // Exactly two whole 64×64 tiles, hence the two parts counted below.
  Image* tiled = MakeImage(canvas, "Floor", 0, 400, 128, 64);
  tiled->SetSpritePath("UI/tile");
  tiled->type = Image::Type::Tiled;
  Image* plain = MakeImage(canvas, "Stretched", 0, 600, 100, 100);
  plain->SetSpritePath("UI/tile");
  plain->type = Image::Type::Sliced;  // no border: drawn whole
  app.Step();
  int slicedParts = 0, tiledParts = 0, plainDraws = 0;
  for (const auto& c : window.Renderer().LastFrame()) {
    if (c.source == sliced && c.part) ++slicedParts;
    if (c.source == tiled && c.part) ++tiledParts;
    if (c.source == plain) {
      ++plainDraws;
      EXPECT_FALSE(c.part.has_value());
      EXPECT_EQ(c.rect.w, 100.f);
    }
  }
  EXPECT_EQ(slicedParts, 9);
  EXPECT_EQ(tiledParts, 2);
  EXPECT_EQ(plainDraws, 1);

  // One negative side is enough for the whole border to be refused.
  nlohmann::ordered_json bad = {{"border", {1, 2, -3, 4}}};
  EXPECT_THROW(sliced->Deserialize(bad, FieldContext{}), FieldError);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

using TurnedImageTest = UiTest;

TEST_F(TurnedImageTest, AnImageTurnedAboutZIsDrawnTurnedAboutItsPivot) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* arrow = MakeImage(canvas, "Arrow", 100, 100, 200, 20);
  RectTransform* rt = arrow->Rect();
  rt->SetPivot({0.f, 0.5f});
  rt->SetAnchoredPosition({100, 100});
  rt->SetLocalEulerAngles({0, 0, 90});  // points straight up
  app.Step();
  const NullRenderer::Command* drawn = nullptr;
  for (const auto& c : window.Renderer().LastFrame())
    if (c.source == arrow) drawn = &c;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->kind, NullRenderer::Command::Kind::Quad);
  // From the pivot at (100, 1920 - 100) in window pixels, 200 up and 20 across.
  EXPECT_NEAR(drawn->rect.x, 90.f, 1e-3f);
  EXPECT_NEAR(drawn->rect.w, 20.f, 1e-3f);
  // The pivot is in the middle of the left edge, so after the turn the 200 length runs up from
  // 1820 to 1620 and the 20 thickness lies evenly about x = 100, from 90 to 110.
  EXPECT_NEAR(drawn->rect.y, 1620.f, 1e-3f);
  EXPECT_NEAR(drawn->rect.h, 200.f, 1e-3f);
  // Unturned again, it is a plain sprite draw.
  rt->SetLocalEulerAngles({0, 0, 0});
  app.Step();
  for (const auto& c : window.Renderer().LastFrame()) {
    if (c.source == arrow) {
      EXPECT_EQ(c.kind, NullRenderer::Command::Kind::Sprite);
    }
  }
}

}  // namespace
}  // namespace engine::testing
