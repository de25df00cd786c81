// kavrel-batch: computes every stacking order of a design file without a window.
//
//   kavrel-batch [--cilindrico | --rectangular] [--resumen] FILE
//
// Writes CSV (numero,orden,cm_pF,cp_pF,ip_uH), one row per combination in generation order, or
// with --resumen the count and each quantity's minimum, maximum and mean. A refused design or
// unreadable file: the message on standard error and exit status 1; wrong usage: status 2.
#include <sys/mman.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ArchivoDiseno.h"
#include "app/SecuenciaCalculo.h"
#include "app/Transformador.h"
#include "calc/AsignadorSinInicio.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/Regional.h"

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

bool EscribeCsv(const TListaCombinaciones& combinaciones, const std::vector<TCantidad>& cantidades,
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
      if (std::fwrite(bloque.data(), 1, bloque.size(), salida) != bloque.size()) return false;
      bloque.clear();
    }
  }
  return std::fwrite(bloque.data(), 1, bloque.size(), salida) == bloque.size();
}

std::string ParaPersonas(double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
  return std::string(buffer, r.ptr);
}

bool EscribeResumen(const TListaCombinaciones& combinaciones,
                    const std::vector<TCantidad>& cantidades, std::FILE* salida) {
  std::string s = "Combinaciones: " + std::to_string(combinaciones.Cuenta()) + "\n";
  for (const TCantidad& c : cantidades) {
    if (c.Lista == nullptr || c.Lista->empty()) continue;
    const TListaResultados& lista = *c.Lista;
    const TExtremos e = CalculaExtremos(lista);
    auto extremo = [&](const char* nombre, std::uint32_t posicion) {
      const TResultado& r = lista[posicion];
      s += std::string("  ") + nombre + ParaPersonas(r.Valor()) + "  (combinación " +
           std::to_string(r.Indice) + ": " + TextoOrden(combinaciones.Combinacion(r.Indice)) +
           ")\n";
    };
    s += std::string(c.Nombre) + "\n";
    extremo("mínimo: ", e.MinPos);
    extremo("máximo: ", e.MaxPos);
    s += "  media:  " + ParaPersonas(ValorMedio(&lista)) + "\n";
  }
  return std::fwrite(s.data(), 1, s.size(), salida) == s.size();
}

// Runs each job at once and, when one does not complete, says why before the run's own message.
class TEjecutorConsola : public TEjecutorDirecto {
 public:
  using TEjecutorDirecto::TEjecutorDirecto;
  bool Ejecuta(TTrabajo trabajo, const TEntradasTrabajo& entradas) override {
    if (TEjecutorDirecto::Ejecuta(trabajo, entradas)) return true;
    const char* que = trabajo == TTrabajo::Generacion        ? "la generación de combinaciones"
                      : trabajo == TTrabajo::CapacidadMutua  ? "las capacidades mutuas"
                      : trabajo == TTrabajo::CapacidadPropia ? "las capacidades propias"
                                                             : "las inductancias parásitas";
    switch (FUltimoFin) {
      case TFin::Completo:
      case TFin::Cancelado:
        break;
      case TFin::FueraDeRango:
        std::cerr << "El cálculo de " << que
                  << " ha dado un valor fuera de rango; revise los datos del transformador\n";
        break;
      case TFin::SinMemoria:
        std::cerr << "No hay memoria suficiente para " << que << '\n';
        break;
    }
    return false;
  }
};

// Wrong usage: the reason and the usage on standard error, status 2.
int MalUso(const std::string& motivo) {
  if (!motivo.empty()) std::cerr << motivo << "\n\n";
  std::cerr << Uso;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> bobinado;
  bool resumen = false;
  const char* ruta = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--cilindrico" || arg == "--rectangular") {
      const int elegido = arg == "--cilindrico" ? BobinadoCilindrico : BobinadoRectangular;
      if (bobinado && *bobinado != elegido)
        return MalUso("--cilindrico y --rectangular no pueden ir juntas");
      bobinado = elegido;
    } else if (arg == "--resumen") {
      resumen = true;
    } else if (arg == "--version") {
      std::cout << "kavrel-batch " KAVREL_VERSION "\n";
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << Uso;
      return 0;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return MalUso("Opción desconocida: " + std::string(arg));
    } else if (ruta == nullptr) {
      ruta = argv[i];
    } else {
      return MalUso("Sobra el argumento: " + std::string(arg));
    }
  }
  if (ruta == nullptr) return MalUso("");

  // Millions of results are written once each: huge pages spare most of the page faults.
  EstableceConsejoMemoria(
      [](void* bloque, std::size_t bytes) noexcept { madvise(bloque, bytes, MADV_HUGEPAGE); });

  TInterfazConsola consola;
  const char separador = SeparadorDecimalSistema();
  TTransformador diseno;
  diseno.SetBobinado(bobinado.value_or(BobinadoRectangular));
  if (!LeeArchivo(ruta, diseno, consola)) return 1;

  // The program's own run: validation, the jobs the design selects, the lists that apply.
  TListasCalculo listas;
  TControl control;
  TEjecutorConsola ejecutor(listas, control);
  TSecuenciaCalculo secuencia(diseno, listas, ejecutor, consola);
  bool completa = false;
  secuencia.FMuestraResultados = [&] { completa = true; };
  secuencia.IniciaCalculos(separador);
  if (!completa) return 1;

  const TConjuntoResultados& completo = listas.FCompleto;
  auto lista = [&](TMagnitud m) {
    const TListaResultados& l = completo.Lista(m);
    return l.empty() ? nullptr : &l;
  };
  const std::vector<TCantidad> cantidades = {
      {"Capacidad mutua (pF)", lista(TMagnitud::CM)},
      {"Capacidad propia (pF)", lista(TMagnitud::CP)},
      {"Inductancia parásita (uH)", lista(TMagnitud::IP)},
  };
  const bool escrita = resumen ? EscribeResumen(completo.FCombinaciones, cantidades, stdout)
                               : EscribeCsv(completo.FCombinaciones, cantidades, stdout);
  if (!escrita || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::cerr << "No se ha podido escribir la salida\n";
    return 1;
  }
  return 0;
}
