// Where the program finds its bitmaps: the working directory, else beside the executable, else
// the installed data folder found from the executable's, else its built-in copies. And its icon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/qt/Recursos.h"
#include "tests/apoyo/CarpetaTemporal.h"
#include "tests/apoyo/Proceso.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

// Leaves the working directory and the folders as they were, also when a check stops the test.
class TRestaura {
 public:
  TRestaura() : FAntes(fs::current_path()) {}
  ~TRestaura() {
    std::error_code ignorado;
    fs::current_path(FAntes, ignorado);
    for (const fs::path& ruta : FBorrar)
      fs::remove(ruta, ignorado);
  }
  TRestaura(const TRestaura&) = delete;
  TRestaura& operator=(const TRestaura&) = delete;
  std::vector<fs::path> FBorrar;

 private:
  fs::path FAntes;
};

TEST(Recursos, DirectorioDeTrabajoAntesQueLaCopiaPropia) {
  const pruebas::TCarpetaTemporal temporal("recursos");
  const fs::path carpeta = temporal.Ruta();
  TRestaura restaura;
  fs::current_path(carpeta);

  // Nothing here (nor beside the test program): the built-in pictures, as drawn.
  const QImage primario = CargaMapaBits(QStringLiteral("PRIMARIO.BMP"));
  ASSERT_EQ(primario.size(), QSize(46, 14));
  EXPECT_EQ(QColor(primario.pixel(0, 0)), QColor(0, 0, 0));     // the frame
  EXPECT_EQ(QColor(primario.pixel(20, 7)), QColor(0, 128, 0));  // green
  const QImage indefinido = CargaMapaBits(QStringLiteral("INDEFINIDO.BMP"));
  EXPECT_EQ(QColor(indefinido.pixel(23, 6)), QColor(0, 0, 0));  // on the diagonal
  EXPECT_EQ(QColor(indefinido.pixel(20, 3)), QColor(128, 128, 128));
  for (const char* glifo :
       {"ASCENACTIVO.BMP", "ASCENINACTIVO.BMP", "DESCENACTIVO.BMP", "DESCENINACTIVO.BMP"})
    EXPECT_EQ(CargaMapaBits(QString::fromLatin1(glifo)).size(), QSize(15, 15)) << glifo;
  EXPECT_TRUE(CargaMapaBits(QStringLiteral("NINGUNO.BMP")).isNull());

  // A file in the working directory goes first.
  QImage propio(3, 2, QImage::Format_RGB32);
  propio.fill(Qt::blue);
  ASSERT_TRUE(propio.save(QStringLiteral("SECUNDARIO.BMP"), "BMP"));
  const QImage leido = CargaMapaBits(QStringLiteral("SECUNDARIO.BMP"));
  EXPECT_EQ(leido.size(), QSize(3, 2));
  EXPECT_EQ(QColor(leido.pixel(1, 1)), QColor(Qt::blue));
}

// An installed tree keeps its bitmaps in <prefix>/share/kavrel and its executables in
// <prefix>/bin: seen from the test program, <its folder>/../share/kavrel. A name of its own, so
// that the other window tests, running meanwhile, never meet these files.
TEST(Recursos, CarpetaDeDatosInstaladaJuntoAlPrograma) {
  const std::string nombre = "KAVREL-PRUEBA-" + std::to_string(getpid()) + ".BMP";
  const fs::path programa = QCoreApplication::applicationDirPath().toStdString();
  const fs::path share = programa.parent_path() / "share";
  const fs::path datos = share / "kavrel";
  // The working folder goes after the working directory is restored.
  const pruebas::TCarpetaTemporal temporal("recursos");
  const fs::path trabajo = temporal.Ruta();
  TRestaura restaura;
  // The data folder stays in the build tree: the same tests may be running in other processes
  // (under other fonts) and using it meanwhile.
  fs::create_directories(datos);
  fs::current_path(trabajo);

  struct Caso {
    fs::path carpeta;
    QColor color;
  };
  // Each file added hides the one before: data folder, then beside the program, then here.
  const Caso casos[] = {{datos, Qt::red}, {programa, Qt::green}, {trabajo, Qt::blue}};
  for (const Caso& caso : casos)
    restaura.FBorrar.push_back(caso.carpeta / nombre);
  const QString archivo = QString::fromStdString(nombre);
  EXPECT_TRUE(CargaMapaBits(archivo).isNull());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.carpeta.string());
    QImage imagen(2, 2, QImage::Format_RGB32);
    imagen.fill(caso.color);
    ASSERT_TRUE(imagen.save(QString::fromStdString((caso.carpeta / nombre).string()), "BMP"));
    const QImage leida = CargaMapaBits(archivo);
    ASSERT_EQ(leida.size(), QSize(2, 2));
    EXPECT_EQ(QColor(leida.pixel(1, 1)), caso.color);
  }
}

TEST(Recursos, IconoDelPrograma) {
  const QIcon icono = IconoPrograma();
  EXPECT_EQ(icono.availableSizes(), (QList<QSize>{QSize(48, 48), QSize(256, 256)}));
  // The layers in the program's colours, on the core, on a transparent ground.
  struct Punto {
    int lado;
    QPoint punto;
    QColor color;
  };
  const Punto puntos[] = {
      {256, {94, 128}, QColor(0, 128, 0)},    // a primary layer
      {256, {70, 128}, QColor(255, 0, 0)},    // a secondary layer
      {256, {128, 128}, QColor(70, 80, 90)},  // the centre limb
      {48, {13, 24}, QColor(255, 0, 0)},     {48, {24, 24}, QColor(70, 80, 90)},
  };
  for (const Punto& p : puntos) {
    const QImage imagen = icono.pixmap(p.lado).toImage();
    ASSERT_EQ(imagen.size(), QSize(p.lado, p.lado));
    EXPECT_EQ(imagen.pixelColor(p.punto), p.color) << p.lado << " " << p.punto.x();
    EXPECT_EQ(imagen.pixelColor(1, 1).alpha(), 0) << p.lado;
  }
}

// The PNG sizes are the drawing of kavrel.svg, as assets/genera_iconos.sh makes them.
TEST(Recursos, IconosAlDiaConSuDibujo) {
  if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  const pruebas::TCarpetaTemporal temporal("iconos");
  const fs::path carpeta = temporal.Ruta();
  const pruebas::TSalidaProceso dibujo = pruebas::EjecutaProceso(
      "exec timeout 60 " + pruebas::Cita(KAVREL_ASSETS "/genera_iconos.sh") + " " +
          pruebas::Cita(carpeta),
      carpeta);
  ASSERT_EQ(dibujo.Estado, 0) << dibujo.Errores;
  for (const char* lado : {"48", "256"}) {
    SCOPED_TRACE(lado);
    const QString archivo = QStringLiteral("kavrel-%1.png").arg(QString::fromLatin1(lado));
    const QImage dibujado(QString::fromStdString((carpeta / archivo.toStdString()).string()));
    const QImage propio(QStringLiteral(":/iconos/") + archivo);
    ASSERT_FALSE(dibujado.isNull());
    EXPECT_EQ(propio.convertToFormat(QImage::Format_ARGB32),
              dibujado.convertToFormat(QImage::Format_ARGB32));
  }
}

}  // namespace
}  // namespace kavrel
