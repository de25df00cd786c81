// The order of a result set: by one quantity ascending or descending, or by combination number,
// the three lists always aligned. The only way a set is reordered.
#pragma once

#include "calc/ConjuntoResultados.h"
#include "calc/ListaResultados.h"
#include "calc/Mensajes.h"

namespace kavrel {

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

// Puts the set in state 's' from the state it is in (FOrden), and stores 's' there:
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
// Throws std::bad_alloc when the scratch cannot be had, before any entry has moved: the set is
// then as it was. A change is announced to the set's subscribers (TCambioConjunto::Orden).
bool Ordena(TConjuntoResultados& conjunto, TOrden s);

}  // namespace kavrel
