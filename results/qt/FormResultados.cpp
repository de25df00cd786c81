#include "results/qt/FormResultados.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "xygraf/qt/XYGraf.h"

namespace kavrel {

TFormResultados::TFormResultados(const TListasCalculo& listas, const TServicios& servicios,
                                 QWidget* parent)
    : QDialog(parent), FListas(listas) {
  setWindowTitle(QStringLiteral("Resultados..."));
  resize(818, 433);
  auto* divisor = new QSplitter(Qt::Vertical);
  divisor->setHandleWidth(3);
  const char* titulos[] = {"Capacidad mutua (pF)", "Capacidad propia (pF)",
                           "Inductancia parásita (uH)"};
  for (std::size_t i = 0; i < FGraficos.size(); ++i) {
    auto* grafico = new TXYGraf;
    grafico->SetRefreshAlways(false);
    grafico->SetCaption(QString::fromUtf8(titulos[i]));
    grafico->SetCaptionColor(Qt::cyan);
    grafico->SetMaxValColor(Qt::white);
    grafico->SetMinValColor(Qt::white);
    grafico->SetActualValColor(Qt::green);
    grafico->SetSeparador(servicios.Separador);
    grafico->SetRefreshAlways(true);
    connect(grafico, &TXYGraf::OnClick, this, [this, grafico] { SigueClic(grafico); });
    connect(grafico, &TXYGraf::OnScrollChange, this, [this, grafico] { SigueScroll(grafico); });
    divisor->addWidget(grafico);
    FGraficos[i] = grafico;
  }
  CMutuas = FGraficos[0];
  CPropias = FGraficos[1];
  Inductancias = FGraficos[2];
  FCuenta = new QLabel;
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(2, 2, 2, 2);
  capa->addWidget(FCuenta);
  capa->addWidget(divisor, 1);
}

void TFormResultados::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  FCuenta->setText(
      QString::fromUtf8("Combinaciones: %1").arg(FListas.FCompleto.FCombinaciones.Cuenta()));
  const TListaResultados* listas[] = {&FListas.FCompleto.Lista(TMagnitud::CM),
                                      &FListas.FCompleto.Lista(TMagnitud::CP),
                                      &FListas.FCompleto.Lista(TMagnitud::IP)};
  for (std::size_t i = 0; i < FGraficos.size(); ++i) {
    TXYGraf* grafico = FGraficos[i];
    grafico->SetRefreshAlways(false);
    grafico->SetList(listas[i]);
    grafico->SetShowCursor(!listas[i]->empty());
    grafico->SetRefreshAlways(true);
    grafico->Representa();
  }
}

void TFormResultados::SigueClic(TXYGraf* origen) {
  for (TXYGraf* grafico : FGraficos)
    if (grafico != origen) grafico->SetPosition(origen->Position());
}

void TFormResultados::SigueScroll(TXYGraf* origen) {
  for (TXYGraf* grafico : FGraficos)
    if (grafico != origen && grafico->Range() == origen->Range())
      grafico->SetScrollPosition(origen->GetScrollPosition());
}

}  // namespace kavrel
