// Progress, cancel and the parallel loop shared by the generator and the calculators.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace kavrel {

// How a long job ended.
enum class TFin {
  Completo,      // every item was done
  Cancelado,     // the job was asked to stop; its output holds the items finished before
  FueraDeRango,  // an item gave no finite value; the output holds the items before it
  SinMemoria,    // the output could not be allocated; the output is empty
  Fallo,         // the job failed for another reason of the system; the output is empty
};

// Progress and cancel of one job. The job asks Cancelado() before every item and reports how
// many items it has finished through Avance(). A TControl serves one job at a time.
class TControl {
 public:
  virtual ~TControl() = default;

  // Asks the running job to stop before its next item. Safe from any thread.
  void Cancela() noexcept { FCancelar.store(true, std::memory_order_relaxed); }
  // True once Cancela() has been called (and Reinicia() has not been called since).
  bool Cancelado() const noexcept { return FCancelar.load(std::memory_order_relaxed); }
  // Clears the cancel request, so the control can serve another job.
  void Reinicia() noexcept { FCancelar.store(false, std::memory_order_relaxed); }

  // Called on the thread that started the job with the number of items finished so far, which
  // are always the first items of the output: at most every FIntervalo items, and when the job
  // ends (a count is not repeated).
  virtual void Avance(std::int64_t /*hechos*/) {}

  // Items between two calls of Avance (at least 1). Also the block size of a parallel job.
  std::int64_t FIntervalo = 16384;
  // Threads a job may use; 0 means one per hardware thread.
  int FHilos = 0;

 private:
  std::atomic<bool> FCancelar{false};
};

// Outcome of Recorre.
struct TRecorrido {
  std::int64_t Hechos = 0;  // items finished, counted from item 0 without a gap
  bool Detenido = false;    // an item asked the loop to stop
};

namespace detalle {
int HilosDe(const TControl& control, std::int64_t bloques);
}

// Runs items 0 .. n-1 in blocks of control.FIntervalo, claimed in order by control.FHilos
// threads (the calling thread is one of them). Each thread makes its own worker with fabrica();
// worker(i) does item i and returns false when the item cannot be done, which stops the loop
// before any later item. Cancelado() is asked before every item. Avance() is called on the
// calling thread after each of its blocks and at the end. Threads the system refuses to start
// leave their blocks to the others. An exception from fabrica() or a worker, in any thread, is
// thrown again here once every thread has stopped.
template <class Fabrica>
TRecorrido Recorre(std::int64_t n, TControl& control, Fabrica&& fabrica) {
  const std::int64_t bloque = std::max<std::int64_t>(1, control.FIntervalo);
  const std::int64_t bloques = (n + bloque - 1) / bloque;
  const int hilos = detalle::HilosDe(control, bloques);

  // Items finished in each block; a block is written only by the thread that claimed it.
  const auto hechos = std::make_unique<std::atomic<std::int64_t>[]>(
      static_cast<std::size_t>(std::max<std::int64_t>(bloques, 1)));
  std::atomic<std::int64_t> siguiente{0};
  std::atomic<bool> detenido{false};

  auto tam = [&](std::int64_t b) { return std::min(bloque, n - b * bloque); };
  std::int64_t completos = 0;  // blocks known complete from block 0 (calling thread only)
  std::int64_t avisados = -1;  // the count last passed to Avance (calling thread only)
  auto avisa = [&](std::int64_t hechosAhora) {
    if (hechosAhora != avisados) control.Avance(avisados = hechosAhora);
  };
  auto prefijo = [&] {
    while (completos < bloques &&
           hechos[completos].load(std::memory_order_acquire) == tam(completos))
      ++completos;
    std::int64_t total = completos * bloque;
    if (completos < bloques) total += hechos[completos].load(std::memory_order_acquire);
    return std::min(total, n);
  };

  auto trabajo = [&](bool principal) {
    auto trabajador = fabrica();
    for (;;) {
      const std::int64_t b = siguiente.fetch_add(1, std::memory_order_relaxed);
      if (b >= bloques) return;
      const std::int64_t inicio = b * bloque;
      const std::int64_t fin = inicio + tam(b);
      std::int64_t i = inicio;
      for (; i < fin; ++i) {
        if (control.Cancelado() || detenido.load(std::memory_order_relaxed)) break;
        if (!trabajador(i)) {
          detenido.store(true, std::memory_order_relaxed);
          break;
        }
      }
      hechos[b].store(i - inicio, std::memory_order_release);
      if (i < fin) return;
      if (principal) avisa(prefijo());
    }
  };

  // An exception in any thread (a worker that cannot get its memory) stops every thread before
  // its next item and is thrown again on the calling thread once all have stopped.
  std::exception_ptr fallo;
  std::mutex cerrojoFallo;
  auto protegido = [&](bool principal) {
    try {
      trabajo(principal);
    } catch (...) {
      const std::lock_guard<std::mutex> cerrojo(cerrojoFallo);
      if (!fallo) fallo = std::current_exception();
      detenido.store(true, std::memory_order_relaxed);
    }
  };

  {
    // As many helpers as the system gives: a thread that cannot be started leaves its share to
    // the others (the calling thread always works).
    std::vector<std::jthread> otros;
    try {
      otros.reserve(static_cast<std::size_t>(hilos - 1));
      for (int h = 1; h < hilos; ++h)
        otros.emplace_back([&] { protegido(false); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    protegido(true);
  }  // joins the other threads
  if (fallo) std::rethrow_exception(fallo);

  TRecorrido r;
  r.Hechos = prefijo();
  r.Detenido = detenido.load();
  avisa(r.Hechos);
  return r;
}

}  // namespace kavrel
