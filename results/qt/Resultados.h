// The results window: the full set and the reduced set of a run, each on a page of three
// graphs kept on one current number with the picture of that combination's layer stack; a tool
// bar that sorts the active page's set, zooms its graphs and builds the reduced set.
#pragma once

#include <QDialog>
#include <QIcon>

#include <array>
#include <functional>

#include "calc/Servicios.h"
#include "calc/Trabajos.h"
#include "results/Orden.h"
#include "results/qt/Pagina.h"

class QAction;
class QComboBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace kavrel {

class TXYGraf;

class TFormResultados : public QDialog {
  Q_OBJECT

 public:
  TFormResultados(TListasCalculo& listas, const TServicios& servicios, QWidget* parent = nullptr);
  ~TFormResultados() override;

  // Opens the window modally at the end of a run; 'recalculado' when the run computed a
  // quantity, which puts the window back to its starting state.
  void Muestra(bool recalculado);
  // Set before the window is shown (Muestra sets it).
  bool FRecalculado = false;

  // The two pages: "Gráfico conjunto" (the full set) and "Combinaciones reducidas".
  TPaginaResultados* FCompleta;
  TPaginaResultados* FReducida;
  TPaginaResultados* PaginaActiva() const;

  QTabWidget* PageGraficos;
  QStackedWidget* FPanelesIzquierdos;
  QToolBar* ToolBar1;
  QToolButton* BotonOrdenCM;
  QToolButton* BotonOrdenCP;
  QToolButton* BotonOrdenIP;
  QToolButton* BotonOrden;
  QComboBox* ComboZoom;
  QPushButton* Criterios;

  // The full set's graphs and the reduced set's, for callers that name them.
  TXYGraf* CMutuas;
  TXYGraf* CPropias;
  TXYGraf* Inductancias;
  TXYGraf* CMutuasR;
  TXYGraf* CPropiasR;
  TXYGraf* InductanciasR;

  // Builds the reduced set when the "Criterios" button is pressed (the selection criteria);
  // nothing when unset.
  std::function<void()> FCriteriosClick;

  // The key button of a quantity.
  QToolButton* BotonDe(TMagnitud m) const;
  // The glyphs the four sort buttons show now (CM, CP, IP, direction).
  const std::array<TGlifo, 4>& GlifosMostrados() const { return FGlifos; }

  // The reduced page's graphs and number box shown and enabled, or hidden and disabled.
  void HabilitaReducidas(bool si);
  // The sort buttons and the zoom box enabled or not.
  void HabilitaHerramientas(bool si);
  // Sets up the tool bar and the side panel for the active page.
  void PreparaPagina();

 public slots:
  // The sort buttons, after their pressed state has changed.
  void BotonOrdenCMClick();
  void BotonOrdenCPClick();
  void BotonOrdenIPClick();
  void BotonOrdenClick();
  // The zoom box's text confirmed (Enter) or one of its items chosen.
  void ComboZoomAplica();

 protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void FormShow();
  void PageGraficosChange();
  void BotonClaveClick(TMagnitud m);
  void ActualizaGlifos();
  void MuestraOrden(TOrden s, bool ascendente);
  void PonGlifos(const TGlifosOrden& glifos);
  void PonGlifo(int boton, TGlifo glifo);

  TListasCalculo& FListas;
  TServicios FServicios;
  std::array<TGlifo, 4> FGlifos{};
  std::array<bool, 4> FConGlifo{};
  QAction* FAccionCriterios;  // the tool bar's place of Criterios
  bool FMostrada = false;     // shown once: the graphs' heights are set
};

}  // namespace kavrel
