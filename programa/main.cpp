// Kavrel 1.0: start-up. Reads the command line (kavrel [ARCHIVO.KVR]), creates the program's
// windows in order, shows the main window (which shows the title window over itself once, then
// opens the file given) and runs until the main window has closed.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "app/qt/InterfazQt.h"
#include "app/qt/Main.h"
#include "app/qt/Splash.h"
#include "assets/qt/Recursos.h"
#include "calc/AsignadorSinInicio.h"
#include "calc/Regional.h"
#include "calc/qt/Progreso.h"
#include "programa/LineaOrdenes.h"
#include "programa/Traduccion.h"
#include "results/qt/Resultados.h"
#include "selection/qt/Rangosdeseleccion.h"

namespace {

// An error raised by an event handler is shown in a message box, and the program goes on.
class TAplicacion : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receptor, QEvent* evento) override {
    try {
      return QApplication::notify(receptor, evento);
    } catch (const std::exception& error) {
      MuestraError(error.what());
    } catch (...) {
      MuestraError(QCoreApplication::translate("TAplicacion", "Error desconocido").toUtf8().constData());
    }
    return false;
  }

  static void MuestraError(const char* texto) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                          QString::fromUtf8(texto));
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The command line before anything that needs a display: help, version and wrong usage are
  // answered in any terminal. Qt's own options stay in argv for QApplication.
  // The user's language, before anything is said.
  kavrel::EstableceIdioma(kavrel::IdiomaDelEntorno());
  QStringList argumentos;
  for (int i = 0; i < argc; ++i)
    argumentos << QString::fromLocal8Bit(argv[i]);
  const kavrel::TLineaOrdenes ordenes = kavrel::LeeLineaOrdenes(argumentos);
  switch (ordenes.Orden) {
    case kavrel::TPeticion::Ayuda:
    case kavrel::TPeticion::Version:
      std::fputs(ordenes.Texto.toUtf8().constData(), stdout);
      return 0;
    case kavrel::TPeticion::Error:
      std::fputs(ordenes.Texto.toUtf8().constData(), stderr);
      return kavrel::SalidaUsoIncorrecto;
    case kavrel::TPeticion::Empieza:
      break;
  }

  TAplicacion aplicacion(argc, argv);
  // The menu entry the desktop associates with the windows, and their icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("kavrel"));
  QApplication::setWindowIcon(kavrel::IconoPrograma());
  // The windows and the dialogs Qt draws for them in the user's language.
  kavrel::InstalaTraducciones(kavrel::Idioma());
  // Millions of results are written once each: huge pages spare most of the page faults.
  kavrel::EstableceConsejoMemoria(kavrel::AconsejaPaginasGrandes);
  try {
    // The services every window shares: one message sink, one decimal separator.
    kavrel::TInterfazQt interfaz;
    const kavrel::TServicios servicios{interfaz, kavrel::SeparadorDecimalSistema()};
    kavrel::TFormMain FormMain(servicios);
    kavrel::TFormProgreso FormProgreso(&FormMain);
    kavrel::TFormResultados FormResultados(FormMain.FListas, servicios, &FormMain);
    kavrel::TFormRangos FormRangos(servicios, &FormMain);
    FormResultados.SetFormRangos(&FormRangos);
    auto* FormSplash = new kavrel::TFormSplash(&FormMain);
    FormMain.SetVentanas(
        &FormProgreso, [&FormResultados](bool recalculado) { FormResultados.Muestra(recalculado); },
        FormSplash);
    if (!ordenes.Archivo.isEmpty()) FormMain.SetArchivoInicial(ordenes.Archivo);
    FormMain.show();
    aplicacion.exec();
  } catch (const std::exception& error) {
    TAplicacion::MuestraError(error.what());
  }
  return 0;
}
