#pragma once
// The panel of the table canvas: table panel, the two panels of each cell,
// the raw element frame and the reset and submit buttons are all panels.
#include <string>
#include <vector>

#include <QWidget>

#include "tableform/model/canvascontrol.h"

namespace tableform {

class TBevelPanel : public QWidget, public TControlEvents {
  Q_OBJECT

 public:
  explicit TBevelPanel(QWidget* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TColor Color() const { return color_; }
  void SetColor(TColor colour);
  const TBevel& Bevel() const { return bevel_; }
  void SetBevel(const TBevel& bevel);

  // The child controls in the class library's order: those the panel draws
  // itself (labels and pictures) first, then those that are windows of their
  // own, each group in the order in which its members joined the panel. This
  // order is kept here, apart from the order of Qt's children: a control
  // that leaves and comes back joins again at the end of its group.
  int ControlCount() const;
  QWidget* Controls(int index) const;
  std::vector<QWidget*> ControlList() const;
  // Appends the controls, in that order, to `list`.
  void AppendControls(std::vector<QWidget*>& list) const;

 protected:
  bool event(QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Child widgets in joining order. A child joins at the end (Qt reports
  // each arrival once), so building a table of many cells costs the same
  // per cell; one that leaves is looked for from the end, where the last
  // made (and, when a table is freed, the first freed) stand.
  void SyncJoined() const;

  std::string caption_;
  TColor color_ = vorrel::clBtnFace;
  TBevel bevel_;
  mutable std::vector<QWidget*> joined_;
};

// True for the controls that a panel draws itself: labels and pictures.
bool IsGraphicControl(const QWidget* widget);

}  // namespace tableform
