#include "tests/apoyo/Ayudas.h"

namespace kavrel::pruebas {

std::string TRegistroMensajes::Unico() const {
  if (Mensajes.size() <= 1) return Mensajes.empty() ? "" : Mensajes.front().Texto;
  // Never equal to one message: the texts of all, so that a failed comparison shows them.
  std::string todos = std::to_string(Mensajes.size()) + " mensajes:";
  for (const TMensaje& m : Mensajes)
    todos += " [" + m.Texto + "]";
  return todos;
}

TListaResultados Lista(std::initializer_list<double> valores) {
  TListaResultados lista;
  std::int32_t i = 0;
  for (const double v : valores)
    lista.emplace_back(i++, v);
  return lista;
}

std::vector<std::int32_t> Indices(const TListaResultados& lista) {
  std::vector<std::int32_t> indices;
  for (const TResultado& r : lista)
    indices.push_back(r.Indice);
  return indices;
}

TTransformador DisenoValido() {
  TTransformador d;
  const char* textos[NumCampos] = {"10", "0.2", "0.1", "4", "50", "8", "20", "100", "50", "100"};
  for (int c = 0; c < NumCampos; ++c)
    d.SetTexto(static_cast<TCampo>(c), textos[c]);
  d.SetCapas(TDevanado::Primario, {"6", "4"});
  d.SetCapas(TDevanado::Secundario, {"5"});
  return d;
}

}  // namespace kavrel::pruebas
