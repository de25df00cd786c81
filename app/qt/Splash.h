// The title window shown over the main window at start-up until it is clicked.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace kavrel {

// The program's title picture, 542 x 385 pixels.
QPixmap DibujaTitulo();

class TFormSplash : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSplash(QWidget* parent = nullptr);

  QLabel* Image1;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
};

}  // namespace kavrel
