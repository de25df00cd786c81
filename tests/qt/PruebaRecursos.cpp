// Where the program finds its bitmaps: the working directory, else beside the executable, else
// its built-in copies.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <filesystem>

#include "assets/Recursos.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

TEST(Recursos, DirectorioDeTrabajoAntesQueLaCopiaPropia) {
  const fs::path carpeta = fs::temp_directory_path() / "kavrel-recursos";
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  const fs::path antes = fs::current_path();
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

  fs::current_path(antes);
  fs::remove_all(carpeta);
}

}  // namespace
}  // namespace kavrel
