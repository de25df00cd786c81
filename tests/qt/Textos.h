// The windows' texts in the language the tests run in (Spanish unless --kavrel-ingles): a text
// as the sources write it, or its translation.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

namespace kavrel::pruebas {

inline QString Tr(const char* contexto, const char* texto) {
  return QCoreApplication::translate(contexto, texto);
}
inline std::string TrS(const char* contexto, const char* texto) {
  return Tr(contexto, texto).toStdString();
}

}  // namespace kavrel::pruebas
