#include "FormResultados.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrel {

TFormResultados::TFormResultados(const TListasCalculo& listas, QWidget* parent)
    : QDialog(parent), FListas(listas) {
  setWindowTitle(QStringLiteral("Resultados..."));
  FTexto = new QLabel;
  FTexto->setTextFormat(Qt::PlainText);
  FTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok);
  botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(FTexto);
  capa->addWidget(botones);
}

QString TFormResultados::Resumen() const {
  const QLocale local = QLocale::system();
  QString texto = QString::fromUtf8("Combinaciones: %1\n").arg(FListas.FCombinaciones.Cuenta());
  const std::pair<const char*, const TListaResultados*> cantidades[] = {
      {"Capacidad mutua (pF)", &FListas.FCMutuas},
      {"Capacidad propia (pF)", &FListas.FCPropias},
      {"Inductancia parásita (uH)", &FListas.FInductancias}};
  for (const auto& [nombre, lista] : cantidades) {
    if (lista->empty()) continue;
    std::size_t minimo = 0;
    std::size_t maximo = 0;
    double suma = 0;
    for (std::size_t i = 0; i < lista->size(); ++i) {
      const double v = (*lista)[i].Valor();
      if (v < (*lista)[minimo].Valor()) minimo = i;
      if (v > (*lista)[maximo].Valor()) maximo = i;
      suma += v;
    }
    auto numero = [&](double v) { return local.toString(v, 'g', 7); };
    texto += QString::fromUtf8(
                 "\n%1\n  mínimo: %2 (combinación %3)\n  máximo: %4 (combinación %5)"
                 "\n  media: %6\n")
                 .arg(QString::fromUtf8(nombre), numero((*lista)[minimo].Valor()))
                 .arg((*lista)[minimo].Indice)
                 .arg(numero((*lista)[maximo].Valor()))
                 .arg((*lista)[maximo].Indice)
                 .arg(numero(suma / static_cast<double>(lista->size())));
  }
  return texto;
}

void TFormResultados::showEvent(QShowEvent* evento) {
  FTexto->setText(Resumen());
  adjustSize();
  QDialog::showEvent(evento);
}

}  // namespace kavrel
