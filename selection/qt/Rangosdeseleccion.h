// The selection-criteria dialog: ranges of each quantity, or a percentage around each quantity's
// mean over the full set, for the reduced set.
#pragma once

#include <QDialog>

#include <vector>

#include "calc/ConjuntoResultados.h"
#include "calc/Servicios.h"
#include "selection/Criterios.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kavrel {

class TFormRangos : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRangos(const TServicios& servicios, QWidget* parent = nullptr);

  // Shows the dialog modally over the full set 'completo' (its means, and which quantities have
  // results); QDialog::Accepted when it closed with OK, and then FCriterios holds the criteria.
  int Muestra(const TConjuntoResultados& completo);

  // The bounds and flags read when the dialog last closed with OK (the fields FMinCM ... and
  // FBuscaCM ... of the dialog); they change only then.
  TCriterios FCriterios;

  QTabWidget* Opciones;  // pages "Búsqueda en rangos" (0) and "Búsqueda en valores medios" (1)
  QCheckBox* CMutua;
  QCheckBox* CPropia;
  QCheckBox* IParasita;
  QLineEdit* CMMin;
  QLineEdit* CMMax;
  QLineEdit* CPMin;
  QLineEdit* CPMax;
  QLineEdit* IPMin;
  QLineEdit* IPMax;
  // The AC resistance's rows, shown only when the full set has its values.
  QCheckBox* RAlterna;
  QLineEdit* RAMin;
  QLineEdit* RAMax;
  QLabel* ValMedCM;
  QLabel* ValMedCP;
  QLabel* ValMedIP;
  QLabel* ValMedRA;
  QCheckBox* CMutuaVM;
  QCheckBox* CPropiaVM;
  QCheckBox* IParasitaVM;
  QCheckBox* RAlternaVM;
  QLineEdit* PCM;
  QLineEdit* PCP;
  QLineEdit* PIP;
  QLineEdit* PRA;
  QCheckBox* VerValoresMedios;
  QPushButton* Aceptar;
  QPushButton* Cancelar;

 public slots:
  // OK: the criteria are read and, when they are whole, the dialog closes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void FormShow();
  // Keeps each pair of edits enabled exactly while its check box is checked.
  void AplicaHabilitacion();
  // The means of the full set's quantities in their labels, or "???,???".
  void MuestraValoresMedios();
  // Reads and checks the page's inputs into FCriterios; false (with its message) keeps the
  // dialog open.
  bool LeeCriterios();

  TServicios FServicios;
  // Every widget of the AC resistance's rows on both pages.
  std::vector<QWidget*> FFilasAlterna;
  const TConjuntoResultados* FCompleto = nullptr;
};

}  // namespace kavrel
