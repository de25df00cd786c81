// GoogleTest main for the window tests: a QApplication on the offscreen platform unless another
// one is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform says what it cannot do on every showing, and Qt where it keeps its
// runtime files; the rest is printed.
void Mensaje(QtMsgType, const QMessageLogContext&, const QString& texto) {
  if (texto.startsWith(QStringLiteral("This plugin does not support")) ||
      texto.startsWith(QStringLiteral("QStandardPaths:")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(texto));
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(Mensaje);
  QApplication aplicacion(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
