#include "selection/qt/Rangosdeseleccion.h"

namespace kavrel {

TFormRangos::TFormRangos(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Rangos..."));
}

}  // namespace kavrel
