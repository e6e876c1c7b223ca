#pragma once

#include <QImage>
#include <QWidget>

namespace zenbrio {

// Shows a painted sheet in the middle of the widget, on the previews' light green; tells when
// its size changes, so that the next sheet fits it.
class LivePageView : public QWidget {
  Q_OBJECT

 public:
  explicit LivePageView(QWidget* parent);
  void showSheet(const QImage& sheet);
  const QImage& sheet() const { return sheet_; }

 signals:
  void resized(QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage sheet_;
};

}  // namespace zenbrio
