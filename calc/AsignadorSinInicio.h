// An allocator for vectors of plain records that leaves new elements uninitialised, takes large
// blocks straight from the system and gives them straight back, and lets the platform advise the
// system on them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kavrel {

// Blocks of at least this many bytes are mapped from the system on their own, aligned to it, and
// passed to the memory advice.
inline constexpr std::size_t BloqueGrande = std::size_t{2} << 20;

// Maps 'bytes' of fresh memory aligned to BloqueGrande, or throws std::bad_alloc. The block is
// unmapped by LiberaBloque, so its memory goes back to the system at once: the heap would keep
// it for later requests of the process.
void* ReservaBloque(std::size_t bytes);
void LiberaBloque(void* bloque, std::size_t bytes) noexcept;

// Called with every large block a list allocates, before its first use: the program installs
// one that asks the system for huge pages, which spares a page fault per 4 KiB written when
// millions of results are computed. None is installed by default.
using TConsejoMemoria = void (*)(void* bloque, std::size_t bytes) noexcept;
void EstableceConsejoMemoria(TConsejoMemoria consejo) noexcept;
TConsejoMemoria ConsejoMemoria() noexcept;

// The advice the programs install: huge pages for the block.
void AconsejaPaginasGrandes(void* bloque, std::size_t bytes) noexcept;

// Sizing a vector with this allocator writes nothing into the new elements, so a list of
// millions of results can be sized at once and each element written first by the thread that
// computes it. Construction with arguments works as usual.
template <class T>
class TAsignadorSinInicio : public std::allocator<T> {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = TAsignadorSinInicio<U>;
  };

  TAsignadorSinInicio() noexcept = default;
  template <class U>
  TAsignadorSinInicio(const TAsignadorSinInicio<U>&) noexcept {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < BloqueGrande) return std::allocator<T>::allocate(n);
    void* bloque = ReservaBloque(bytes);
    if (const TConsejoMemoria consejo = ConsejoMemoria()) consejo(bloque, bytes);
    return static_cast<T*>(bloque);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < BloqueGrande) return std::allocator<T>::deallocate(p, n);
    LiberaBloque(p, bytes);
  }

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... argumentos) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(argumentos)...);
  }
};

template <class T, class U>
bool operator==(const TAsignadorSinInicio<T>&, const TAsignadorSinInicio<U>&) noexcept {
  return true;
}

}  // namespace kavrel
