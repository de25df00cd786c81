// The selection-criteria dialog. It opens from the results window's reduced page, which comes
// with the results window; until then the program creates it at start-up and nothing shows it.
#pragma once

#include <QDialog>

#include "calc/Servicios.h"

namespace kavrel {

class TFormRangos : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRangos(const TServicios& servicios, QWidget* parent = nullptr);
};

}  // namespace kavrel
