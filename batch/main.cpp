// kavrel-batch: computes every stacking order of a design file without a window.
//
//   kavrel-batch [--cilindrico | --rectangular] [--resumen] FILE
//
// Writes CSV (numero,orden,cm_pF,cp_pF,ip_uH), one row per combination in generation order, or
// with --resumen the count and each quantity's minimum, maximum and mean. A refused design or
// unreadable file: the message on standard error and exit status 1; wrong usage: status 2.
#include <sys/mman.h>
#include <QLocale>
#include <QString>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ArchivoDiseno.h"
#include "app/SecuenciaCalculo.h"
#include "app/Transformador.h"
#include "calc/AsignadorSinInicio.h"
#include "calc/GeneradorCombinaciones.h"

namespace {

using namespace kavrel;

constexpr const char* Uso =
    "Uso: kavrel-batch [--cilindrico | --rectangular] [--resumen] ARCHIVO\n"
    "\n"
    "Calcula todas las combinaciones de capas del diseño ARCHIVO (.KVR) y escribe en la\n"
    "salida estándar una fila CSV por combinación (numero,orden,cm_pF,cp_pF,ip_uH).\n"
    "\n"
    "  --cilindrico    bobinado cilíndrico\n"
    "  --rectangular   bobinado rectangular (por omisión)\n"
    "  --resumen       solo el número de combinaciones y el mínimo, el máximo y la media\n"
    "                  de cada magnitud\n"
    "  --version       muestra la versión y termina\n";

// Messages go to standard error; no question is ever asked.
class TInterfazConsola : public TInterfazUsuario {
 public:
  TRespuesta Mensaje(const std::string& texto, const std::string&, TIcono, TBotones) override {
    std::cerr << texto << '\n';
    return TRespuesta::Aceptar;
  }
  std::optional<std::string> EligeArchivo(TDialogoArchivo, const std::string&) override {
    return std::nullopt;
  }
  void Pita() override {}
};

// The decimal separator of the user's locale, as the program takes it.
char SeparadorDecimal() {
  const QString punto = QLocale::system().decimalPoint();
  return punto == QStringLiteral(",") ? ',' : '.';
}

// A double in the shortest form that reads back to the same value, with '.' as separator.
void AgregaValor(std::string& s, double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  s.append(buffer, r.ptr);
}

void AgregaEntero(std::string& s, std::int64_t v) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  s.append(buffer, r.ptr);
}

struct TCantidad {
  const char* Nombre;
  const TListaResultados* Lista;
};

void EscribeCsv(const TListaCombinaciones& combinaciones, const std::vector<TCantidad>& cantidades,
                std::FILE* salida) {
  std::string bloque = "numero,orden,cm_pF,cp_pF,ip_uH\n";
  const std::int64_t n = combinaciones.Cuenta();
  for (std::int64_t i = 0; i < n; ++i) {
    AgregaEntero(bloque, i);
    bloque += ',';
    bloque += TextoOrden(combinaciones.Combinacion(i));
    for (const TCantidad& c : cantidades) {
      bloque += ',';
      if (c.Lista != nullptr) AgregaValor(bloque, (*c.Lista)[static_cast<std::size_t>(i)].Valor());
    }
    bloque += '\n';
    if (bloque.size() > (1 << 16)) {
      std::fwrite(bloque.data(), 1, bloque.size(), salida);
      bloque.clear();
    }
  }
  std::fwrite(bloque.data(), 1, bloque.size(), salida);
}

std::string ParaPersonas(double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
  return std::string(buffer, r.ptr);
}

void EscribeResumen(const TListaCombinaciones& combinaciones,
                    const std::vector<TCantidad>& cantidades, std::FILE* salida) {
  std::string s = "Combinaciones: " + std::to_string(combinaciones.Cuenta()) + "\n";
  for (const TCantidad& c : cantidades) {
    if (c.Lista == nullptr || c.Lista->empty()) continue;
    const TListaResultados& lista = *c.Lista;
    std::size_t minimo = 0;
    std::size_t maximo = 0;
    double suma = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
      if (lista[i].Valor() < lista[minimo].Valor()) minimo = i;
      if (lista[i].Valor() > lista[maximo].Valor()) maximo = i;
      suma += lista[i].Valor();
    }
    auto extremo = [&](const char* nombre, std::size_t i) {
      const std::int32_t numero = lista[i].Indice;
      s += std::string("  ") + nombre + ParaPersonas(lista[i].Valor()) + "  (combinación " +
           std::to_string(numero) + ": " + TextoOrden(combinaciones.Combinacion(numero)) + ")\n";
    };
    s += std::string(c.Nombre) + "\n";
    extremo("mínimo: ", minimo);
    extremo("máximo: ", maximo);
    s += "  media:  " + ParaPersonas(suma / static_cast<double>(lista.size())) + "\n";
  }
  std::fwrite(s.data(), 1, s.size(), salida);
}

// True when a job completed; otherwise prints why it did not.
bool Completo(TFin fin, const char* que) {
  switch (fin) {
    case TFin::Completo:
      return true;
    case TFin::Cancelado:
      std::cerr << "Se ha interrumpido " << que << '\n';
      return false;
    case TFin::FueraDeRango:
      std::cerr << "El cálculo de " << que
                << " ha dado un valor fuera de rango; revise los datos del transformador\n";
      return false;
    case TFin::SinMemoria:
      std::cerr << "No hay memoria suficiente para " << que << '\n';
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int bobinado = BobinadoRectangular;
  bool resumen = false;
  const char* ruta = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--cilindrico") {
      bobinado = BobinadoCilindrico;
    } else if (arg == "--rectangular") {
      bobinado = BobinadoRectangular;
    } else if (arg == "--resumen") {
      resumen = true;
    } else if (arg == "--version") {
      std::cout << "kavrel-batch " KAVREL_VERSION "\n";
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << Uso;
      return 0;
    } else if (arg.size() > 1 && arg.front() == '-') {
      std::cerr << "Opción desconocida: " << arg << "\n\n" << Uso;
      return 2;
    } else if (ruta == nullptr) {
      ruta = argv[i];
    } else {
      std::cerr << "Sobra el argumento: " << arg << "\n\n" << Uso;
      return 2;
    }
  }
  if (ruta == nullptr) {
    std::cerr << Uso;
    return 2;
  }

  // Millions of results are written once each: huge pages spare most of the page faults.
  EstableceConsejoMemoria(
      [](void* bloque, std::size_t bytes) noexcept { madvise(bloque, bytes, MADV_HUGEPAGE); });

  TInterfazConsola consola;
  const char separador = SeparadorDecimal();
  TTransformador diseno;
  diseno.SetBobinado(bobinado);
  if (!LeeArchivo(ruta, diseno, consola)) return 1;
  if (!diseno.CompruebaDatos(consola, separador)) return 1;
  if (!CompruebaCalculos(diseno, separador, consola, MemoriaDisponible())) return 1;

  // The jobs of a run, each only when its quantity is selected.
  const TEntradasTrabajo entradas = EntradasTrabajo(diseno, separador);
  TControl control;
  TListasCalculo listas;
  const std::pair<TTrabajo, const char*> trabajos[] = {
      {TTrabajo::Generacion, "la generación de combinaciones"},
      {TTrabajo::CapacidadMutua, "las capacidades mutuas"},
      {TTrabajo::CapacidadPropia, "las capacidades propias"},
      {TTrabajo::InductanciaParasita, "las inductancias parásitas"}};
  for (const auto& [trabajo, que] : trabajos) {
    if ((trabajo == TTrabajo::CapacidadPropia && !diseno.Propia()) ||
        (trabajo == TTrabajo::InductanciaParasita && !diseno.Parasita()))
      continue;
    if (!Completo(EjecutaTrabajo(trabajo, entradas, listas, control), que)) return 1;
  }

  const std::vector<TCantidad> cantidades = {
      {"Capacidad mutua (pF)", &listas.FCMutuas},
      {"Capacidad propia (pF)", diseno.Propia() ? &listas.FCPropias : nullptr},
      {"Inductancia parásita (uH)", diseno.Parasita() ? &listas.FInductancias : nullptr},
  };
  const TListaCombinaciones& combinaciones = listas.FCombinaciones;
  if (resumen)
    EscribeResumen(combinaciones, cantidades, stdout);
  else
    EscribeCsv(combinaciones, cantidades, stdout);
  if (std::fflush(stdout) != 0) {
    std::cerr << "No se ha podido escribir la salida\n";
    return 1;
  }
  return 0;
}
