// The results window. For now it shows the three quantities of the full set as three graphs
// kept on one current combination; the ordering tools, the layer-stack picture and the reduced
// set come with the rest of the window.
#pragma once

#include <QDialog>

#include <array>

#include "calc/Servicios.h"
#include "calc/Trabajos.h"

class QLabel;

namespace kavrel {

class TXYGraf;

class TFormResultados : public QDialog {
  Q_OBJECT

 public:
  TFormResultados(const TListasCalculo& listas, const TServicios& servicios,
                  QWidget* parent = nullptr);

  TXYGraf* CMutuas;
  TXYGraf* CPropias;
  TXYGraf* Inductancias;
  QLabel* FCuenta;  // the number of combinations

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  // Puts every graph on the current position of 'origen', or its scroll position.
  void SigueClic(TXYGraf* origen);
  void SigueScroll(TXYGraf* origen);

  const TListasCalculo& FListas;
  std::array<TXYGraf*, 3> FGraficos;
};

}  // namespace kavrel
