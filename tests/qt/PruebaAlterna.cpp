// The AC resistance in the windows: switched on in the main window, shown as a fourth graph and
// key in the results window, a fourth row of the criteria dialog, and judged by the optimal
// orders; without it the windows are the three quantities' ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include "app/qt/Main.h"
#include "calc/Control.h"
#include "calc/Mensajes.h"
#include "calc/OrdenConjunto.h"
#include "results/qt/Resultados.h"
#include "selection/Pareto.h"
#include "selection/qt/Rangosdeseleccion.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/DisenoBanco.h"
#include "xygraf/qt/XYGraf.h"

namespace kavrel {
namespace {

using pruebas::TRegistroMensajes;

// The results window over a real run of 3 + 3 layers, with or without the AC resistance.
class Alterna : public ::testing::Test {
 protected:
  void Abre(bool alterna) {
    TControl control;
    ASSERT_TRUE(CalculaTodo(3, FListas, control, alterna));
    FVentana.SetFormRangos(&FRangos);
    FVentana.FRecalculado = true;
    FVentana.show();
    FVentana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FVentana));
  }
  void TearDown() override { FVentana.hide(); }

  TRegistroMensajes FInterfaz;
  TListasCalculo FListas;
  TFormRangos FRangos{TServicios{FInterfaz, '.'}};
  TFormResultados FVentana{FListas, TServicios{FInterfaz, '.'}};
};

TEST_F(Alterna, SinElla) {
  Abre(false);
  EXPECT_FALSE(FVentana.BotonOrdenRA->isVisibleTo(&FVentana));
  for (TPaginaResultados* pagina : {FVentana.FCompleta, FVentana.FReducida})
    EXPECT_TRUE(pagina->Grafico(TMagnitud::RA)->isHidden());
  // Three graphs beside the stack, as always.
  const QImage imagen = FVentana.ImagenPagina();
  int alto = 0;
  for (TXYGraf* g : {FVentana.CMutuas, FVentana.CPropias, FVentana.Inductancias})
    alto += g->Imagen().height();
  EXPECT_EQ(imagen.height(), std::max(alto, 17 * 6 + 1));
}

TEST_F(Alterna, CuartoGraficoYClave) {
  Abre(true);
  TXYGraf* ra = FVentana.FCompleta->Grafico(TMagnitud::RA);
  ASSERT_TRUE(FVentana.BotonOrdenRA->isVisibleTo(&FVentana));
  ASSERT_FALSE(ra->isHidden());
  EXPECT_EQ(ra->List(), &FListas.FCompleto.Lista(TMagnitud::RA));
  EXPECT_EQ(ra->Caption().toStdString(), std::string(mensajes::TituloResistencia) + "   Rdc " +
                                             FormateaValor(FListas.FResistenciaContinua, '.') +
                                             " mOhm");
  // Linked like the other three: a click on it moves them; its key sorts the set by it.
  QWidget* imagen = ra->ControlImagen();
  const QPoint punto(imagen->width() / 2, imagen->height() / 3);
  QTest::mouseMove(imagen, punto);
  QTest::mouseClick(imagen, Qt::LeftButton, {}, punto);
  EXPECT_EQ(FVentana.CMutuas->Position(), ra->Position());
  EXPECT_EQ(FVentana.FCompleta->Actual(), ra->Position());
  QTest::mouseClick(FVentana.BotonOrdenRA, Qt::LeftButton);
  EXPECT_EQ(FListas.FCompleto.FOrden, TOrden::orRAAsc);
  EXPECT_EQ(ra->MinPos(), 0U);
  EXPECT_EQ(FVentana.GlifosMostrados()[Indice(TMagnitud::RA)], TGlifo::AscenActivo);
  // The copied line ends with it.
  FVentana.FCompleta->PonActual(2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("; RA ")));
  EXPECT_TRUE(QApplication::clipboard()->text().endsWith(QStringLiteral(" mOhm")));

  // The optimal orders judge it: the reduced set is the core's front of the four quantities.
  FVentana.PageGraficos->setCurrentIndex(1);
  FVentana.Optimas->click();
  EXPECT_EQ(FListas.FReducido.Cuenta(),
            static_cast<std::int64_t>(
                PosicionesOptimas(FListas.FCompleto, {true, true, true, true}).size()));
  EXPECT_FALSE(FVentana.FReducida->Grafico(TMagnitud::RA)->isHidden());
  EXPECT_EQ(FListas.FReducido.Lista(TMagnitud::RA).size(),
            static_cast<std::size_t>(FListas.FReducido.Cuenta()));
  EXPECT_TRUE(FVentana.BotonOrdenRA->isEnabled());
}

// The criteria dialog has its fourth row when the full set has the AC resistance, and a range of
// it builds the reduced set.
TEST_F(Alterna, CriterioDeResistencia) {
  Abre(true);
  FVentana.PageGraficos->setCurrentIndex(1);
  const TListaResultados& ra = FListas.FCompleto.Lista(TMagnitud::RA);
  double minimo = ra[0].Valor(), maximo = ra[0].Valor();
  for (const TResultado& r : ra) {
    minimo = std::min(minimo, r.Valor());
    maximo = std::max(maximo, r.Valor());
  }
  const double medio = (minimo + maximo) / 2;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(QApplication::activeModalWidget(), &FRangos);
    EXPECT_TRUE(FRangos.RAlterna->isVisible());
    EXPECT_TRUE(FRangos.RAlterna->isEnabled());
    FRangos.Opciones->setCurrentIndex(0);
    FRangos.CPropia->setChecked(false);
    FRangos.IParasita->setChecked(false);
    FRangos.CMMin->setText(QStringLiteral("0"));
    FRangos.CMMax->setText(QStringLiteral("1e9"));
    FRangos.RAMin->setText(QString::number(minimo, 'g', 17));
    FRangos.RAMax->setText(QString::number(medio, 'g', 17));
    QTest::mouseClick(FRangos.Aceptar, Qt::LeftButton);
    if (FRangos.isVisible()) FRangos.reject();
  });
  QTest::mouseClick(FVentana.Criterios, Qt::LeftButton);
  EXPECT_TRUE(FInterfaz.Mensajes.empty()) << FInterfaz.Unico();
  const TListaResultados& reducida = FListas.FReducido.Lista(TMagnitud::RA);
  ASSERT_FALSE(reducida.empty());
  std::int64_t dentro = 0;
  for (const TResultado& r : ra)
    dentro += r.Valor() <= medio ? 1 : 0;
  EXPECT_EQ(FListas.FReducido.Cuenta(), dentro);
  for (const TResultado& r : reducida)
    EXPECT_LE(r.Valor(), medio);
}

// In the main window: the check box switches the quantity and its two fields on, the menu item
// follows it, and a saved design keeps it.
TEST(AlternaPrincipal, CasillaCamposYMenu) {
  TRegistroMensajes interfaz;
  TFormMain ventana{TServicios{interfaz, '.'}};
  ventana.show();
  EXPECT_FALSE(ventana.Resistencia->isChecked());
  EXPECT_FALSE(ventana.GroupBoxAlterna->isEnabled());
  EXPECT_EQ(ventana.Frecuencia->text(), "100");
  EXPECT_EQ(ventana.TemperaturaCobre->text(), "100");
  QTest::mouseClick(ventana.Resistencia, Qt::LeftButton);
  EXPECT_TRUE(ventana.FDiseno.Resistencia());
  EXPECT_TRUE(ventana.GroupBoxAlterna->isEnabled());
  EXPECT_TRUE(ventana.ResistenciaAlterna1->isChecked());
  ventana.Frecuencia->setFocus();
  ventana.Frecuencia->selectAll();
  QTest::keyClicks(ventana.Frecuencia, "250");
  EXPECT_EQ(ventana.FDiseno.Texto(TCampo::Frecuencia), "250");
  EXPECT_TRUE(ventana.FDiseno.Modificado(TCampo::Frecuencia));
  ventana.ResistenciaAlterna1->trigger();
  EXPECT_FALSE(ventana.Resistencia->isChecked());
  EXPECT_FALSE(ventana.FDiseno.Resistencia());
  EXPECT_FALSE(ventana.GroupBoxAlterna->isEnabled());
  ventana.hide();
}

}  // namespace
}  // namespace kavrel
