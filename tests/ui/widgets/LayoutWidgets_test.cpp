// Widgets that lay themselves out or draw: bars, fitters, the arrow, the radar, the recycling
// list and the image materials.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UiWorld.h"
#include "ui/widgets/ImageExtensions.h"
#include "ui/widgets/InfiniteItem.h"
#include "ui/widgets/InfiniteView.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RadarView.h"
#include "ui/widgets/TextSizeFitter.h"
#include "ui/widgets/TextVerticalSizeFitter.h"
#include "ui/widgets/UIArrow.h"

namespace vornel::test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Gives each test a 1080 x 1920 root under the canvas, on which widgets are placed by plain
// coordinates. ImageExtensions keeps state between calls, so it is reset before and after each
// test.
class LayoutWidgetsTest : public UiWorld {
 public:
  LayoutWidgetsTest() {
    ImageExtensions::Reset();
    root = GameObject::CreateUI("Widgets", ui().CanvasNode());
    Place(root, 0, 0, 1080, 1920);
  }
  ~LayoutWidgetsTest() override { ImageExtensions::Reset(); }

  // With anchors and pivot at zero, x and y are the lower left corner measured from the parent's
  // lower left corner, and the size delta is the size itself. An element at (100, 100) of 400 x
  // 200 thus has its centre at (300, 200).
  static void Place(GameObject* go, float x, float y, float w, float h) {
    engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
  }
  // A null parent stands for root, not for an element without a parent.
  GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::CreateUI(name, parent != nullptr ? parent : root);
    Place(go, x, y, w, h);
    return go;
  }
  GameObject* root = nullptr;
};

TEST_F(LayoutWidgetsTest, TheProgressBarFillsByTheClampedFractionAndLabelsWholeNumbers) {
  GameObject* area = Element("Area", nullptr, 0, 0, 600, 40);
  GameObject* bar = Element("Bar", area, 0, 0, 600, 40);
  GameObject* label = Element("Label", area, 0, 0, 600, 40);
  auto& text = label->AddComponent<engine::Text>();
  auto& progress = area->AddComponent<ProgressBar>();
  // The area is 600 wide and carries the ProgressBar itself; the bar's width is a fraction of it.
  progress.Deserialize({{"fillRect", "Area"}, {"bar", "Bar"}, {"valueTxt", "Label"}, {"Max", 10}},
                       engine::FieldContext{});
  // The width is value / Max, clamped to 0..1, times 600: 2.5 / 10 gives 150, and 14.9 stops at
  // 600. The label is not clamped, it just drops the decimals, so 14.9 reads "14/10" and -3 reads
  // "-3/10".
  const struct {
    float value;
    float width;
    const char* label;
  } cases[] = {{2.5f, 150, "2/10"},
               {10, 600, "10/10"},
               {14.9f, 600, "14/10"},
               {-3, 0, "-3/10"},
               {0, 0, "0/10"}};
  for (const auto& c : cases) {
    progress.SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->GetRectTransform()->LocalRect().width, c.width) << c.value;
    EXPECT_FLOAT_EQ(bar->GetRectTransform()->LocalRect().height, 40) << c.value;
    EXPECT_EQ(text.GetText(), c.label);
  }
  // A maximum of 0 (or less) is not taken: the bar keeps a fraction it can show.
  progress.SetValue(5);
  progress.SetMax(0);
  EXPECT_FLOAT_EQ(progress.Max(), 10);
  // Takes effect without another SetValue: the kept value 5 of 20 is a quarter of 600, so 150.
  progress.SetMax(20);
  EXPECT_FLOAT_EQ(bar->GetRectTransform()->LocalRect().width, 150);
  EXPECT_EQ(text.GetText(), "5/20");
}

TEST_F(LayoutWidgetsTest, TheFontFitterPicksTheLargestSizeThatFitsWithinItsBounds) {
  // The start sizes lie on both sides of the result, so the fitter has to shrink as well as grow.
  // The last text is there for the lower bound, where it may still overflow.
  const struct {
    const char* text;
    int start;
    int minSize;
    int maxSize;
  } cases[] = {
      {"A long line of words that wraps over several lines in a small box", 60, 10, 80},
      {"Short", 12, 10, 40},
      {"Short", 12, 10, 200},
      {"Far too many words for this box at any size the fitter may take here", 40, 30, 60},
  };
  for (const auto& c : cases) {
    GameObject* go = Element("Fit", nullptr, 0, 0, 400, 100);
    auto& text = go->AddComponent<engine::Text>();
    text.SetText(c.text);
    text.SetFontSize(c.start);
    auto& fitter = go->AddComponent<TextSizeFitter>();
    fitter.minSize = c.minSize;
    fitter.maxSize = c.maxSize;
    Frames(1);
    const int size = text.FontSize();
    EXPECT_GE(size, c.minSize) << c.text;
    EXPECT_LE(size, c.maxSize) << c.text;
    // Fitting means strictly less than the box height; exactly 100 counts as too tall.
    const bool fits = text.PreferredHeight() < 100;
    // At the smallest size nothing is demanded, because the fitter may go no lower even if the
    // text overflows.
    if (size > c.minSize) {
      EXPECT_TRUE(fits) << c.text << " at " << size;
    }
    // Shows that the size is the largest possible: one step more must not fit. At maxSize, or when
    // the text does not fit anyway, there is no such step to try.
    if (size < c.maxSize && fits) {
      text.SetFontSize(size + 1);
      EXPECT_FALSE(text.PreferredHeight() < 100) << c.text << " would fit at " << size + 1;
      text.SetFontSize(size);
    }
    // The frame after Destroy lets the removal go through before the next case makes another
    // element of the same name.
    engine::Object::Destroy(go);
    Frames(1);
  }
}

TEST_F(LayoutWidgetsTest, TheFontFitterFitsAgainWhenItsRectangleChanges) {
  GameObject* go = Element("Fit", nullptr, 0, 0, 400, 400);
  auto& text = go->AddComponent<engine::Text>();
  text.SetText("Words to fit in a box that changes");
  auto& fitter = go->AddComponent<TextSizeFitter>();
  fitter.minSize = 8;
  fitter.maxSize = 300;
  Frames(1);
  const int tall = text.FontSize();
  // Nothing is called on the fitter; it has to notice the change from 400 to 60 high by itself
  // within one frame.
  go->GetRectTransform()->SetSizeDelta({400, 60});
  Frames(1);
  EXPECT_LT(text.FontSize(), tall);
  EXPECT_LT(text.PreferredHeight(), 60);
}

TEST_F(LayoutWidgetsTest, TheHeightFitterSizesOnTheSecondFrameAndAfterEachSetDirty) {
  GameObject* go = Element("Note", nullptr, 0, 0, 300, 10);
  auto& text = go->AddComponent<engine::Text>();
  text.SetFontSize(20);
  text.SetText("one two three four five six seven");
  auto& fitter = go->AddComponent<TextVerticalSizeFitter>();
  int resized = 0;
  // Added before the first frame so that no resize is missed.
  fitter.onResize.AddListener([&] { ++resized; });
  Frames(1);
  EXPECT_EQ(resized, 0);
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().height, 10);
  Frames(1);
  EXPECT_EQ(resized, 1);
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().height, text.PreferredHeight());
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().width, 300);
  EXPECT_GT(text.PreferredHeight(), 24.f);  // wrapped over more than one line
  text.SetText("one");
  // Marks the height as out of date after the text change.
  fitter.SetDirty();
  // More frames than one resize needs, so the count of 2 also shows that the fitter does not keep
  // resizing every frame.
  Frames(3);
  EXPECT_EQ(resized, 2);
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().height, 24.f);  // one line of 20 px
}

TEST_F(LayoutWidgetsTest, TheArrowStretchesFromItsStartToItsEnd) {
  GameObject* go = Element("Arrow", nullptr, 0, 0, 10, 30);
  auto& arrow = go->AddComponent<UIArrow>();
  arrow.Start(Vec2{100, 100});
  arrow.End(Vec2{400, 500});
  EXPECT_EQ(go->GetRectTransform()->AnchoredPosition(), (Vec2{100, 100}));
  // The step from start to end is (300, 400), so the length is 500 and the angle atan2(400, 300) =
  // 53.13 degrees. The original width of 10 is replaced while the height of 30 stays.
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().width, 500);
  EXPECT_FLOAT_EQ(go->GetRectTransform()->LocalRect().height, 30);
  EXPECT_NEAR(go->GetTransform().LocalRotation().EulerAngles().z, 53.130f, 0.01f);
  EXPECT_FLOAT_EQ(arrow.Length(), 2.5f);
  arrow.End(Vec2{100, 0});  // straight down
  // The direction (0, -100) is -90 degrees, which the Euler angles report as 270.
  EXPECT_NEAR(go->GetTransform().LocalRotation().EulerAngles().z, 270.f, 0.01f);
}

TEST_F(LayoutWidgetsTest, TheRadarStartsItsFirstAxisAtTheOffsetAndDrawsOneQuadPerAxis) {
  GameObject* go = Element("Radar", nullptr, 100, 100, 400, 200);
  auto& radar = go->AddComponent<RadarView>();
  std::vector<RadarView::Quad> mesh;
  radar.BuildMesh(mesh);
  EXPECT_TRUE(mesh.empty());  // no values: nothing

  // Three values put the axes 120 degrees apart; with the offset of 90 they lie at 90, 210 and 330
  // degrees. The rectangle's half sizes, 200 and 100, are the radii in x and y.
  radar.values = {1.f, 0.5f, 1.f};
  radar.angleOffset = 90;
  radar.BuildMesh(mesh);
  ASSERT_EQ(mesh.size(), 3u);
  EXPECT_NEAR(mesh[0].points[0].x, 0.f, 1e-4f);  // straight up, a full radius of 100
  EXPECT_NEAR(mesh[0].points[0].y, 100.f, 1e-4f);
  EXPECT_EQ(mesh[0].points[1], (Vec2{}));  // filled: the inner points are the centre
  // Axis 1 at 210 degrees, at half the radius: (cos 210 * 200, sin 210 * 100) / 2.
  EXPECT_NEAR(mesh[0].points[3].x, -86.6025f, 1e-3f);
  EXPECT_NEAR(mesh[0].points[3].y, -25.f, 1e-3f);

  radar.isFill = false;
  radar.fillPercent = 0.5f;
  radar.useStateLine = true;
  radar.lineWidth = 4;
  radar.lineLength = 1;
  radar.lineColor = engine::Color{1, 0, 0, 1};
  // The same vector is passed again with its three old quads; BuildMesh has to replace them, or
  // the count would be 9.
  radar.BuildMesh(mesh);
  ASSERT_EQ(mesh.size(), 6u);                     // a band and a spoke per axis
  EXPECT_NEAR(mesh[0].points[1].y, 50.f, 1e-4f);  // the band starts at half the value
  // The spoke added with axis 0 runs to axis 1; the one added with the last runs up to axis 0.
  const RadarView::Quad& lastSpoke = mesh[5];
  EXPECT_EQ(lastSpoke.color, radar.lineColor);
  EXPECT_NEAR(lastSpoke.points[0].x - lastSpoke.points[3].x, 4.f, 1e-4f);  // 4 wide across
  // Axis 0 has the value 1 and the line length is 1, so the spoke reaches the full radius of 100.
  EXPECT_NEAR(lastSpoke.points[1].y, 100.f, 1e-4f);

  // Drawn as coloured quads in window pixels around the rectangle's centre (300, 200 up).
  Frames(1);
  int quads = 0;
  // Commands from other elements are left out by comparing the source; each match adds 1.
  for (const auto& command : window.Renderer().LastFrame())
    quads += command.source == &radar && command.kind == engine::NullRenderer::Command::Kind::Quad;
  EXPECT_EQ(quads, 6);
}

TEST_F(LayoutWidgetsTest, TheRecyclingListKeepsOnlyTheLinesInViewAndReusesCells) {
  GameObject* viewport = Element("List", nullptr, 0, 0, 600, 600);
  viewport->AddComponent<engine::Image>();
  auto& scroll = viewport->AddComponent<engine::ScrollRect>();
  GameObject* content = GameObject::CreateUI("Content", viewport);
  engine::RectTransform* crt = content->GetRectTransform();
  // The content hangs from the viewport's top edge with its pivot at the top left. Cells therefore
  // have negative y, and a positive anchored y moves the content up, which scrolls down.
  crt->SetAnchorMin({0, 1});
  crt->SetAnchorMax({1, 1});
  crt->SetPivot({0, 1});
  crt->SetSizeDelta({0, 0});
  scroll.SetContent(crt);
  scroll.horizontal = false;
  auto& list = viewport->AddComponent<InfiniteView>();
  // Scroll area, content and item asset all have to be set before Init, which otherwise refuses
  // the list.
  list.SetScrollRect(&scroll);
  list.SetContent(crt);
  list.itemAsset = "System/UI/ListCell";
  list.maxPerLine = 3;
  list.viewCount = 2;
  list.topOffset = 10;
  list.cellHeightSpace = 20;
  std::vector<int> filled;
  list.onInitializeItem = [&](GameObject*, int index) { filled.push_back(index); };

  // Seven items at three per line need three lines, but with viewCount 2 just the first two lines
  // get cells, which makes six.
  list.Init(7);
  EXPECT_EQ(list.EffectiveCount(), 7);
  EXPECT_FLOAT_EQ(crt->LocalRect().height, 10 + 200 * 3 + 20 * 2);  // 3 lines
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.CellPosition(4), (Vec2{300, -(220) - 10 - 100}));
  ASSERT_NE(content->Find("04"), nullptr);

  // Scrolled down by one line and a bit: line 0 leaves and its cells serve line 2.
  filled.clear();
  crt->SetAnchoredPosition({0, 230});
  scroll.onValueChanged.Invoke(Vec2{0, 0.5f});
  EXPECT_EQ(list.FirstVisibleLine(), 1);
  EXPECT_EQ(filled, (std::vector<int>{6}));  // line 2 holds only index 6
  EXPECT_EQ(list.ActiveItems().size(), 4u);
  EXPECT_EQ(list.SpareCount(), 2u);
  EXPECT_EQ(content->ChildCount(), 6u);  // nothing new was made
  EXPECT_NE(content->Find("06"), nullptr);
  // The same line again changes nothing.
  scroll.onValueChanged.Invoke(Vec2{0, 0.5f});
  EXPECT_EQ(filled.size(), 1u);

  list.keepWholeLine = true;
  list.SetDataCount(7);
  // Seven is rounded up to whole lines of three, giving 9; a minViewCount of 12 then raises it
  // further.
  EXPECT_EQ(list.EffectiveCount(), 9);
  list.minViewCount = 12;
  EXPECT_EQ(list.EffectiveCount(), 12);
  filled.clear();
  list.RefreshItemInView(7);
  // Indices 7 and 8 lie past the seven data items and are there only to fill the line, so an
  // onInitializeItem handler has to cope with an index beyond its data.
  EXPECT_EQ(filled, (std::vector<int>{3, 4, 5, 6, 7, 8}));  // lines 1 and 2, whole

  // Sliding to an index puts the content's x at space - (width + space) * index over 0.5 s;
  // an index outside the list is ignored.
  list.cellWidthSpace = 10;
  list.SetCurrentPosition(2);
  // The ignored index must also leave the slide to 2 running, which ends at 10 - 420 = -410.
  list.SetCurrentPosition(99);
  Frames(3);
  EXPECT_FLOAT_EQ(crt->AnchoredPosition().x, 10 - 210 * 2);
}

TEST_F(LayoutWidgetsTest, TheRecyclingListNamesWhatIsMissing) {
  GameObject* go = Element("Broken", nullptr, 0, 0, 100, 100);
  auto& list = go->AddComponent<InfiniteView>();
  engine::LogCapture capture;
  list.Init(5);
  EXPECT_TRUE(capture.Contains(
      "InfiniteView on Broken: scroll area missing, content missing, item asset \"\""));
  // A refused Init does not take over the count of 5.
  EXPECT_EQ(list.DataCount(), 0);
}

TEST_F(LayoutWidgetsTest, ImagesTurnGreyOrDarkWithTheMaterialsOfTheMaterialAsset) {
  auto& image = Element("Icon", nullptr, 0, 0, 100, 100)->AddComponent<engine::Image>();
  ImageExtensions::SetGray(image, true);
  EXPECT_EQ(image.Material(), engine::ImageMaterial::Gray);
  EXPECT_TRUE(ImageExtensions::IsGray(image));
  EXPECT_FALSE(ImageExtensions::IsDark(image));
  // An image holds one material at a time, so dark replaces grey instead of adding to it.
  ImageExtensions::SetDark(image, true);
  EXPECT_TRUE(ImageExtensions::IsDark(image));
  EXPECT_FALSE(ImageExtensions::IsGray(image));
  ImageExtensions::SetGray(image, false);  // off removes whatever material it had
  EXPECT_EQ(image.Material(), engine::ImageMaterial::Normal);
  // An unknown material name gives an empty result.
  EXPECT_FALSE(ImageExtensions::Find("Shiny").has_value());
}

TEST_F(LayoutWidgetsTest, WithoutTheMaterialAssetImagesKeepTheirLookAndTheAssetIsNamed) {
  // The path has to change before the manager is made anew and initialized, or it would still load
  // from the old place.
  ResConst::SetDataPath((Root() / "nowhere").string());
  ResourceManager::ResetInstance();
  ResourceManager::Instance().Initialize();
  auto& image = Element("Icon", nullptr, 0, 0, 100, 100)->AddComponent<engine::Image>();
  engine::LogCapture capture;
  ImageExtensions::SetGray(image, true);
  ImageExtensions::SetDark(image, true);
  // Both calls leave the normal material in place, so a missing asset costs the effect but not the
  // image.
  EXPECT_EQ(image.Material(), engine::ImageMaterial::Normal);
  EXPECT_TRUE(
      capture.Contains("ImageExtensions: System/Material is missing; images keep their own look"));
}

}  // namespace
}  // namespace vornel::test
