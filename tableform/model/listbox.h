#pragma once
// The select control: SELECT with its OPTION elements.
#include <string>
#include <vector>

#include "tableform/model/cellobject.h"
#include "tableform/model/controls.h"

namespace tableform {

// One OPTION; the select-list dialog and the reader use the same record.
struct TOptions {
  std::string Value;  // VALUE
  std::string Text;   // the option's visible text
  bool Selected = false;

  bool operator==(const TOptions&) const = default;
};

class TCListBox : public TMouseComboBox, public TCellObject {
  Q_OBJECT

 public:
  explicit TCListBox(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::ListBox; }

  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetHTMLSize() const { return htmlSize_; }
  void SetHTMLSize(const std::string& v) { htmlSize_ = v; }
  bool GetHTMLMultiple() const { return htmlMultiple_; }
  void SetHTMLMultiple(bool v) { htmlMultiple_ = v; }
  // The options in the order in which they are written.
  const std::vector<TOptions>& GetOptions() const { return options_; }
  void SetOptions(const std::vector<TOptions>& v) { options_ = v; }
  void AddOption(const TOptions& option) { options_.push_back(option); }
  // Lists the options' texts and shows the one a browser shows in its
  // closed list: the last option marked selected, else the first.
  void ShowOptions();

 private:
  std::string htmlName_, htmlSize_;
  bool htmlMultiple_ = false;
  std::vector<TOptions> options_;
};

}  // namespace tableform
