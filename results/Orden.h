// The order of a result set: by one quantity ascending or descending, or by combination number,
// the three lists always aligned; and the glyphs the sort buttons show for it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calc/ConjuntoResultados.h"
#include "calc/ListaResultados.h"

namespace kavrel {

// The order state of one set. A key state is twice the key's number (CM 0, CP 1, IP 2) plus 1
// when descending.
enum class TOrden : std::uint8_t {
  orCMAsc = 0,
  orCMDesc = 1,
  orCPAsc = 2,
  orCPDesc = 3,
  orIPAsc = 4,
  orIPDesc = 5,
  orNinguno = 6,  // combination number, ascending
};

constexpr bool EsClave(TOrden s) {
  return s != TOrden::orNinguno;
}
// The same key in the other direction (key states only).
constexpr TOrden Opuesta(TOrden s) {
  return static_cast<TOrden>(static_cast<int>(s) ^ 1);
}
// The quantity a key state orders by.
constexpr TMagnitud ClaveDe(TOrden s) {
  return static_cast<TMagnitud>(static_cast<int>(s) / 2);
}
constexpr bool EsDescendente(TOrden s) {
  return EsClave(s) && (static_cast<int>(s) & 1) != 0;
}
constexpr TOrden OrdenPor(TMagnitud clave, bool ascendente) {
  return static_cast<TOrden>(2 * static_cast<int>(clave) + (ascendente ? 0 : 1));
}

// The order state of a set and its direction flag (true: ascending), as the tool bar shows them
// while the set's page is active.
struct TEstadoOrden {
  TOrden FOrden = TOrden::orNinguno;
  bool FAscendente = true;
};

// Compare functions: negative, zero or positive when a belongs before, level with or after b.
// Values are compared exactly, every number before NaN (NaN level with NaN), so that the order is
// total whatever a list holds.
int ComparaAsc(const TResultado& a, const TResultado& b);
int ComparaDesc(const TResultado& a, const TResultado& b);
int ComparaIndice(const TResultado& a, const TResultado& b);

// Reverses the list in place; the middle entry of an odd count stays. Nothing for no list.
void InvierteLista(TListaResultados* lista);

// Reorders 'otra' so that each position holds the entry of the same combination as 'clave' at
// that position. Lists of different counts, or an absent list, are left as they are. The result
// is that of searching, for each position i, the entry of key i's combination from position i on
// and exchanging it into place (an entry not found leaves position i as it is); for lists that
// hold the same combinations once each, which every set does, it is reached in place and in
// linear time, with a bit per entry of scratch. Throws std::bad_alloc, before anything moves,
// when that scratch cannot be had.
void AlineaLista(const TListaResultados* clave, TListaResultados* otra);

// Puts the set in state 's' from the state 'estado' holds, and stores 's' there:
// - nothing at all when 's' is the state already (returns false);
// - the other direction of the same key reverses the three lists (entries with equal values
//   come out reversed too);
// - a key sorts its list by value in that direction and aligns the two other lists to it (a list
//   of another count keeps its order): ascending puts equal values by combination number and
//   NaN last, and descending is the exact reverse of ascending, so that a list sorted one way
//   and turned equals the list sorted the other way;
// - orNinguno sorts every list by combination number.
// Returns true when the state changed. Works in place: its only scratch is a bit per entry of
// each list (and the sort's own stack); it may use a thread per list where the system gives one.
// Throws std::bad_alloc when the scratch cannot be had, before any entry has moved: the set and
// 'estado' are then as they were.
bool Ordena(TConjuntoResultados& conjunto, TOrden& estado, TOrden s);

// The four pictures of the sort buttons.
enum class TGlifo : std::uint8_t { AscenActivo, AscenInactivo, DescenActivo, DescenInactivo };
// The bitmap file of a glyph ("ASCENACTIVO.BMP", ...).
const char* ArchivoGlifo(TGlifo glifo);

// What the four sort buttons show: the three key buttons (CM, CP, IP) and the direction button.
struct TGlifosOrden {
  std::array<TGlifo, NumMagnitudes> Clave;
  TGlifo Orden;
  friend bool operator==(const TGlifosOrden&, const TGlifosOrden&) = default;
};

// The glyphs for the pressed state of the key buttons and the direction flag of the active page:
// a pressed key button and the direction button show the active glyph of that direction, the
// others its inactive glyph.
TGlifosOrden ActualizaGlifos(bool ascendente, const std::array<bool, NumMagnitudes>& pulsados);

// The key button pressed in state 's' (none for orNinguno).
std::optional<TMagnitud> BotonPulsado(TOrden s);

// The tool bar for a set in state 's' with direction flag 'ascendente': the direction button
// follows the flag; the key buttons take their direction from the state itself.
TGlifosOrden MuestraOrden(TOrden s, bool ascendente);

}  // namespace kavrel
