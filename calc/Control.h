// Progress, cancel and the one parallel loop: the generator's, the calculators' and the streamed
// run's.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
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

// How RecorreEnOrden ended.
struct TRecorridoOrdenado {
  std::int64_t Consumidos = 0;  // blocks handed to the consumer, from block 0 without a gap
  bool Detenido = false;        // a worker or the consumer stopped the run
};

// What the calling thread of RecorreEnOrden does besides handing the blocks on.
enum class TLlamante : std::uint8_t {
  // Nothing else, free to beat every 'intervalo' while it waits; at most two blocks per thread
  // are computed ahead of the one handed on, so that the outputs held stay bounded.
  SoloConsume,
  // Computes blocks too, as one of the threads, whenever the next one to hand on is not ready;
  // the others compute ahead as far as they can (outputs small enough for one per block).
  TambienCalcula,
};

namespace detalle {
int HilosDe(const TControl& control, std::int64_t bloques);
}

// The outputs RecorreEnOrden holds at once over 'bloques' blocks with TLlamante::SoloConsume: two
// for each thread, those being filled and those waiting to be handed on.
inline std::int64_t SalidasRetenidas(const TControl& control, std::int64_t bloques) {
  return std::int64_t{2} * detalle::HilosDe(control, bloques);
}

// The one parallel loop of the program. Runs blocks 0 .. bloques-1 on control.FHilos threads (0:
// one per hardware thread), which take them in order, each thread with its worker made by
// fabrica(): trabajador(b, salida) fills the output of block b (a TSalida kept from block to
// block) and returns false to stop the run. The calling thread hands the outputs to
// consume(b, salida) in block order, and consume returns false to stop the run; what else the
// calling thread does, and how far the others compute ahead of it, 'llamante' says (alone, it
// computes each block and hands it on). latido() is called on the calling thread after each
// block consumed and about every 'intervalo' while it waits, so that it can show progress or
// cancel. control.Cancelado() is asked before every block and after each one consumed: a cancel
// stops the run within a block on each thread. An exception from fabrica(), a worker, consume or
// latido stops every thread and is thrown again here once all have stopped. Threads the system
// refuses to start leave their blocks to the others; with none, the calling thread computes each
// block itself before handing it on.
template <class TSalida, class Fabrica, class Consume, class Latido>
TRecorridoOrdenado RecorreEnOrden(
    std::int64_t bloques, TControl& control, Fabrica&& fabrica, Consume&& consume, Latido&& latido,
    std::chrono::milliseconds intervalo = std::chrono::milliseconds(100),
    TLlamante llamante = TLlamante::SoloConsume) {
  TRecorridoOrdenado r;
  if (bloques <= 0) return r;
  const int hilos = detalle::HilosDe(control, bloques);
  const bool calculaTambien = llamante == TLlamante::TambienCalcula;
  const std::int64_t ranuras = calculaTambien ? bloques : SalidasRetenidas(control, bloques);
  std::vector<TSalida> salidas(static_cast<std::size_t>(ranuras));
  std::vector<char> listas(static_cast<std::size_t>(ranuras), 0);
  auto ranura = [&](std::int64_t b) { return static_cast<std::size_t>(b % ranuras); };

  std::mutex cerrojo;
  std::condition_variable hayListo;  // the calling thread waits for its block
  std::condition_variable hayHueco;  // the workers wait for a free output
  std::int64_t siguiente = 0;        // the next block to take
  std::int64_t consumidos = 0;
  bool parar = false;
  std::exception_ptr fallo;
  auto para = [&] {  // with the lock held
    parar = true;
    hayListo.notify_all();
    hayHueco.notify_all();
  };
  auto hayBloque = [&] {  // a block to take, with its output free (the lock held)
    return siguiente < bloques && siguiente < consumidos + ranuras;
  };
  // Takes the next block and computes it, the lock held on entry and on return; false when the
  // run stops.
  auto calcula = [&](auto& trabajador, std::unique_lock<std::mutex>& l) {
    const std::int64_t b = siguiente++;
    l.unlock();
    const bool bien = !control.Cancelado() && trabajador(b, salidas[ranura(b)]);
    l.lock();
    if (!bien) {
      r.Detenido = r.Detenido || !control.Cancelado();
      para();
      return false;
    }
    listas[ranura(b)] = 1;
    hayListo.notify_all();
    return true;
  };
  auto guardaFallo = [&] {
    const std::lock_guard<std::mutex> g(cerrojo);
    if (!fallo) fallo = std::current_exception();
    para();
  };

  auto ayudante = [&] {
    try {
      auto trabajador = fabrica();
      std::unique_lock<std::mutex> l(cerrojo);
      for (;;) {
        hayHueco.wait(l, [&] { return parar || siguiente >= bloques || hayBloque(); });
        if (parar || siguiente >= bloques || !calcula(trabajador, l)) return;
      }
    } catch (...) {
      guardaFallo();
    }
  };

  // The calling thread: hands the blocks on in order, and computes blocks itself when it
  // calculates too.
  auto llamanteTrabaja = [&](bool tambienCalcula) {
    std::optional<decltype(fabrica())> trabajador;
    std::unique_lock<std::mutex> l(cerrojo);
    auto late = [&] {
      l.unlock();
      latido();
      l.lock();
      if (control.Cancelado()) para();
    };
    while (consumidos < bloques && !parar) {
      const std::size_t s = ranura(consumidos);
      if (listas[s] != 0) {
        l.unlock();
        const bool bien = consume(consumidos, salidas[s]);
        l.lock();
        listas[s] = 0;
        ++consumidos;
        hayHueco.notify_all();
        if (!bien) {
          r.Detenido = true;
          para();
          break;
        }
        late();
      } else if (tambienCalcula && hayBloque()) {
        if (!trabajador) {
          l.unlock();
          trabajador.emplace(fabrica());
          l.lock();
          continue;  // the others may have taken the blocks meanwhile: look again
        }
        calcula(*trabajador, l);
      } else if (!hayListo.wait_for(l, intervalo, [&] {
                   return parar || listas[s] != 0 || (tambienCalcula && hayBloque());
                 })) {
        late();
      }
    }
    para();
  };

  {
    std::vector<std::jthread> otros;
    try {
      const int ayudantes = calculaTambien ? hilos - 1 : hilos;
      otros.reserve(static_cast<std::size_t>(ayudantes));
      for (int h = 0; h < ayudantes; ++h)
        otros.emplace_back(ayudante);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    try {
      llamanteTrabaja(calculaTambien || otros.empty());
    } catch (...) {
      guardaFallo();
    }
  }  // joins the workers
  if (fallo) std::rethrow_exception(fallo);
  r.Consumidos = consumidos;
  return r;
}

// Outcome of Recorre.
struct TRecorrido {
  std::int64_t Hechos = 0;  // items finished, counted from item 0 without a gap
  bool Detenido = false;    // an item asked the loop to stop
};

// Runs items 0 .. n-1 in blocks of control.FIntervalo on RecorreEnOrden, the calling thread one
// of control.FHilos threads. Each thread makes its own worker with fabrica(); worker(i) does item
// i and returns false when the item cannot be done, which stops the loop before any later item.
// Cancelado() is asked before every item. Avance() is called on the calling thread after each
// block handed on and at the end, with the items finished from item 0 without a gap. Threads the
// system refuses to start leave their blocks to the others. An exception from fabrica() or a
// worker, in any thread, is thrown again here once every thread has stopped.
template <class Fabrica>
TRecorrido Recorre(std::int64_t n, TControl& control, Fabrica&& fabrica) {
  const std::int64_t bloque = std::max<std::int64_t>(1, control.FIntervalo);
  std::atomic<bool> detenido{false};
  TRecorrido r;
  std::int64_t avisados = -1;  // the count last passed to Avance
  auto avisa = [&] {
    if (r.Hechos != avisados) control.Avance(avisados = r.Hechos);
  };
  RecorreEnOrden<std::int64_t>(
      (n + bloque - 1) / bloque, control,
      [&] {
        return [&, trabajador = fabrica()](std::int64_t b, std::int64_t& hechos) mutable {
          const std::int64_t inicio = b * bloque;
          const std::int64_t fin = std::min(n, inicio + bloque);
          std::int64_t i = inicio;
          for (; i < fin; ++i) {
            if (control.Cancelado() || detenido.load(std::memory_order_relaxed)) break;
            if (!trabajador(i)) {
              detenido.store(true, std::memory_order_relaxed);
              break;
            }
          }
          hechos = i - inicio;
          return true;
        };
      },
      [&](std::int64_t b, std::int64_t hechos) {
        r.Hechos += hechos;
        // A block cut short ends the items finished without a gap.
        if (hechos < std::min(bloque, n - b * bloque)) return false;
        avisa();
        return true;
      },
      [] {}, std::chrono::milliseconds(100), TLlamante::TambienCalcula);
  r.Detenido = detenido.load();
  avisa();
  return r;
}

}  // namespace kavrel
