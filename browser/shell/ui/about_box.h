#pragma once

#include <QDialog>

namespace vorlane {

// `TAboutBox`: the product name, the version text and an OK button. Shown modally. UI thread
// only; owned by whoever shows it.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent);
};

}  // namespace vorlane
