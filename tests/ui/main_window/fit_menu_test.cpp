// The menu "変換方式": the standard way by ink or the way by shape, and what each gives.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/conversion/convert.h"
#include "core/text/result_file.h"
#include "platform/files/whole_file.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"
#include "support/fixtures.h"
#include "support/road_steps.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Every window in a test writes the same Results/cat.txt, so a text must be read before the next
// conversion replaces it.
std::string catText() {
  std::string bytes;
  EXPECT_TRUE(readWholeFile("Results/cat.txt", bytes));
  return bytes;
}

// The first conversion of cat.jpg at 30 characters after start-up, with the level-1 kanji.
class FitRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    startUp(form);
    decideKanjiDatabase(form);
    loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  }
  // Triggering a way that is already chosen leaves it chosen, so this can be called repeatedly
  // with the same name.
  std::string convertWith(const char* fit) {
    control<QAction>(form, fit)->trigger();
    convert(form);
    return catText();
  }
  FormMain form;
};

TEST(FitMenu, StandsBetweenFileAndHelpWithStandardCheckedAndTheTwoExclusive) {
  FormMain form;
  startUp(form);
  QStringList titles;
  for (QAction* menu : form.menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル"), QStringLiteral("変換方式"),
                                 QStringLiteral("表示"), QStringLiteral("ヘルプ")}));
  auto* standard = control<QAction>(form, "MnFitStandard");
  auto* shape = control<QAction>(form, "MnFitShape");
  EXPECT_EQ(standard->text(), QStringLiteral("標準"));
  EXPECT_EQ(shape->text(), QStringLiteral("形を合わせる"));
  EXPECT_TRUE(standard->isCheckable() && shape->isCheckable());
  EXPECT_TRUE(standard->isChecked());
  EXPECT_FALSE(shape->isChecked());
  // Shape is triggered twice to show that a second trigger does not uncheck it, as it would an
  // ordinary checkable item.
  const struct {
    QAction* trigger;
    bool standard, shape;
  } steps[] = {{shape, false, true}, {shape, false, true}, {standard, true, false}};
  for (const auto& step : steps) {
    step.trigger->trigger();
    EXPECT_EQ(standard->isChecked(), step.standard);
    EXPECT_EQ(shape->isChecked(), step.shape);
  }
  // The tone's item comes last, apart from the two ways, unchecked, and on its own.
  QMenu* menu = control<QMenu>(form, "MenuFit");
  ASSERT_EQ(menu->actions().size(), 4);
  EXPECT_TRUE(menu->actions()[2]->isSeparator());
  QAction* invert = menu->actions()[3];
  EXPECT_EQ(invert, control<QAction>(form, "MnInvert"));
  EXPECT_EQ(invert->text(), QStringLiteral("明暗を反転"));
  EXPECT_TRUE(invert->isCheckable());
  EXPECT_FALSE(invert->isChecked());
  // The inversion is switched on with a way checked, then both ways are triggered in turn: neither
  // choice may disturb the other.
  invert->trigger();
  EXPECT_TRUE(invert->isChecked() && standard->isChecked());
  shape->trigger();
  standard->trigger();
  EXPECT_TRUE(invert->isChecked());
}

// Works out the expected text a second time without the window, from the same grid and database,
// and compares cell by cell. This shows that the menu's choice reaches the conversion itself.
TEST_F(FitRoad, ShapeReachesTheConversionAndGivesTheSameTextEveryTime) {
  const std::string first = convertWith("MnFitShape");
  EXPECT_EQ(convertWith("MnFitShape"), first);

  // The brightness is neutral after loading.
  const WorkingState& state = form.state();
  const QImage picture = decodePicture(fixturePath(QStringLiteral("cat.jpg")));
  const GlyphLayouts layouts = measureGlyphLayouts(state.DataBase);
  // Sets no draw, so the match with the window's text also shows that the random draws play no
  // part in the way by shape.
  const ConversionRequest request{.dataBase = state.DataBase, .byShape = ShapeRequest(layouts)};
  const CellText expected = zenbrio::convert(pixelViewOf(picture), state.Grid, request).text;
  // ASSERT stops at the first differing cell and names its place, instead of reporting hundreds of
  // them.
  for (int i = 0; i < state.Grid.NumLine; ++i)
    for (int j = 0; j < state.Grid.NumChar; ++j)
      ASSERT_EQ(state.Text.value(i, j), expected.value(i, j)) << i << ", " << j;

  // Guards against a menu that changes nothing: the two ways must give different texts for this
  // picture.
  EXPECT_NE(convertWith("MnFitStandard"), first);
}

// The standard way draws at random, so texts are comparable only between first conversions. A
// second window is therefore started, and it goes to shape and back before it converts for the
// first time.
TEST_F(FitRoad, StandardAfterShapeIsTheStandardTextByteForByte) {
  const std::string standard = convertWith("MnFitStandard");
  FormMain other;
  startUp(other);
  decideKanjiDatabase(other);
  loadPicture(other, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  control<QAction>(other, "MnFitShape")->trigger();
  control<QAction>(other, "MnFitStandard")->trigger();
  convert(other);
  EXPECT_EQ(catText(), standard);
}

}  // namespace
}  // namespace zenbrio
