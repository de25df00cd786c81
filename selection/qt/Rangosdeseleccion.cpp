#include "selection/qt/Rangosdeseleccion.h"

namespace kavrel {

TFormRangos::TFormRangos(const TServicios& /*servicios*/, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Rangos..."));
}

}  // namespace kavrel
