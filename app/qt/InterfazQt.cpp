#include "app/qt/InterfazQt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace kavrel {

TRespuesta TInterfazQt::Mensaje(const std::string& texto, const std::string& titulo, TIcono icono,
                                TBotones botones) {
  QMessageBox caja(QApplication::activeWindow());
  caja.setWindowTitle(QString::fromStdString(titulo));
  caja.setText(QString::fromStdString(texto));
  switch (icono) {
    case TIcono::Ninguno:
      caja.setIcon(QMessageBox::NoIcon);
      break;
    case TIcono::Error:
      caja.setIcon(QMessageBox::Critical);
      break;
    case TIcono::Advertencia:
      caja.setIcon(QMessageBox::Warning);
      break;
    case TIcono::Pregunta:
      caja.setIcon(QMessageBox::Question);
      break;
    case TIcono::Informacion:
      caja.setIcon(QMessageBox::Information);
      break;
  }
  switch (botones) {
    case TBotones::Aceptar:
      caja.setStandardButtons(QMessageBox::Ok);
      break;
    case TBotones::SiNo:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case TBotones::SiNoCancelar:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // The buttons in the program's language, whatever translations the system has, each with its
  // letter (Alt+S, Alt+N, Alt+C, Alt+A in Spanish; Alt+Y, Alt+N, Alt+C, Alt+O in English).
  const std::pair<QMessageBox::StandardButton, const char*> textos[] = {
      {QMessageBox::Ok, QT_TRANSLATE_NOOP("TInterfazQt", "&Aceptar")},
      {QMessageBox::Yes, QT_TRANSLATE_NOOP("TInterfazQt", "&Sí")},
      {QMessageBox::No, QT_TRANSLATE_NOOP("TInterfazQt", "&No")},
      {QMessageBox::Cancel, QT_TRANSLATE_NOOP("TInterfazQt", "&Cancelar")}};
  for (const auto& [boton, textoBoton] : textos)
    if (QAbstractButton* b = caja.button(boton)) b->setText(QCoreApplication::translate("TInterfazQt", textoBoton));
  switch (caja.exec()) {
    case QMessageBox::Yes:
      return TRespuesta::Si;
    case QMessageBox::No:
      return TRespuesta::No;
    case QMessageBox::Cancel:
      return TRespuesta::Cancelar;
    default:
      return botones == TBotones::SiNoCancelar ? TRespuesta::Cancelar : TRespuesta::Aceptar;
  }
}

std::optional<std::string> TInterfazQt::EligeArchivo(TDialogoArchivo dialogo,
                                                     const std::string& nombreInicial) {
  QFileDialog caja(QApplication::activeWindow());
  // Any name may be typed: the program itself says when a file to open does not exist, and asks
  // before a file is overwritten.
  caja.setFileMode(QFileDialog::AnyFile);
  caja.setOption(QFileDialog::DontConfirmOverwrite);
  caja.setAcceptMode(dialogo == TDialogoArchivo::Abrir ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
  switch (dialogo) {
    case TDialogoArchivo::Abrir:
      // The extension is added after, and only when the name as typed is not a file.
      caja.setNameFilters({QCoreApplication::translate("TInterfazQt", "Archivos Kavrel 1.0 (*.KVR *.kvr)"),
                           QCoreApplication::translate("TInterfazQt", "Todos los archivos (*)")});
      caja.setWindowTitle(QCoreApplication::translate("TInterfazQt", "Abrir"));
      break;
    case TDialogoArchivo::Guardar:
      caja.setNameFilters({QCoreApplication::translate("TInterfazQt", "Archivos Kavrel 1.0 (*.KVR *.kvr)"),
                           QCoreApplication::translate("TInterfazQt", "Todos los archivos (*)")});
      caja.setDefaultSuffix(QStringLiteral("KVR"));
      caja.setWindowTitle(QCoreApplication::translate("TInterfazQt", "Guardar como"));
      break;
    case TDialogoArchivo::ExportarCsv:
      caja.setNameFilters({QCoreApplication::translate("TInterfazQt", "Valores separados por comas (*.csv)"),
                           QCoreApplication::translate("TInterfazQt", "Todos los archivos (*)")});
      caja.setDefaultSuffix(QStringLiteral("csv"));
      caja.setWindowTitle(QCoreApplication::translate("TInterfazQt", "Exportar"));
      break;
    case TDialogoArchivo::GuardarImagen:
      // The format goes by the extension typed; a name without one is PNG.
      caja.setNameFilters({QCoreApplication::translate("TInterfazQt", "Imágenes PNG (*.png)"),
                           QCoreApplication::translate("TInterfazQt", "Imágenes JPEG (*.jpg *.jpeg)"),
                           QCoreApplication::translate("TInterfazQt", "Mapas de bits (*.bmp)"),
                           QCoreApplication::translate("TInterfazQt", "Todos los archivos (*)")});
      caja.setDefaultSuffix(QStringLiteral("png"));
      caja.setWindowTitle(QCoreApplication::translate("TInterfazQt", "Guardar imagen"));
      break;
    case TDialogoArchivo::ExportarSpice:
      caja.setNameFilters({QCoreApplication::translate("TInterfazQt", "Modelos SPICE (*.lib *.cir *.sp)"),
                           QCoreApplication::translate("TInterfazQt", "Todos los archivos (*)")});
      caja.setDefaultSuffix(QStringLiteral("lib"));
      caja.setWindowTitle(QCoreApplication::translate("TInterfazQt", "Exportar modelo SPICE"));
      break;
  }
  QSettings ajustes(QStringLiteral("kavrel"), QStringLiteral("kavrel"));
  const QString clave = QStringLiteral("dialogos/carpeta");
  const QString inicial =
      NombreEnCarpeta(QString::fromStdString(nombreInicial), ajustes.value(clave).toString());
  if (!inicial.isEmpty()) caja.selectFile(inicial);
  if (caja.exec() != QDialog::Accepted || caja.selectedFiles().isEmpty()) return std::nullopt;
  const QString elegido = caja.selectedFiles().first();
  ajustes.setValue(clave, QFileInfo(elegido).absolutePath());
  return (dialogo == TDialogoArchivo::Abrir ? ArchivoParaAbrir(elegido) : elegido).toStdString();
}

QString NombreEnCarpeta(const QString& nombre, const QString& carpeta) {
  if (carpeta.isEmpty() || nombre.contains(QLatin1Char('/')) || !QFileInfo(carpeta).isDir())
    return nombre;
  return QDir(carpeta).filePath(nombre);
}

QString ArchivoParaAbrir(const QString& escrito) {
  const QFileInfo archivo(escrito);
  if (archivo.exists() || !archivo.suffix().isEmpty()) return escrito;
  return escrito + QStringLiteral(".KVR");
}

void TInterfazQt::Pita() {
  QApplication::beep();
}

}  // namespace kavrel
