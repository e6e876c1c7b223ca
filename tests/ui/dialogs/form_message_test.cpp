#include "ui/dialogs/form_message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace zenbrio {
namespace {

QLabel* labelOf(FormMessage& form) {
  return form.findChild<QLabel*>(QStringLiteral("LabelMessage"));
}

void expectLaidOut(FormMessage& form) {
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("!!!"));
  EXPECT_EQ(form.size(), QSize(584, 48));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(192, 255, 192));
  QLabel* label = labelOf(form);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("文字情報解析中（０％）"));
  EXPECT_EQ(label->geometry(), QRect(8, 16, 569, 17));
  EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
}

TEST(FormMessage, EachOperationGetsAFreshLaidOutWindowWithoutAControlBox) {
  auto first = FormMessage::Load();
  expectLaidOut(*first);
  EXPECT_FALSE(first->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(first->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(first->windowFlags() & Qt::WindowMinMaxButtonsHint);

  first->setCaption(QStringLiteral("文字情報解析中 - KRB Zenbrio"));
  first->setMessage(QStringLiteral("文字情報解析中（0％）"));
  first->showWindow();
  EXPECT_TRUE(first->isVisible());
  first->resize(100, 100);
  first->setMessage(QStringLiteral("文字情報解析中（1％）"));
  EXPECT_EQ(first->message(), QStringLiteral("文字情報解析中（1％）"));
  FormMessage::Unload(first);
  EXPECT_EQ(first, nullptr);

  auto second = FormMessage::Load();
  expectLaidOut(*second);
  FormMessage::Unload(second);
}

TEST(FormMessage, ACloseRequestDoesNotTakeTheWindowAwayFromItsOperation) {
  auto form = FormMessage::Load();
  form->showWindow();
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  FormMessage::Unload(form);
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_NE(window->objectName(), QStringLiteral("FormMessage"));
}

}  // namespace
}  // namespace zenbrio
