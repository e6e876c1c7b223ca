/*
 * Follows the progress window through its life: loaded hidden, shown, fed with texts and unloaded.
 * The tests drive it directly and run the event loop by hand, since paints and frame timers happen
 * only there. Painting is measured by a counter set on the label as an event filter, which is
 * compared with the time that went by.
 */
#include "ui/dialogs/form_message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

namespace zenbrio {
namespace {

QLabel* labelOf(FormMessage& form) {
  return form.findChild<QLabel*>(QStringLiteral("LabelMessage"));
}

// The starting text has full-width digits, while the tests set texts with half-width ones, so a
// window that kept an earlier message would be noticed here.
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
  // The odd size must not carry over: the second window is expected at 584 by 48 again.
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
  // After unloading, not even a hidden window of that name may be left among the top-level ones.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_NE(window->objectName(), QStringLiteral("FormMessage"));
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the label still paints itself while being counted.
    return false;
  }
};

void letEventsRunFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
}

TEST(FormMessage, FastProgressIsPaintedOnceAFrameAndItsLastStepAlways) {
  auto form = FormMessage::Load();
  form->setMessage(QStringLiteral("文字情報解析中（0％）"));
  form->showWindow();
  // Lets the paints of the first showing pass, so that the counter starts without them.
  letEventsRunFor(40);
  PaintCounter counter;
  labelOf(*form)->installEventFilter(&counter);

  QElapsedTimer clock;
  clock.start();
  for (int percent = 1; percent <= 100; ++percent) {
    const QString text = QStringLiteral("文字情報解析中（%1％）").arg(percent);
    form->setProgress(text);
    EXPECT_EQ(form->message(), text);  // the text itself follows every step
    QCoreApplication::processEvents();
  }
  const qint64 took = clock.elapsed();
  // One paint for each 16 ms, with two to spare: a run of 80 ms may paint 80 / 16 + 2 = 7 times
  // for its 100 steps.
  EXPECT_LE(counter.paints, took / 16 + 2) << took << " ms";

  // The step held back is painted once its frame has passed.
  const int before = counter.paints;
  letEventsRunFor(40);
  EXPECT_GT(counter.paints, before);
  // A label left with its updates turned off would never show a later text.
  EXPECT_TRUE(labelOf(*form)->updatesEnabled());

  // A message right after a step is painted at once, not held.
  form->setProgress(QStringLiteral(" 1行目のデータを作成しています"));
  form->setProgress(QStringLiteral(" 2行目のデータを作成しています"));
  form->setMessage(QStringLiteral("データを保存しています"));
  // Counted after the message is set, so its paint has to come in the very next round of events.
  const int held = counter.paints;
  QCoreApplication::processEvents();
  EXPECT_GT(counter.paints, held);
  FormMessage::Unload(form);
}

}  // namespace
}  // namespace zenbrio
