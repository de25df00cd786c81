#include "batch/Progreso.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "calc/Idioma.h"

namespace kavrel {

namespace {

volatile std::sig_atomic_t GInterrumpido = 0;

extern "C" void AlInterrumpir(int) {
  GInterrumpido = 1;
}

constexpr TTexto TextoDias = {"%d días %d h", "%d days %d h"};
constexpr TTexto TextoDia = {"1 día %d h", "1 day %d h"};
constexpr TTexto TextoAvance = {"Combinaciones: %s de %s (%s %%), %s por segundo, quedan %s",
                                "Orders: %s of %s (%s%%), %s per second, %s left"};
constexpr TTexto TextoPasada = {"Pasada %d de %d. ", "Pass %d of %d. "};

}  // namespace

void CapturaInterrupcion() {
  struct sigaction accion {};
  accion.sa_handler = AlInterrumpir;
  sigemptyset(&accion.sa_mask);
  // A write cut by the signal goes on; a second Ctrl+C ends the process.
  accion.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &accion, nullptr);
}

bool Interrumpido() noexcept {
  return GInterrumpido != 0;
}

std::string Miles(std::uint64_t valor) {
  const char separador = Idioma() == TIdioma::Ingles ? ',' : '.';
  const std::string digitos = std::to_string(valor);
  std::string texto;
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) texto += separador;
    texto += digitos[i];
  }
  return texto;
}

std::string Duracion(double segundos) {
  char texto[64];
  const double s = std::max(0.0, std::round(segundos));
  if (s >= 86400) {
    const double dias = std::floor(s / 86400);
    const int horas = static_cast<int>((s - dias * 86400) / 3600);
    if (dias >= 1e9) return ">1e9";
    if (dias == 1)
      std::snprintf(texto, sizeof texto, TextoDia.c_str(), horas);
    else
      std::snprintf(texto, sizeof texto, TextoDias.c_str(), static_cast<int>(dias), horas);
  } else if (s >= 3600) {
    std::snprintf(texto, sizeof texto, "%d h %02d min", static_cast<int>(s / 3600),
                  static_cast<int>(std::fmod(s, 3600) / 60));
  } else if (s >= 60) {
    std::snprintf(texto, sizeof texto, "%d min %02d s", static_cast<int>(s / 60),
                  static_cast<int>(std::fmod(s, 60)));
  } else {
    std::snprintf(texto, sizeof texto, "%d s", static_cast<int>(s));
  }
  return texto;
}

TProgreso::TProgreso(bool activo, int pasadas) : FActivo(activo), FPasadas(pasadas) {}

void TProgreso::Pasada(int numero) {
  FPasada = numero;
  FInicio = TReloj::now();
}

void TProgreso::Avance(std::int64_t hechas, std::int64_t total) {
  if (!FActivo || total <= 0) return;
  const TReloj::time_point ahora = TReloj::now();
  if (ahora - FInicio < std::chrono::milliseconds(500) ||
      ahora - FUltima < std::chrono::milliseconds(500))
    return;
  FUltima = ahora;
  const double segundos = std::chrono::duration<double>(ahora - FInicio).count();
  const double ritmo = static_cast<double>(hechas) / segundos;
  const double quedan =
      ritmo > 0 ? static_cast<double>(total - hechas) / ritmo : 0.0;  // at this pass's rate
  char porcentaje[16];
  std::snprintf(porcentaje, sizeof porcentaje, "%.1f",
                100.0 * static_cast<double>(hechas) / static_cast<double>(total));
  std::string tanto = porcentaje;
  if (Idioma() == TIdioma::Espanol) std::replace(tanto.begin(), tanto.end(), '.', ',');
  char linea[256];
  std::snprintf(linea, sizeof linea, TextoAvance.c_str(),
                Miles(static_cast<std::uint64_t>(hechas)).c_str(),
                Miles(static_cast<std::uint64_t>(total)).c_str(), tanto.c_str(),
                Miles(static_cast<std::uint64_t>(ritmo)).c_str(), Duracion(quedan).c_str());
  std::string texto = "\r";
  if (FPasadas > 1) {
    char pasada[64];
    std::snprintf(pasada, sizeof pasada, TextoPasada.c_str(), FPasada, FPasadas);
    texto += pasada;
  }
  texto += linea;
  texto += "\033[K";  // the rest of a longer line before it
  std::fputs(texto.c_str(), stderr);
  std::fflush(stderr);
  FDibujada = true;
}

void TProgreso::Termina() {
  if (!FDibujada) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  FDibujada = false;
}

}  // namespace kavrel
