// kavrel-batch: computes every stacking order of a design file without a window.
//
//   kavrel-batch [opciones] FILE
//
// FILE "-" is standard input. Writes CSV (numero,orden,cm_pF,cp_pF,ip_uH,ra_mOhm), one row per
// combination of the set asked for (all of them, the reduced set of some criteria, or its
// Pareto-optimal orders) in generation order or another, or with --resumen the count and each
// quantity's minimum, maximum and mean, or with --spice N the SPICE subcircuit of combination N. A
// refused design or unreadable file: the message on standard error and exit status 1; wrong usage:
// status 2. It speaks the user's language (see IdiomaDelEntorno): Spanish, or English for every
// language but Spanish; the CSV and the numbers are the same in both.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ArchivoDiseno.h"
#include "app/SecuenciaCalculo.h"
#include "app/Transformador.h"
#include "calc/AsignadorSinInicio.h"
#include "calc/Conversiones.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/Idioma.h"
#include "calc/Mensajes.h"
#include "calc/Regional.h"
#include "calc/ResistenciasAlterna.h"
#include "results/Exporta.h"
#include "results/Orden.h"
#include "results/Spice.h"
#include "selection/Criterios.h"
#include "selection/Pareto.h"

namespace {

using namespace kavrel;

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

std::string ParaPersonas(double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
  return std::string(buffer, r.ptr);
}

// 'continua': the DC resistance in mOhm, when the AC resistance was computed.
bool EscribeResumen(const TConjuntoResultados& conjunto, std::optional<double> continua,
                    std::FILE* salida) {
  const TListaCombinaciones& combinaciones = conjunto.FCombinaciones;
  std::string s =
      Rellena(mensajes::ResumenCombinaciones, {std::to_string(combinaciones.Cuenta())}) + "\n";
  for (const TMagnitud m : Magnitudes) {
    const TListaResultados& lista = conjunto.Lista(m);
    if (lista.empty()) continue;
    const TExtremos e = CalculaExtremos(lista);
    auto extremo = [&](const TTexto& linea, std::uint32_t posicion) {
      const TResultado& r = lista[posicion];
      s += Rellena(linea, {ParaPersonas(r.Valor()), std::to_string(r.Indice),
                           TextoOrden(combinaciones.Combinacion(r.Indice))}) +
           "\n";
    };
    s += TituloMagnitud[Indice(m)] + "\n";
    extremo(mensajes::ResumenMinimo, e.MinPos);
    extremo(mensajes::ResumenMaximo, e.MaxPos);
    s += Rellena(mensajes::ResumenMedia, {ParaPersonas(ValorMedio(&lista))}) + "\n";
  }
  if (continua) s += "Rdc: " + ParaPersonas(*continua) + " mOhm\n";
  return std::fwrite(s.data(), 1, s.size(), salida) == s.size();
}

// Runs each job at once and, when one does not complete, says why before the run's own message.
class TEjecutorConsola : public TEjecutorDirecto {
 public:
  using TEjecutorDirecto::TEjecutorDirecto;
  bool Ejecuta(TTrabajo trabajo, const TEntradasTrabajo& entradas) override {
    if (TEjecutorDirecto::Ejecuta(trabajo, entradas)) return true;
    const TTexto& que = trabajo == TTrabajo::Generacion            ? mensajes::LoteGeneracion
                        : trabajo == TTrabajo::CapacidadMutua      ? mensajes::LoteMutuas
                        : trabajo == TTrabajo::CapacidadPropia     ? mensajes::LotePropias
                        : trabajo == TTrabajo::InductanciaParasita ? mensajes::LoteParasitas
                                                                   : mensajes::LoteResistencias;
    switch (FUltimoFin) {
      case TFin::Completo:
      case TFin::Cancelado:
        break;
      case TFin::FueraDeRango:
        std::cerr << Rellena(mensajes::LoteFueraDeRango, {que}) << '\n';
        break;
      case TFin::SinMemoria:
        std::cerr << Rellena(mensajes::LoteSinMemoriaTrabajo, {que}) << '\n';
        break;
      case TFin::Fallo:
        std::cerr << Rellena(mensajes::LoteFalloSistema, {que}) << '\n';
        break;
    }
    return false;
  }
};

// Wrong usage: the reason and the usage on standard error, status 2.
int MalUso(const std::string& motivo) {
  if (!motivo.empty()) std::cerr << motivo << "\n\n";
  std::cerr << mensajes::LoteUso.c_str();
  return 2;
}

std::optional<TMagnitud> Magnitud(std::string_view nombre) {
  for (const TMagnitud m : Magnitudes)
    if (nombre == NombreMagnitud[Indice(m)]) return m;
  return std::nullopt;
}

// The parts of an option's value between ':' (or ',').
std::vector<std::string_view> Partes(std::string_view valor, char separador) {
  std::vector<std::string_view> partes;
  for (;;) {
    const std::size_t fin = valor.find(separador);
    partes.push_back(valor.substr(0, fin));
    if (fin == std::string_view::npos) return partes;
    valor.remove_prefix(fin + 1);
  }
}

// The quantities of a list such as "CM,IP", or nothing when it is not one.
std::optional<std::array<bool, NumMagnitudes>> ListaMagnitudes(std::string_view lista) {
  std::array<bool, NumMagnitudes> magnitudes{};
  for (const std::string_view nombre : Partes(lista, ',')) {
    const std::optional<TMagnitud> m = Magnitud(nombre);
    if (!m) return std::nullopt;
    magnitudes[Indice(*m)] = true;
  }
  return magnitudes;
}

// What the command line asks for.
struct TOpciones {
  std::optional<int> Bobinado;
  bool Resumen = false;
  const char* Ruta = nullptr;
  // The criteria: bounds given (--rango) or a percentage of the mean (--media), and the option
  // as typed, for messages.
  std::array<std::optional<std::pair<double, double>>, NumMagnitudes> Rango;
  std::array<std::optional<double>, NumMagnitudes> Media;
  std::array<std::string, NumMagnitudes> Criterio;
  bool Pareto = false;
  std::array<bool, NumMagnitudes> CuentanPareto{};  // all false: every computed quantity
  std::string OpcionPareto;
  std::optional<TOrden> Orden;
  std::string OpcionOrden;
  // The AC resistance's frequency (kHz) and copper temperature (°C), as typed with '.'.
  std::optional<std::string> Frecuencia;
  std::optional<std::string> Temperatura;
  // The combination whose SPICE subcircuit is written instead of the CSV.
  std::optional<std::int64_t> Spice;
};

// Reads the command line into 'o'; an exit status when the program ends here.
std::optional<int> LeeOpciones(int argc, char** argv, TOpciones& o) {
  // The argument taken as the file, and those right after a --pareto that were not a list of
  // quantities: the file, unless another one is given.
  int enRuta = 0;
  std::vector<bool> trasPareto(static_cast<std::size_t>(argc) + 1);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto valor = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--cilindrico" || arg == "--rectangular") {
      const int elegido = arg == "--cilindrico" ? BobinadoCilindrico : BobinadoRectangular;
      if (o.Bobinado && *o.Bobinado != elegido) return MalUso(mensajes::LoteBobinados);
      o.Bobinado = elegido;
    } else if (arg == "--resumen") {
      o.Resumen = true;
    } else if (arg == "--frecuencia" || arg == "--temperatura") {
      const std::optional<std::string_view> v = valor();
      if (!v) return MalUso(Rellena(mensajes::LoteFaltaValor, {std::string(arg)}));
      double numero = 0.0;
      switch (LeeNumero(*v, '.', numero)) {
        case TFalloCriterio::Ninguno:
          break;
        case TFalloCriterio::FueraDeRango:
          return MalUso(
              Rellena(mensajes::LoteNumeroFueraDeRango, {std::string(arg), std::string(*v)}));
        default:
          return MalUso(
              Rellena(mensajes::LoteNumeroMalEscrito, {std::string(arg), std::string(*v)}));
      }
      (arg == "--frecuencia" ? o.Frecuencia : o.Temperatura) = std::string(*v);
    } else if (arg == "--spice") {
      const std::optional<std::string_view> v = valor();
      if (!v) return MalUso(mensajes::LoteFaltaCombinacion);
      std::int64_t numero = -1;
      const auto r = std::from_chars(v->data(), v->data() + v->size(), numero);
      if (r.ec != std::errc() || r.ptr != v->data() + v->size() || numero < 0)
        return MalUso(Rellena(mensajes::LoteCombinacionMalEscrita, {std::string(*v)}));
      o.Spice = numero;
    } else if (arg == "--rango" || arg == "--media") {
      const std::optional<std::string_view> v = valor();
      const std::string opcion = std::string(arg) + " " + std::string(v.value_or(""));
      if (!v) return MalUso(Rellena(mensajes::LoteFaltaCriterio, {std::string(arg)}));
      const std::vector<std::string_view> p = Partes(*v, ':');
      const std::optional<TMagnitud> m = Magnitud(p.front());
      const bool rango = arg == "--rango";
      if (!m || p.size() != (rango ? 3U : 2U))
        return MalUso(Rellena(rango ? mensajes::LoteRangoMalEscrito : mensajes::LoteMediaMalEscrita,
                              {opcion}));
      const std::size_t k = Indice(*m);
      if (!o.Criterio[k].empty())
        return MalUso(
            Rellena(mensajes::LoteDosCriterios, {NombreMagnitud[k], o.Criterio[k], opcion}));
      o.Criterio[k] = opcion;
      // The core reads and checks the criterion; here only its message.
      double a = 0.0;
      double b = 0.0;
      switch (rango ? LeeRango(p[1], p[2], '.', a, b) : LeePorcentaje(p[1], '.', a)) {
        case TFalloCriterio::Ninguno:
          break;
        case TFalloCriterio::NoNumerico:
          return MalUso(Rellena(mensajes::LoteCriterioMalEscrito, {opcion}));
        case TFalloCriterio::FueraDeRango:
          return MalUso(Rellena(mensajes::LoteCriterioFueraDeRango, {opcion}));
        case TFalloCriterio::PorcentajeNoValido:
          return MalUso(Rellena(mensajes::LotePorcentaje, {opcion}));
      }
      if (rango)
        o.Rango[k] = std::make_pair(a, b);
      else
        o.Media[k] = a;
    } else if (arg == "--pareto") {
      o.Pareto = true;
      o.OpcionPareto = "--pareto";
      // The quantities that count, when the next argument names them.
      if (i + 1 < argc) {
        if (const auto cuentan = ListaMagnitudes(argv[i + 1])) {
          o.CuentanPareto = *cuentan;
          o.OpcionPareto += " " + std::string(argv[++i]);
        } else {
          trasPareto[static_cast<std::size_t>(i) + 1] = true;
        }
      }
    } else if (arg == "--ordena") {
      const std::optional<std::string_view> v = valor();
      if (!v) return MalUso(mensajes::LoteFaltaOrden);
      const std::vector<std::string_view> p = Partes(*v, ':');
      const std::optional<TMagnitud> m = Magnitud(p.front());
      const bool bien =
          m && (p.size() == 1 || (p.size() == 2 && (p[1] == "desc" || p[1] == "asc")));
      if (!bien) return MalUso(Rellena(mensajes::LoteOrdenMalEscrito, {std::string(*v)}));
      if (o.Orden)
        return MalUso(Rellena(mensajes::LoteDosOrdenes, {o.OpcionOrden, std::string(*v)}));
      o.Orden = OrdenPor(*m, p.size() == 1 || p[1] == "asc");
      o.OpcionOrden = "--ordena " + std::string(*v);
    } else if (arg == "--version") {
      std::cout << "kavrel-batch " KAVREL_VERSION "\n";
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << mensajes::LoteUso.c_str();
      return 0;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return MalUso(Rellena(mensajes::LoteOpcionDesconocida, {std::string(arg)}));
    } else if (o.Ruta == nullptr) {
      o.Ruta = argv[i];
      enRuta = i;
    } else {
      // Two files: the one right after --pareto was meant as its quantities.
      const int lista = trasPareto[static_cast<std::size_t>(enRuta)] ? enRuta
                        : trasPareto[static_cast<std::size_t>(i)]    ? i
                                                                     : 0;
      if (lista != 0) return MalUso(Rellena(mensajes::LoteListaMalEscrita, {argv[lista]}));
      return MalUso(Rellena(mensajes::LoteSobraArgumento, {std::string(arg)}));
    }
  }
  if (o.Ruta == nullptr) return MalUso("");
  if (o.Spice && o.Resumen) return MalUso(mensajes::LoteSpiceYResumen);
  return std::nullopt;
}

// Refuses an option on a quantity the design does not compute: the message and false.
bool Calculada(const std::array<bool, NumMagnitudes>& calculadas, std::size_t k,
               const std::string& opcion) {
  if (calculadas[k]) return true;
  std::cerr << Rellena(mensajes::LoteNoCalcula, {mensajes::LoteLaMagnitud[k], opcion}) << '\n';
  return false;
}

}  // namespace

namespace {

int Principal(int argc, char** argv) {
  TOpciones o;
  if (const std::optional<int> salida = LeeOpciones(argc, argv, o)) return *salida;

  // Millions of results are written once each: huge pages spare most of the page faults.
  EstableceConsejoMemoria(AconsejaPaginasGrandes);

  TInterfazConsola consola;
  const char separador = SeparadorDecimalSistema();
  TTransformador diseno;
  diseno.SetBobinado(o.Bobinado.value_or(BobinadoRectangular));
  const bool leido = std::string_view(o.Ruta) == "-" ? LeeEntradaEstandar(diseno, consola)
                                                     : LeeArchivo(o.Ruta, diseno, consola);
  if (!leido) return 1;
  // The AC resistance's options over what the file says, written with the user's separator as
  // the design's texts are.
  auto texto = [separador](std::string t) {
    std::replace(t.begin(), t.end(), '.', separador);
    return t;
  };
  if (o.Frecuencia) {
    diseno.SetResistencia(true);
    diseno.SetTexto(TCampo::Frecuencia, texto(*o.Frecuencia));
  }
  if (o.Temperatura) diseno.SetTexto(TCampo::TemperaturaCobre, texto(*o.Temperatura));

  // The options are checked against the quantities the design computes before anything is
  // computed. The set written holds the values of every quantity computed; a reduced set those
  // of its criteria; the optimal orders those of the quantities that count (every one computed
  // unless some are named).
  const std::array<bool, NumMagnitudes> calculadas = {diseno.Mutua(), diseno.Propia(),
                                                      diseno.Parasita(), diseno.Resistencia()};
  std::array<bool, NumMagnitudes> criterio{};
  for (std::size_t k = 0; k < NumMagnitudes; ++k) {
    if (o.Criterio[k].empty()) continue;
    if (!Calculada(calculadas, k, o.Criterio[k])) return 1;
    criterio[k] = true;
  }
  std::array<bool, NumMagnitudes> cuentan = o.CuentanPareto;
  if (o.Pareto) {
    const bool dadas = cuentan != std::array<bool, NumMagnitudes>{};
    for (std::size_t k = 0; k < NumMagnitudes; ++k) {
      if (dadas && cuentan[k] && !Calculada(calculadas, k, o.OpcionPareto)) return 1;
      if (!dadas) cuentan[k] = calculadas[k];
    }
  }
  const bool conCriterios = criterio != std::array<bool, NumMagnitudes>{};
  const std::array<bool, NumMagnitudes> escritas = o.Pareto       ? cuentan
                                                   : conCriterios ? criterio
                                                                  : calculadas;
  if (o.Orden && !escritas[Indice(ClaveDe(*o.Orden))]) {
    std::cerr << Rellena(mensajes::LoteSinValores,
                         {mensajes::LoteLaMagnitud[Indice(ClaveDe(*o.Orden))], o.OpcionOrden})
              << '\n';
    return 1;
  }

  // The program's own run: validation, the jobs the design selects, the lists that apply.
  TListasCalculo listas;
  TControl control;
  TEjecutorConsola ejecutor(listas, control);
  TSecuenciaCalculo secuencia(diseno, listas, ejecutor, consola);
  // The memory check counts a reduced set only when one is asked for.
  secuencia.FConReducido = o.Pareto || std::any_of(o.Criterio.begin(), o.Criterio.end(),
                                                   [](const std::string& c) { return !c.empty(); });
  bool completa = false;
  secuencia.FMuestraResultados = [&] { completa = true; };
  if (std::string_view(o.Ruta) != "-")
    secuencia.FNombreDiseno = std::filesystem::path(o.Ruta).filename().string();
  secuencia.IniciaCalculos(separador);
  if (!completa) return 1;

  // The set written: every combination, or the reduced set of the criteria, or its optimal
  // orders.
  TConjuntoResultados& completo = listas.FCompleto;
  TCriterios criterios;
  criterios.Busca = criterio;
  for (std::size_t k = 0; k < NumMagnitudes; ++k) {
    if (!criterio[k]) continue;
    if (o.Rango[k]) {
      std::tie(criterios.Minimo[k], criterios.Maximo[k]) = *o.Rango[k];
    } else {
      std::tie(criterios.Minimo[k], criterios.Maximo[k]) =
          LimitesPorcentaje(ValorMedio(&completo.FResultados[k]), *o.Media[k]);
    }
  }
  TConjuntoResultados elegido;
  TConjuntoResultados* escrito = &completo;
  if (conCriterios) {
    // The optimal orders of the reduced set are judged on their own values of the quantities
    // that count, criteria or not.
    BuscaCombinaciones(completo, criterios, elegido,
                       o.Pareto ? cuentan : std::array<bool, NumMagnitudes>{});
    escrito = &elegido;
  }
  if (o.Pareto) {
    TConjuntoResultados optimas;
    CombinacionesOptimas(*escrito, cuentan, optimas);
    elegido = std::move(optimas);
    escrito = &elegido;
  }
  if (o.Spice) {
    // The subcircuit of one combination of the set, by its number: the order does not matter.
    const std::optional<TModeloSpice> modelo = ModeloSpice(listas, *escrito, *o.Spice);
    if (!modelo) {
      const std::int64_t cuenta = escrito->Cuenta();
      const std::string numero = std::to_string(*o.Spice);
      std::cerr << (cuenta == 0 ? Rellena(mensajes::LoteConjuntoVacio, {numero})
                                : Rellena(mensajes::LoteFueraDelConjunto,
                                          {numero, std::to_string(cuenta - 1)}))
                << '\n';
      return 1;
    }
    const std::string subcircuito = SubcircuitoSpice(*modelo);
    if (std::fwrite(subcircuito.data(), 1, subcircuito.size(), stdout) != subcircuito.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::cerr << mensajes::LoteNoSeEscribe.c_str() << '\n';
      return 1;
    }
    return 0;
  }
  if (o.Orden) Ordena(*escrito, *o.Orden);

  const bool escrita =
      o.Resumen ? EscribeResumen(*escrito,
                                 diseno.Resistencia() ? std::optional<double>(ResistenciaContinua(
                                                            diseno.DatosCalculo(separador)))
                                                      : std::nullopt,
                                 stdout)
                : EscribeCsv(*escrito, [](std::string_view trozo) {
                    return std::fwrite(trozo.data(), 1, trozo.size(), stdout) == trozo.size();
                  });
  if (!escrita || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::cerr << mensajes::LoteNoSeEscribe.c_str() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// Nothing ends in an abort: memory that cannot be had, or a thread the system does not give, in
// a sort, a selection or the output ends the program with a message and status 1.
int main(int argc, char** argv) {
  // The user's language, before anything is written.
  EstableceIdioma(IdiomaDelEntorno());
  try {
    return Principal(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << mensajes::LoteSinMemoria.c_str() << '\n';
  } catch (const std::exception& error) {
    std::cerr << Rellena(mensajes::LoteErrorSistema, {error.what()}) << '\n';
  }
  return 1;
}
