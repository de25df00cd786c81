// The results window. Until the window with its graphs lands, it shows a summary of each list.
#pragma once

#include <QDialog>

#include "Trabajos.h"

class QLabel;

namespace kavrel {

class TFormResultados : public QDialog {
  Q_OBJECT

 public:
  explicit TFormResultados(const TListasCalculo& listas, QWidget* parent = nullptr);

  // The summary of the lists as they are now.
  QString Resumen() const;

  QLabel* FTexto;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  const TListasCalculo& FListas;
};

}  // namespace kavrel
