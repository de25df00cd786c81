// The results window as it stands: three graphs of the full set on one current combination.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "results/qt/FormResultados.h"
#include "tests/apoyo/Ayudas.h"
#include "xygraf/qt/XYGraf.h"

namespace kavrel {
namespace {

TEST(Resultados, TresGraficosEnUnaMismaCombinacion) {
  TListasCalculo listas;
  listas.FCompleto.FCombinaciones.Inicia(3, 3);
  for (int i = 0; i < 20; ++i) {
    listas.FCompleto.FCombinaciones.Agrega(7);
    listas.FCompleto.Lista(TMagnitud::CM).emplace_back(i, 100.0 + i);
    listas.FCompleto.Lista(TMagnitud::CP).emplace_back(i, 50.0 - i);
  }
  // The leakage inductance was not computed: its graph stays empty, without cursor.
  pruebas::TRegistroMensajes interfaz;
  TFormResultados ventana(listas, TServicios{interfaz, '.'});
  ventana.resize(800, 420);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  EXPECT_EQ(ventana.FCuenta->text(), "Combinaciones: 20");
  EXPECT_EQ(ventana.CMutuas->List(), &listas.FCompleto.Lista(TMagnitud::CM));
  EXPECT_EQ(ventana.CMutuas->MaxValue(), 119.0);
  EXPECT_EQ(ventana.CPropias->MinPos(), 19U);
  EXPECT_TRUE(ventana.CMutuas->ShowCursor());
  EXPECT_FALSE(ventana.Inductancias->ShowCursor());
  EXPECT_EQ(ventana.CMutuas->Caption(), "Capacidad mutua (pF)");
  EXPECT_EQ(ventana.Inductancias->Caption(), "Inductancia parásita (uH)");

  // A click on the middle of the second graph's plot puts the three graphs on that point.
  QWidget* imagen = ventana.CPropias->ControlImagen();
  const QPoint punto(imagen->width() / 2, imagen->height() / 2);
  QTest::mouseMove(imagen, punto);
  QTest::mouseClick(imagen, Qt::LeftButton, {}, punto);
  const std::uint32_t elegido = ventana.CPropias->Position();
  EXPECT_GT(elegido, 5U);
  EXPECT_LT(elegido, 15U);
  EXPECT_EQ(ventana.CMutuas->Position(), elegido);
  EXPECT_EQ(ventana.CMutuas->ActualValue(), 100.0 + elegido);
}

}  // namespace
}  // namespace kavrel
