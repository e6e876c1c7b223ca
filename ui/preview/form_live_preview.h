#pragma once

#include <QImage>
#include <QMainWindow>
#include <memory>

#include "ui/preview/live_settings.h"

class QCheckBox;

namespace zenbrio {

class LiveAnimation;
class LivePageView;
class LiveWorker;

// The live preview: the page that "変換実行" would give with the main window's settings of the
// moment, on the A4 sheet fitted to the window, made again at every change off the window's
// thread. It writes no file of its own. Closing the window destroys it and stops its work.
class FormLivePreview : public QMainWindow {
  Q_OBJECT

 public:
  explicit FormLivePreview(LiveJob job);
  ~FormLivePreview() override;

  // The settings of the next page; the caption names their grid at once. An animation plays,
  // each of its frames converted with these settings in turn, its still areas kept still.
  void follow(LiveSettings settings);

  // The page shown, if any; and whether a page is being made or waits to be.
  const LivePage* page() const;
  bool working() const;
  // Whether the page is asked in its cells' colours ("カラー", off at first).
  bool colour() const;

 signals:
  void pageShown();
  // "カラー" was turned on or off: the next page's settings should say so.
  void colourToggled();

 private:
  void showLivePage(const LivePage& page);
  void showFrame(const QImage& frame);

  LivePageView* view_ = nullptr;
  LiveWorker* worker_ = nullptr;
  std::unique_ptr<LivePage> page_;
  LiveSettings settings_;
  LiveAnimation* animation_ = nullptr;
  QCheckBox* LiveColour = nullptr;
};

}  // namespace zenbrio
