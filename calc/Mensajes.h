// Every text that the computing core, the batch tool and the program's command line show to the
// user, in Spanish and in English (see TTexto), kept here once so that the windows and the batch
// tool always say the same. A sentence made with numbers, names or options has "%1"-style slots
// where they go (see Rellena), so that each language places them in its own word order; a piece
// that reads differently in each language (a winding's name, a quantity) is a text of its own
// here, and a list that the quantities' table gives (their names, the CSV's columns) is a piece.
//
// Not here, because they read the same in every language or belong to a format: the CSV header,
// the quantities' short names and units (CM, CP, IP, RA, pF, uH, mOhm), the layer codes (P, S0),
// the options of the batch tool, the design file's contents and the SPICE netlist's own lines. A
// form of the batch tool's output that reads the same in both languages today (a duration, the
// summary's DC line) is here all the same, as one of its texts.
//
// Every text is listed in Catalogo at the end, which the tests walk; an array of texts holds
// texts defined on their own.
#pragma once

#include "calc/Idioma.h"

namespace kavrel::mensajes {

// Captions of the message boxes.

// Every refused input and failed job. The same in both languages.
inline constexpr TTexto TituloError{"Error...", "Error..."};
inline constexpr TTexto TituloAdvertencia{"Advertencia...", "Warning..."};

// The quantities, as the graphs and the summaries title them.
inline constexpr TTexto TituloMutua{"Capacidad mutua (pF)", "Mutual capacitance (pF)"};
inline constexpr TTexto TituloPropia{"Capacidad propia (pF)", "Self capacitance (pF)"};
inline constexpr TTexto TituloParasita{"Inductancia parásita (uH)", "Leakage inductance (uH)"};
inline constexpr TTexto TituloResistencia{"Resistencia en alterna (mOhm)", "AC resistance (mOhm)"};

// The quantities as the windows name them: a criteria row (NombreMutua...), the main window's
// check box and the sort key's hint (MutuaMinusculas...), the menu item with its letter
// (MenuMutua...), the progress dialog's caption while its job runs (CalculandoMutuas...).
inline constexpr TTexto NombreMutua{"Capacidad mutua", "Mutual capacitance"};
inline constexpr TTexto NombrePropia{"Capacidad propia", "Self capacitance"};
inline constexpr TTexto NombreParasita{"Inductancia parásita", "Leakage inductance"};
inline constexpr TTexto NombreResistencia{"Resistencia en alterna", "AC resistance"};
inline constexpr TTexto MutuaMinusculas{"capacidad mutua", "mutual capacitance"};
inline constexpr TTexto PropiaMinusculas{"capacidad propia", "self capacitance"};
inline constexpr TTexto ParasitaMinusculas{"inductancia parásita", "leakage inductance"};
inline constexpr TTexto ResistenciaMinusculas{"resistencia en alterna", "AC resistance"};
inline constexpr TTexto MenuMutua{"Capacidad &mutua", "&Mutual capacitance"};
inline constexpr TTexto MenuPropia{"Capacidad &Propia", "&Self capacitance"};
inline constexpr TTexto MenuParasita{"&Inductancia parásita", "&Leakage inductance"};
inline constexpr TTexto MenuResistencia{"&Resistencia en alterna", "&AC resistance"};
inline constexpr TTexto CalculandoMutuas{"Calculando capacidades mutuas...",
                                         "Calculating mutual capacitances..."};
inline constexpr TTexto CalculandoPropias{"Calculando capacidades propias...",
                                          "Calculating self capacitances..."};
inline constexpr TTexto CalculandoParasitas{"Calculando inductancias parasitas...",
                                            "Calculating leakage inductances..."};
inline constexpr TTexto CalculandoResistencias{"Calculando resistencias en alterna...",
                                               "Calculating AC resistances..."};
// %1 a quantity as MutuaMinusculas names it: the sort key's hint.
inline constexpr TTexto OrdenarPor{"Ordenar por %1", "Sort by %1"};
// %1 a quantity as NombreMutua names it: the criteria dialog's fields.
inline constexpr TTexto CampoMinimo{"%1 (Min)", "%1 (Min)"};
inline constexpr TTexto CampoMaximo{"%1 (Max)", "%1 (Max)"};
inline constexpr TTexto CampoPorcentaje{"%1 (%)", "%1 (%)"};

// The validation of the design, field by field.

inline constexpr TTexto NoNumericos{"Detectados datos no numéricos", "Non-numeric data found"};
inline constexpr TTexto VueltasPrimario{"Número de vueltas inválido en primario",
                                        "Invalid number of turns in the primary"};
inline constexpr TTexto VueltasSecundario{"Número de vueltas inválido en secundario",
                                          "Invalid number of turns in the secondary"};
inline constexpr TTexto FrecuenciaPositiva{"La \"Frecuencia\" debe ser mayor que 0",
                                           "The \"Frequency\" must be greater than 0"};
inline constexpr TTexto TemperaturaCobre{
    "La \"Temperatura del cobre\" debe estar entre -50 y 250 °C",
    "The \"Copper temperature\" must be between -50 and 250 °C"};
// A numeric field that must be greater than 0 (validation steps 1 to 8).
inline constexpr TTexto CampoAnchoVentana{"El \"Ancho de ventana\" debe ser mayor que 0",
                                          "The \"Window width\" must be greater than 0"};
inline constexpr TTexto CampoEspesorCobre{"El \"Espesor del cobre\" debe ser mayor que 0",
                                          "The \"Copper thickness\" must be greater than 0"};
inline constexpr TTexto CampoEspesorAislante{"El \"Espesor del aislante\" debe ser mayor que 0",
                                             "The \"Insulation thickness\" must be greater than 0"};
inline constexpr TTexto CampoPermisividadRelAislante{
    "La \"Permisividad Relativa del aislante\" debe ser mayor que 0",
    "The \"Relative permittivity of the insulation\" must be greater than 0"};
inline constexpr TTexto CampoLongMediaEspira{"La \"Longitud media de espira\" debe ser mayor que 0",
                                             "The \"Mean turn length\" must be greater than 0"};
inline constexpr TTexto CampoAnchoColCentral{
    "El \"Ancho de la columna central\" debe ser mayor que 0",
    "The \"Centre-limb width\" must be greater than 0"};
inline constexpr TTexto CampoLongColCentral{
    "La \"Longitud de la columna central\" debe ser mayor que 0",
    "The \"Centre-limb length\" must be greater than 0"};
inline constexpr TTexto CampoVin{"El parámetro \"Vin\" debe ser mayor que 0",
                                 "The \"Vin\" parameter must be greater than 0"};

// Designs whose selected quantities cannot be computed, refused before the run.

// %1 the layer's number, %2 its turns (UnaVuelta or Vueltas), %3 the advice (AumenteAncho or
// AumenteAnchoOReduzca).
inline constexpr TTexto CapaPrimarioNoCabe{
    "La capa %1 del primario, de %2, no cabe en la ventana: su ancho efectivo es 0 o negativo. %3",
    "Primary layer %1, with %2, does not fit in the window: its effective width is 0 or "
    "negative. %3"};
inline constexpr TTexto CapaSecundarioNoCabe{
    "La capa %1 del secundario, de %2, no cabe en la ventana: su ancho efectivo es 0 o negativo. "
    "%3",
    "Secondary layer %1, with %2, does not fit in the window: its effective width is 0 or "
    "negative. %3"};
// A count of turns: 1 and -1, and any other number.
inline constexpr TTexto UnaVuelta{"%1 vuelta", "%1 turn"};
inline constexpr TTexto Vueltas{"%1 vueltas", "%1 turns"};
inline constexpr TTexto AumenteAnchoOReduzca{
    "Aumente el \"Ancho de ventana\" o reduzca las vueltas de la capa.",
    "Increase the \"Window width\" or reduce the turns of the layer."};
inline constexpr TTexto AumenteAncho{"Aumente el \"Ancho de ventana\".",
                                     "Increase the \"Window width\"."};

inline constexpr TTexto SumaPrimarioCero{"La suma de las vueltas del primario debe ser mayor que 0",
                                         "The total of the primary turns must be greater than 0"};
inline constexpr TTexto SumaPrimarioGrande{
    "La suma de las vueltas del primario es demasiado grande",
    "The total of the primary turns is too large"};
inline constexpr TTexto SumaSecundarioCero{
    "La suma de las vueltas del secundario debe ser mayor que 0",
    "The total of the secondary turns must be greater than 0"};
inline constexpr TTexto SumaSecundarioGrande{
    "La suma de las vueltas del secundario es demasiado grande",
    "The total of the secondary turns is too large"};

inline constexpr TTexto PropiaRelacionCero{
    "No se puede calcular la capacidad propia: el primario tiene menos vueltas que el secundario y "
    "la relación de vueltas entera es 0",
    "The self capacitance cannot be computed: the primary has fewer turns than the secondary, and "
    "the whole-number turns ratio is 0"};
inline constexpr TTexto PropiaVoutIgualVin{
    "No se puede calcular la capacidad propia con \"Vout\" igual a \"Vin\"",
    "The self capacitance cannot be computed with \"Vout\" equal to \"Vin\""};
inline constexpr TTexto PropiaSinLimite{
    "No se puede calcular la capacidad propia: con estos datos la energía entre las capas se "
    "acerca al mayor número que el programa puede representar y, con un \"Vin\" tan alto, buscar "
    "el desplazamiento del secundario voltio a voltio llevaría demasiado tiempo. Revise los datos "
    "del transformador.",
    "The self capacitance cannot be computed: with these data the energy between the layers comes "
    "close to the largest number the program can represent and, with so high a \"Vin\", searching "
    "for the offset of the secondary volt by volt would take too long. Check the transformer's "
    "data."};

// %1 the smallest width, 0.8 with the user's decimal separator.
inline constexpr TTexto ParasitaAncho{
    "No se puede calcular la inductancia parásita con un \"Ancho de ventana\" de %1 mm o menos",
    "The leakage inductance cannot be computed with a \"Window width\" of %1 mm or less"};
inline constexpr TTexto ParasitaColumna{
    "No se puede calcular la inductancia parásita con estas medidas de la columna central",
    "The leakage inductance cannot be computed with these centre-limb dimensions"};

inline constexpr TTexto ResistenciaPrimarioCero{
    "No se puede calcular la resistencia en alterna: la suma de las vueltas del primario es 0",
    "The AC resistance cannot be computed: the total of the primary turns is 0"};
inline constexpr TTexto ResistenciaSecundarioCero{
    "No se puede calcular la resistencia en alterna: la suma de las vueltas del secundario es 0",
    "The AC resistance cannot be computed: the total of the secondary turns is 0"};
// %1 the smallest width, as in ParasitaAncho.
inline constexpr TTexto ResistenciaAncho{
    "No se puede calcular la resistencia en alterna con un \"Ancho de ventana\" de %1 mm o menos",
    "The AC resistance cannot be computed with a \"Window width\" of %1 mm or less"};
inline constexpr TTexto ResistenciaFrecuencia{
    "No se puede calcular la resistencia en alterna con una frecuencia negativa",
    "The AC resistance cannot be computed with a negative frequency"};
inline constexpr TTexto ResistenciaFrecuenciaGrande{
    "No se puede calcular la resistencia en alterna con una frecuencia tan alta",
    "The AC resistance cannot be computed with so high a frequency"};
// %1 the temperature where the resistivity reaches 0, -234.45 with the user's separator.
inline constexpr TTexto ResistenciaTemperatura{
    "No se puede calcular la resistencia en alterna con una temperatura del cobre de %1 °C o "
    "menos: la resistividad del cobre no sería positiva",
    "The AC resistance cannot be computed with a copper temperature of %1 °C or less: the "
    "resistivity of the copper would not be positive"};

// %1 the number of combinations, %2 the most the program numbers (numbers grouped by thousands,
// see TextoMiles).
inline constexpr TTexto DemasiadasCombinaciones{
    "El diseño tiene %1 combinaciones de capas, más de las que el programa puede numerar (%2). "
    "Reduzca el número de capas.",
    "The design has %1 layer combinations, more than the program can number (%2). Reduce the "
    "number of layers."};
// %1 the number of combinations, %2 the MB they need, %3 the MB the program may use.
inline constexpr TTexto SinMemoriaCombinaciones{
    "El diseño tiene %1 combinaciones de capas, que necesitan %2 MB de memoria, más de los %3 MB "
    "que el programa puede usar ahora en este equipo. Reduzca el número de capas.",
    "The design has %1 layer combinations, which need %2 MB of memory, more than the %3 MB the "
    "program can use on this computer now. Reduce the number of layers."};

// A run's job that failed or was cancelled.

inline constexpr TTexto FalloGeneracion{
    "Ha ocurrido un error o el proceso fué cancelado por el usuario",
    "An error occurred or the process was cancelled by the user"};
inline constexpr TTexto FalloMutua{
    "Ha ocurrido un error en el cálculo de capacidades mutuas o el usuario ha cancelado el proceso",
    "An error occurred in the calculation of the mutual capacitances or the user cancelled the "
    "process"};
inline constexpr TTexto FalloPropia{
    "Ha ocurrido un error en el cálculo de capacidades propias o el usuario ha cancelado el "
    "proceso",
    "An error occurred in the calculation of the self capacitances or the user cancelled the "
    "process"};
inline constexpr TTexto FalloParasita{
    "Ha ocurrido un error en el cálculo de inductancias parásitas o el usuario ha cancelado el "
    "proceso",
    "An error occurred in the calculation of the leakage inductances or the user cancelled the "
    "process"};
inline constexpr TTexto FalloResistencia{
    "Ha ocurrido un error en el cálculo de resistencias en alterna o el usuario ha cancelado el "
    "proceso",
    "An error occurred in the calculation of the AC resistances or the user cancelled the "
    "process"};

// Memory refused to a sort or a reduced set (the sets are as they were).

inline constexpr TTexto SinMemoriaOrden{"No hay memoria suficiente para ordenar las combinaciones",
                                        "There is not enough memory to sort the combinations"};
inline constexpr TTexto SinMemoriaReducido{
    "No hay memoria suficiente para el conjunto reducido; el anterior se conserva",
    "There is not enough memory for the reduced set; the previous one is kept"};

// Files: opening, saving, and the design file's format.

inline constexpr TTexto NoSeAbre{"No se ha podido abrir el archivo solicitado",
                                 "The requested file could not be opened"};
inline constexpr TTexto NoSeGuarda{
    "No se ha podido guardar el archivo solicitado; su contenido anterior se conserva",
    "The requested file could not be saved; its previous contents are kept"};
// The same failure for a file that did not exist: it is not left behind.
inline constexpr TTexto NoSeGuardaNuevo{"No se ha podido guardar el archivo solicitado",
                                        "The requested file could not be saved"};
// A write in place failed part-way: the file may hold only part of the new contents.
inline constexpr TTexto NoSeCompleta{
    "No se ha podido guardar el archivo solicitado; puede haber quedado incompleto",
    "The requested file could not be saved; it may have been left incomplete"};
// Asked before a file is written over another one.
inline constexpr TTexto PreguntaSobreescribir{
    "El archivo seleccionado ya existe. ¿Desea sobreescribirlo?",
    "The selected file already exists. Do you want to overwrite it?"};
// A numeric field of the design holds text that is not a number, which the file would not read
// back; nothing is written. %1 the field, one of NombreCampo.
inline constexpr TTexto NoEsNumero{
    "No se ha podido guardar el archivo solicitado: \"%1\" no es un número",
    "The requested file could not be saved: \"%1\" is not a number"};
// A text of the design does not fit a line of the file; nothing is written.
inline constexpr TTexto NoCabe{
    "No se ha podido guardar el archivo solicitado: un texto del diseño no cabe en una línea del "
    "archivo (más de 252 caracteres)",
    "The requested file could not be saved: a text of the design does not fit on one line of the "
    "file (more than 252 characters)"};

// A file outside the format: %1 is the cause, one of those below.
inline constexpr TTexto ArchivoNoValido{
    "El archivo seleccionado no es un diseño de Kavrel 1.0 válido: %1.",
    "The selected file is not a valid Kavrel 1.0 design: %1."};
inline constexpr TTexto ArchivoUtf16{"está escrito en UTF-16 (guárdelo en UTF-8 o ANSI)",
                                     "it is written in UTF-16 (save it as UTF-8 or ANSI)"};
inline constexpr TTexto ArchivoSoloCr{
    "sus líneas terminan solo en CR, como en los Mac antiguos (guárdelo con finales de línea CR "
    "LF o LF)",
    "its lines end in CR alone, as on old Macs (save it with CR LF or LF line endings)"};
// %1 the lines the file has (ArchivoUnaLinea for 1), %2 those the format needs.
inline constexpr TTexto ArchivoLineas{"tiene %1 líneas y se esperaban %2",
                                      "it has %1 lines where %2 were expected"};
inline constexpr TTexto ArchivoUnaLinea{"tiene %1 líneas y se esperaban %2",
                                        "it has %1 line where %2 were expected"};
// %1 the line's number, %2 what is wrong with it, one of those below.
inline constexpr TTexto ArchivoEnLinea{"la línea %1 %2", "line %1 %2"};
inline constexpr TTexto LineaNoTexto{"contiene caracteres que no son texto",
                                     "contains characters that are not text"};
// %1 the field the line holds, one of NombreCampo.
inline constexpr TTexto LineaNoNumero{"(%1) no es un número", "(%1) is not a number"};
// The numeric fields of the design by the names of their labels, in the order of the file's
// lines (the ten first, then the AC resistance's frequency and copper temperature).
inline constexpr TTexto CampoAncho{"Ancho de ventana", "Window width"};
inline constexpr TTexto CampoCobre{"Espesor del cobre", "Copper thickness"};
inline constexpr TTexto CampoAislante{"Espesor del aislante", "Insulation thickness"};
inline constexpr TTexto CampoEpsilon{"Epsilon r", "Relative permittivity"};
inline constexpr TTexto CampoEspira{"Longitud media de la espira", "Mean turn length"};
inline constexpr TTexto CampoAnchoColumna{"Ancho columna central", "Centre-limb width"};
inline constexpr TTexto CampoLongColumna{"Longitud columna central", "Centre-limb length"};
inline constexpr TTexto CampoVinNombre{"Vin", "Vin"};
inline constexpr TTexto CampoVoutNombre{"Vout", "Vout"};
inline constexpr TTexto CampoPmaxNombre{"P. Max", "P max"};
inline constexpr TTexto CampoFrecuencia{"Frecuencia", "Frequency"};
inline constexpr TTexto CampoTemperatura{"Temperatura del cobre", "Copper temperature"};
inline constexpr TTexto NombreCampo[] = {CampoAncho,       CampoCobre,      CampoAislante,
                                         CampoEpsilon,     CampoEspira,     CampoAnchoColumna,
                                         CampoLongColumna, CampoVinNombre,  CampoVoutNombre,
                                         CampoPmaxNombre,  CampoFrecuencia, CampoTemperatura};
// The line after the layers, read as the flag of the AC resistance.
inline constexpr TTexto LineaAlternaMalEscrita{
    "debe decir \"true\" o \"false\", en minúsculas y sin espacios, para abrir las líneas de "
    "la resistencia en alterna",
    "must read \"true\" or \"false\", in lower case and without blanks, to start the lines of "
    "the AC resistance"};
inline constexpr TTexto LineaAlternaIncompleta{
    "empieza las líneas de la resistencia en alterna, pero el archivo termina antes de su "
    "frecuencia y su temperatura",
    "starts the lines of the AC resistance, but the file ends before its frequency and its "
    "temperature"};
// %1 the longest line, in characters.
inline constexpr TTexto LineaLarga{"tiene más de %1 caracteres", "has more than %1 characters"};
// %1 the most layers a winding may have.
inline constexpr TTexto LineaCapasPrimario{
    "debe tener el número de capas del primario, un número entero de 1 a %1",
    "must hold the number of primary layers, a whole number from 1 to %1"};
inline constexpr TTexto LineaCapasSecundario{
    "debe tener el número de capas del secundario, un número entero de 1 a %1",
    "must hold the number of secondary layers, a whole number from 1 to %1"};

// The results window.

// The zoom typed on the tool bar.
inline constexpr TTexto ZoomNoEntero{"Debe introducir un valor entero", "Enter a whole number"};
inline constexpr TTexto ZoomNoValido{"Valor no válido", "Invalid value"};
inline constexpr TTexto ZoomDemasiadoGrande{"Zoom demasiado grande", "Zoom too large"};
// The start of the line that one order copies as: %1 its number.
inline constexpr TTexto LineaCombinacion{"Combinación %1", "Combination %1"};

// The comment lines of an order's SPICE subcircuit (each written after "* ").

// %1 the program's version, %2 the combination's number, %3 the design file's name.
inline constexpr TTexto SpiceModelo{
    "Kavrel %1: modelo SPICE de la combinación %2 del diseño \"%3\"",
    "Kavrel %1: SPICE model of combination %2 of the design \"%3\""};
// The same for a design never saved.
inline constexpr TTexto SpiceModeloSinNombre{
    "Kavrel %1: modelo SPICE de la combinación %2 del diseño sin nombre",
    "Kavrel %1: SPICE model of combination %2 of an unnamed design"};
inline constexpr TTexto SpiceCapas{"Capas de arriba abajo: %1", "Layers from the top down: %1"};
inline constexpr TTexto SpiceVueltas{"Vueltas: primario %1, secundario %2",
                                     "Turns: primary %1, secondary %2"};
// CM, CP and IP by name, followed by " = value unit", or put in SpiceNoCalculada.
// %1 the settings of the field check whose values the model holds.
inline constexpr TTexto SpiceCampo{
    "Valores de la comprobación en 2-D (gmsh y GetDP, %1), no de los modelos 1-D",
    "Values of the 2-D field check (gmsh and GetDP, %1), not of the 1-D models"};
inline constexpr TTexto SpiceMutua{"CM, capacidad mutua", "CM, mutual capacitance"};
inline constexpr TTexto SpicePropia{"CP, capacidad propia", "CP, self capacitance"};
inline constexpr TTexto SpiceParasita{"IP, inductancia parásita", "IP, leakage inductance"};
inline constexpr TTexto SpiceNoCalculada{"%1: no calculada", "%1: not computed"};
// %1 RA in mOhm, %2 the frequency in kHz, %3 the copper temperature with its unit.
inline constexpr TTexto SpiceAlterna{
    "RA, resistencia en alterna = %1 mOhm a %2 kHz y %3, la de ambos devanados referida al "
    "primario",
    "RA, AC resistance = %1 mOhm at %2 kHz and %3, of both windings referred to the primary"};
// %1 the DC resistance in mOhm, %2 the copper temperature with its unit.
inline constexpr TTexto SpiceContinua{
    "RA, resistencia en alterna: no calculada; en su lugar, la resistencia en continua = %1 mOhm "
    "a %2, la de ambos devanados referida al primario",
    "RA, AC resistance: not computed; instead, the DC resistance = %1 mOhm at %2, of both "
    "windings referred to the primary"};
inline constexpr TTexto SpiceSinResistencia{
    "RA, resistencia en alterna: no calculada, y la resistencia en continua no está definida en "
    "este diseño",
    "RA, AC resistance: not computed, and the DC resistance is not defined in this design"};
inline constexpr TTexto SpiceFuera{
    "El modelo deja fuera la inductancia magnetizante, que da el usuario con LM (1 mH por "
    "omisión), y concentra las capacidades entre los terminales.",
    "The model leaves out the magnetising inductance, which the user gives with LM (1 mH by "
    "default), and lumps the capacitances between the terminals."};
inline constexpr TTexto SpiceTerminales{
    "Terminales: P1 P2 principio y final del primario, S1 S2 principio y final del secundario.",
    "Terminals: P1 P2 start and end of the primary, S1 S2 start and end of the secondary."};
// %1 and %2 the turns of the primary and of the secondary.
inline constexpr TTexto SpiceSinRelacion{
    "No se puede escribir el modelo SPICE: la relación de vueltas no es un número positivo "
    "(vueltas del primario %1, del secundario %2)",
    "The SPICE model cannot be written: the turns ratio is not a positive number (turns of the "
    "primary %1, of the secondary %2)"};
inline constexpr TTexto SpiceSinSerie{"Sin resistencia en serie", "No series resistance"};
inline constexpr TTexto SpiceSinParasita{"IP no calculada: sin inductancia parásita en serie",
                                         "IP not computed: no series leakage inductance"};
inline constexpr TTexto SpiceSinPropia{"CP no calculada: sin capacidad propia",
                                       "CP not computed: no self capacitance"};
inline constexpr TTexto SpiceSinMutua{"CM no calculada: sin capacidad mutua",
                                      "CM not computed: no mutual capacitance"};

// The program's command line (kavrel --help), laid out as QCommandLineParser lays out its help.

inline constexpr TTexto ProgramaDescripcion{
    "Ayuda al diseño de las capas de los devanados del transformador de un convertidor "
    "conmutado.",
    "Design aid for the layers of the windings of a switched-mode converter's transformer."};
// The design file it opens, as the usage and the list of arguments name it.
inline constexpr TTexto ProgramaArgumento{"ARCHIVO.KVR", "FILE.KVR"};
inline constexpr TTexto ProgramaDescripcionArgumento{
    "Diseño que se abre al empezar, como con \"Archivo > Abrir...\".",
    "Design opened at start-up, as with \"File > Open...\"."};
inline constexpr TTexto ProgramaDescripcionAyuda{"Muestra esta ayuda y termina.",
                                                 "Shows this help and exits."};
inline constexpr TTexto ProgramaDescripcionVersion{"Muestra la versión del programa y termina.",
                                                   "Shows the program's version and exits."};
// %1 the design file (ProgramaArgumento).
inline constexpr TTexto ProgramaUso{"Uso: kavrel [opciones] [%1]", "Usage: kavrel [options] [%1]"};
// The headings of the lists of options and of arguments.
inline constexpr TTexto ProgramaOpciones{"Opciones:", "Options:"};
inline constexpr TTexto ProgramaArgumentos{"Argumentos:", "Arguments:"};
inline constexpr TTexto ProgramaOpcionesQt{
    "Acepta también las opciones propias de Qt, como -platform o -style.",
    "Also accepts Qt's own options, such as -platform or -style."};
// %1 the option as written.
inline constexpr TTexto ProgramaFaltaValor{"Falta el valor de la opción %1",
                                           "Missing value of the option %1"};

// Wrong usage of the program or of the batch tool (followed by the usage text). %1 the argument
// as written.
inline constexpr TTexto OpcionDesconocida{"Opción desconocida: %1", "Unknown option: %1"};
inline constexpr TTexto SobraArgumento{"Sobra el argumento: %1", "Unexpected argument: %1"};

// The batch tool (kavrel-batch). Its options keep their names in every language.

// The usage, hand-wrapped at 90 columns but for the paragraphs that hold a list of the
// quantities' table, written whole on one line for the tool to wrap (see TextoUso). %1 the
// CSV's columns (see CabeceraCsv), %2 the quantities' short names (see ListaNombres).
inline constexpr TTexto LoteUso{
    "Uso: kavrel-batch [opciones] ARCHIVO\n"
    "\n"
    "Calcula todas las combinaciones de capas del diseño ARCHIVO (.KVR, o - para leerlo de la "
    "entrada estándar) y escribe en la salida estándar una fila CSV por combinación (%1).\n"
    "\n"
    "  --cilindrico      bobinado cilíndrico\n"
    "  --rectangular     bobinado rectangular (por omisión)\n"
    "  --rango M:MIN:MAX conjunto reducido: solo las combinaciones con la magnitud M (%2) entre "
    "MIN y MAX, ambos incluidos; se repite para otras magnitudes\n"
    "  --media M:P       conjunto reducido: la magnitud M a menos del P % de su media\n"
    "  --pareto [M,M...] solo las combinaciones que ninguna otra mejora en todas las magnitudes\n"
    "                    calculadas (o en las dadas, por ejemplo CM,IP)\n"
    "  --ordena M[:desc] en orden de la magnitud M, ascendente o descendente\n"
    "  --resumen         solo el número de combinaciones y el mínimo, el máximo y la media\n"
    "                    de cada magnitud (y la resistencia en continua, con RA)\n"
    "  --frecuencia KHZ  calcula también la resistencia en alterna (RA, mOhm) a esa frecuencia\n"
    "                    en kHz, se diga lo que se diga en el archivo\n"
    "  --temperatura C   temperatura del cobre para RA, en °C (la del archivo, o 100)\n"
    "  --spice N         en lugar del CSV, el subcircuito SPICE de la combinación número N\n"
    "                    del conjunto (el numero de su fila en el CSV)\n"
    "  --relacion-entera la inductancia parásita y la capacidad propia con el cociente entero\n"
    "                    Np div Ns de las vueltas en lugar de la relación de vueltas Np/Ns\n"
    "  --version         muestra la versión y termina\n"
    "\n"
    "Los números de las opciones se escriben con punto o con coma decimal, sea cual sea el\n"
    "idioma del sistema. Sin criterio, el conjunto es el de todas las combinaciones; con ellos,\n"
    "el número de cada fila es el del conjunto reducido y las magnitudes que no son criterio\n"
    "quedan vacías.\n",
    "Usage: kavrel-batch [options] FILE\n"
    "\n"
    "Computes every layer combination of the design FILE (.KVR, or - to read it from standard "
    "input) and writes to standard output one CSV row per combination (%1).\n"
    "\n"
    "  --cilindrico      cylindrical winding\n"
    "  --rectangular     rectangular winding (the default)\n"
    "  --rango M:MIN:MAX reduced set: only the combinations whose quantity M (%2) lies between "
    "MIN and MAX, both included; repeat it for other quantities\n"
    "  --media M:P       reduced set: quantity M within P % of its mean\n"
    "  --pareto [M,M...] only the combinations that no other one beats on every quantity\n"
    "                    computed (or on those given, for example CM,IP)\n"
    "  --ordena M[:desc] in order of quantity M, ascending or descending\n"
    "  --resumen         only the number of combinations and the minimum, maximum and mean of\n"
    "                    each quantity (and the DC resistance, with RA)\n"
    "  --frecuencia KHZ  also computes the AC resistance (RA, mOhm) at that frequency in kHz,\n"
    "                    whatever the file says\n"
    "  --temperatura C   copper temperature for RA, in °C (the file's, or 100)\n"
    "  --spice N         instead of the CSV, the SPICE subcircuit of combination number N of\n"
    "                    the set (the numero of its row in the CSV)\n"
    "  --relacion-entera the leakage inductance and the self capacitance with the whole\n"
    "                    quotient Np div Ns of the turns instead of the turns ratio Np/Ns\n"
    "  --version         shows the version and exits\n"
    "\n"
    "The numbers of the options are written with a decimal point or a decimal comma, whatever\n"
    "the system's language. Without criteria the set is every combination; with them, the\n"
    "number of each row is its number in the reduced set, and the quantities that are not\n"
    "criteria are left empty.\n"};

// The options and the way of the streamed run, after the rest of the usage.
inline constexpr TTexto LoteUsoFlujo{
    "  --primeras K      solo las K primeras filas del conjunto en el orden escrito (con\n"
    "                    --ordena, las K primeras de ese orden)\n"
    "  --sin-limite      calcula aunque la estimación pase de un día\n"
    "\n"
    "Las combinaciones se calculan por bloques en todos los núcleos y se resumen o se escriben\n"
    "según salen, sin guardarlas todas, salvo para escribir todas en otro orden (--ordena sin\n"
    "--primeras, --resumen, --rango, --media ni --pareto). En un terminal se muestra el avance;\n"
    "Ctrl+C detiene el cálculo con el estado 130. Un diseño que llevaría más de un día se\n"
    "rechaza con la estimación, salvo con --sin-limite.\n",
    "  --primeras K      only the first K rows of the set in the order written (with --ordena,\n"
    "                    the first K of that order)\n"
    "  --sin-limite      computes even when the estimate is beyond a day\n"
    "\n"
    "The combinations are computed in blocks on every core and summarised or written as they\n"
    "come, without keeping them all, except to write them all in another order (--ordena\n"
    "without --primeras, --resumen, --rango, --media or --pareto). On a terminal the progress\n"
    "is shown; Ctrl+C stops the calculation with status 130. A design that would take more than\n"
    "a day is refused with the estimate, unless --sin-limite is given.\n"};

// Wrong usage (followed by the usage text).
inline constexpr TTexto LoteBobinados{"--cilindrico y --rectangular no pueden ir juntas",
                                      "--cilindrico and --rectangular cannot be used together"};
inline constexpr TTexto LoteSpiceYResumen{"--spice y --resumen no pueden ir juntas",
                                          "--spice and --resumen cannot be used together"};
inline constexpr TTexto LotePrimerasYResumen{"--primeras y --resumen no pueden ir juntas",
                                             "--primeras and --resumen cannot go together"};
inline constexpr TTexto LotePrimerasYSpice{"--primeras y --spice no pueden ir juntas",
                                           "--primeras and --spice cannot go together"};
// %1 the option.
inline constexpr TTexto LoteFaltaValor{"Falta el valor de %1", "%1 needs a value"};
// %1 the option, %2 its value as typed.
inline constexpr TTexto LoteNumeroFueraDeRango{"Número fuera de rango en %1 %2",
                                               "Number out of range in %1 %2"};
inline constexpr TTexto LoteNumeroMalEscrito{"Número mal escrito en %1 %2",
                                             "Invalid number in %1 %2"};
inline constexpr TTexto LoteFaltaCombinacion{"Falta el número de combinación de --spice",
                                             "--spice needs a combination number"};
// %1 the number as typed.
inline constexpr TTexto LoteCombinacionMalEscrita{"Número de combinación mal escrito: --spice %1",
                                                  "Invalid combination number: --spice %1"};
inline constexpr TTexto LoteFaltaPrimeras{"Falta el número de filas de --primeras",
                                          "The number of rows of --primeras is missing"};
// %1 the number as typed.
inline constexpr TTexto LotePrimerasMalEscrita{"Número de filas mal escrito: --primeras %1",
                                               "Badly written number of rows: --primeras %1"};
// %1 the option.
inline constexpr TTexto LoteFaltaCriterio{"Falta el criterio de %1", "%1 needs a criterion"};
// %1 the option with its criterion as typed, %2 the quantities' short names (see ListaNombres).
inline constexpr TTexto LoteRangoMalEscrito{
    "Criterio mal escrito: %1 (se espera M:MIN:MAX, con M %2)",
    "Invalid criterion: %1 (expected M:MIN:MAX, with M one of %2)"};
inline constexpr TTexto LoteMediaMalEscrita{
    "Criterio mal escrito: %1 (se espera M:P, con M %2)",
    "Invalid criterion: %1 (expected M:P, with M one of %2)"};
// %1 the quantity's short name, %2 and %3 the two options as typed.
inline constexpr TTexto LoteDosCriterios{"Dos criterios para %1: %2 y %3",
                                         "Two criteria for %1: %2 and %3"};
// %1 the option with its criterion as typed.
inline constexpr TTexto LoteCriterioMalEscrito{"Número mal escrito en el criterio %1",
                                               "Invalid number in the criterion %1"};
inline constexpr TTexto LoteCriterioFueraDeRango{"Número fuera de rango en el criterio %1",
                                                 "Number out of range in the criterion %1"};
inline constexpr TTexto LotePorcentaje{"Porcentaje no válido en el criterio %1",
                                       "Invalid percentage in the criterion %1"};
inline constexpr TTexto LoteFaltaOrden{"Falta la magnitud de --ordena",
                                       "--ordena needs a quantity"};
// %1 the value of --ordena as typed, %2 the quantities' short names.
inline constexpr TTexto LoteOrdenMalEscrito{
    "Orden mal escrito: --ordena %1 (se espera M o M:desc, con M %2)",
    "Invalid order: --ordena %1 (expected M or M:desc, with M one of %2)"};
// %1 and %2 an option that takes one value as typed the first and the second time.
inline constexpr TTexto LoteOpcionRepetida{"Opción repetida: %1 y %2",
                                           "Option given twice: %1 and %2"};
// %1 the first --ordena as typed, %2 the value of the second.
inline constexpr TTexto LoteDosOrdenes{"Dos órdenes: %1 y --ordena %2",
                                       "Two orders: %1 and --ordena %2"};
// %1 the argument, %2 the quantities' short names.
inline constexpr TTexto LoteListaMalEscrita{
    "Lista de magnitudes mal escrita: --pareto %1 (se espera M,M..., con M %2, por ejemplo CM,IP)",
    "Invalid list of quantities: --pareto %1 (expected M,M..., with M one of %2, for example "
    "CM,IP)"};
// The word before the last of a list of quantities ("CM, CP, IP o RA").
inline constexpr TTexto LoteO{"o", "or"};

// An option on a quantity that is not there. The quantities as these sentences name them.
inline constexpr TTexto LoteLaMutua{"la capacidad mutua", "the mutual capacitance"};
inline constexpr TTexto LoteLaPropia{"la capacidad propia", "the self capacitance"};
inline constexpr TTexto LoteLaParasita{"la inductancia parásita", "the leakage inductance"};
inline constexpr TTexto LoteLaResistencia{"la resistencia en alterna", "the AC resistance"};
// %1 the quantity (LoteLaMutua...), %2 the option as typed.
inline constexpr TTexto LoteNoCalcula{"El diseño no calcula %1: no se puede usar en %2",
                                      "The design does not compute %1: it cannot be used in %2"};
inline constexpr TTexto LoteSinValores{
    "El conjunto escrito no tiene valores de %1: no se puede usar %2",
    "The set to write has no values of %1: %2 cannot be used"};

// A job of the run that did not complete, said before the run's own message. The jobs as these
// sentences name them.
inline constexpr TTexto LoteGeneracion{"la generación de combinaciones",
                                       "the generation of combinations"};
inline constexpr TTexto LoteMutuas{"las capacidades mutuas", "the mutual capacitances"};
inline constexpr TTexto LotePropias{"las capacidades propias", "the self capacitances"};
inline constexpr TTexto LoteParasitas{"las inductancias parásitas", "the leakage inductances"};
inline constexpr TTexto LoteResistencias{"las resistencias en alterna", "the AC resistances"};
// %1 the job (LoteGeneracion, or a quantity's, LoteMutuas...).
inline constexpr TTexto LoteFueraDeRango{
    "El cálculo de %1 ha dado un valor fuera de rango; revise los datos del transformador",
    "The calculation of %1 gave a value out of range; check the transformer's data"};
inline constexpr TTexto LoteSinMemoriaTrabajo{"No hay memoria suficiente para %1",
                                              "There is not enough memory for %1"};
inline constexpr TTexto LoteFalloSistema{"Un error del sistema ha interrumpido el cálculo de %1",
                                         "A system error interrupted the calculation of %1"};

// %1 the number asked for, %2 the last number of the set.
inline constexpr TTexto LoteFueraDelConjunto{
    "La combinación %1 no está en el conjunto, que va de la 0 a la %2",
    "Combination %1 is not in the set, which goes from 0 to %2"};
inline constexpr TTexto LoteConjuntoVacio{
    "La combinación %1 no está en el conjunto, que está vacío",
    "Combination %1 is not in the set, which is empty"};
inline constexpr TTexto LoteNoSeEscribe{"No se ha podido escribir la salida",
                                        "The output could not be written"};
inline constexpr TTexto LoteSinMemoria{"No hay memoria suficiente para completar lo pedido",
                                       "There is not enough memory to complete the request"};
// %1 what the system said.
inline constexpr TTexto LoteErrorSistema{"Error del sistema: %1", "System error: %1"};

// The streamed run.

inline constexpr TTexto LoteInterrumpido{"Cálculo interrumpido: la salida no está completa",
                                         "Calculation interrupted: the output is incomplete"};
// After the reason a streamed CSV stopped: %1 the rows it had written, every one whole.
inline constexpr TTexto LoteSalidaIncompleta{
    "La salida no está completa: tiene solo las %1 primeras combinaciones",
    "The output is incomplete: it holds only the first %1 combinations"};
inline constexpr TTexto LoteSinMemoriaFlujo{
    "Las combinaciones que hay que guardar (las de los criterios, las óptimas o las primeras "
    "pedidas) no caben en la memoria que el programa puede usar ahora en este equipo",
    "The combinations to be kept (those within the criteria, the optimal ones or the first ones "
    "asked for) do not fit in the memory the program can use now on this computer"};
// %1 the design's combinations, %2 the time they would take (see Duracion), %3 the rate measured
// (numbers grouped by thousands, see TextoMiles).
inline constexpr TTexto LoteMasDeUnDia{
    "El diseño tiene %1 combinaciones de capas: calcularlas en este equipo llevaría unos %2 "
    "(a %3 combinaciones por segundo, medidas en las primeras). Use --sin-limite para "
    "calcularlas de todos modos.",
    "The design has %1 layer combinations: computing them on this computer would take about %2 "
    "(at %3 combinations per second, measured on the first ones). Use --sin-limite to compute "
    "them anyway."};

// The progress line of a streamed run on a terminal. %1 the combinations done, %2 of how many,
// %3 the percentage with one decimal, %4 the rate, %5 the time left (see Duracion).
inline constexpr TTexto AvanceCombinaciones{
    "Combinaciones: %1 de %2 (%3 %), %4 por segundo, quedan %5",
    "Orders: %1 of %2 (%3%), %4 per second, %5 left"};
// Before it in a run of two passes: %1 the pass, %2 the passes.
inline constexpr TTexto AvancePasada{"Pasada %1 de %2. ", "Pass %1 of %2. "};
// A duration for people: %1 days and %2 hours, 1 day and %1 hours, %1 hours and %2 minutes,
// %1 minutes and %2 seconds, %1 seconds (minutes and seconds after a larger unit in two digits).
inline constexpr TTexto DuracionDias{"%1 días %2 h", "%1 days %2 h"};
inline constexpr TTexto DuracionUnDia{"1 día %1 h", "1 day %1 h"};
inline constexpr TTexto DuracionHoras{"%1 h %2 min", "%1 h %2 min"};
inline constexpr TTexto DuracionMinutos{"%1 min %2 s", "%1 min %2 s"};
inline constexpr TTexto DuracionSegundos{"%1 s", "%1 s"};

// The summary (--resumen): the count, and under each quantity's title its extremes and mean.
inline constexpr TTexto ResumenCombinaciones{"Combinaciones: %1", "Combinations: %1"};
// %1 the value, %2 the combination's number, %3 its layers from the top.
inline constexpr TTexto ResumenMinimo{"  mínimo: %1  (combinación %2: %3)",
                                      "  minimum: %1  (combination %2: %3)"};
inline constexpr TTexto ResumenMaximo{"  máximo: %1  (combinación %2: %3)",
                                      "  maximum: %1  (combination %2: %3)"};
inline constexpr TTexto ResumenMedia{"  media:  %1", "  mean:    %1"};
// The last line when the AC resistance was computed: %1 the DC resistance in mOhm.
inline constexpr TTexto ResumenContinua{"Rdc: %1 mOhm", "Rdc: %1 mOhm"};

// The two-dimensional field check of chosen orders (gmsh and GetDP).

// Settings and designs whose cross-section cannot be built.
inline constexpr TTexto CampoHolgura{
    "La holgura entre las capas y el núcleo debe ser un número de milímetros mayor que 0",
    "The clearance between the layers and the core must be a number of millimetres greater "
    "than 0"};
inline constexpr TTexto CampoMargen{
    "El margen entre el cobre y las paredes de la ventana no puede ser negativo",
    "The margin between the copper and the walls of the window cannot be negative"};
inline constexpr TTexto CampoMargenAncho{
    "Los márgenes a los lados del cobre no dejan ancho para él en la ventana",
    "The margins beside the copper leave it no width in the window"};
// %1 and %2 the least and the greatest factor, with the user's decimal separator.
inline constexpr TTexto CampoFactorMalla{"El factor de la malla debe estar entre %1 y %2",
                                         "The mesh factor must be between %1 and %2"};
inline constexpr TTexto CampoDatos{
    "La comprobación en 2-D necesita espesores de cobre y de aislante, permisividad, longitud "
    "media de espira y ancho de la columna central mayores que 0",
    "The 2-D check needs copper and insulation thicknesses, permittivity, mean turn length and "
    "centre-limb width greater than 0"};
// %1 the layer's number, %2 its turns (UnaVuelta or Vueltas).
inline constexpr TTexto CampoPletinaPrimario{
    "La capa %1 del primario, de %2, no cabe en la ventana como pletina: sus vueltas no tendrían "
    "ancho",
    "Primary layer %1, with %2, does not fit in the window as flat conductor: its turns would "
    "have no width"};
inline constexpr TTexto CampoPletinaSecundario{
    "La capa %1 del secundario, de %2, no cabe en la ventana como pletina: sus vueltas no "
    "tendrían ancho",
    "Secondary layer %1, with %2, does not fit in the window as flat conductor: its turns would "
    "have no width"};
inline constexpr TTexto CampoHiloPrimario{
    "La capa %1 del primario, de %2, no cabe en la ventana como hilo redondo: sus hilos se "
    "tocarían",
    "Primary layer %1, with %2, does not fit in the window as round wire: its wires would "
    "touch"};
inline constexpr TTexto CampoHiloSecundario{
    "La capa %1 del secundario, de %2, no cabe en la ventana como hilo redondo: sus hilos se "
    "tocarían",
    "Secondary layer %1, with %2, does not fit in the window as round wire: its wires would "
    "touch"};

// A solver that is not installed: %1 the program, %2 its Debian package.
inline constexpr TTexto CampoFaltaPrograma{
    "No se encuentra el programa %1, que necesita la comprobación en 2-D: instale el paquete de "
    "Debian \"%2\" (sudo apt-get install %2)",
    "The program %1, which the 2-D check needs, was not found: install the Debian package \"%2\" "
    "(sudo apt-get install %2)"};
// %1 what the system said.
inline constexpr TTexto CampoCarpeta{
    "No se ha podido crear la carpeta de trabajo de la comprobación en 2-D: %1",
    "The working folder of the 2-D check could not be created: %1"};
// %1 the program, %2 what the system said.
inline constexpr TTexto CampoNoArranca{"No se ha podido ejecutar %1: %2",
                                       "%1 could not be run: %2"};
// %1 what gmsh said last (or CampoEstado, CampoSenal).
inline constexpr TTexto CampoFalloGmsh{"gmsh no ha podido mallar la sección de la combinación: %1",
                                       "gmsh could not mesh the cross-section of the order: %1"};
// %1 the quantities (their records' LaMagnitud, joined by CampoY), %2 the mesh
// (CampoMallaGruesa or CampoMallaFina), %3 what GetDP said last (or CampoEstado, CampoSenal).
inline constexpr TTexto CampoFalloGetdp{"GetDP no ha podido resolver %1 en la %2: %3",
                                        "GetDP could not solve %1 on the %2: %3"};
inline constexpr TTexto CampoSinResultado{
    "GetDP ha terminado sin dar un resultado válido de %1 en la %2: %3",
    "GetDP ended without a valid result of %1 on the %2: %3"};
// %1 a number.
inline constexpr TTexto CampoEstado{"estado de salida %1", "exit status %1"};
inline constexpr TTexto CampoSenal{"terminado por la señal %1", "ended by signal %1"};
inline constexpr TTexto CampoSinMensaje{"no ha dicho nada", "it said nothing"};
inline constexpr TTexto CampoCancelada{"Comprobación en 2-D cancelada", "2-D check cancelled"};
// Two quantities named together: %1 and %2.
inline constexpr TTexto CampoY{"%1 y %2", "%1 and %2"};

// The progress lines: %1 the order's place, %2 the orders, %3 the quantities (their records'
// Minusculas, joined by CampoY), %4 the step.
inline constexpr TTexto CampoAvance{"Combinación %1 de %2: %3, %4", "Combination %1 of %2: %3, %4"};
inline constexpr TTexto CampoMallado{"mallado", "meshing"};
inline constexpr TTexto CampoMallaGruesa{"malla gruesa", "coarse mesh"};
inline constexpr TTexto CampoMallaFina{"malla fina", "fine mesh"};

// The settings of a check as a sentence: %1 the shape (CampoPletina or CampoRedondo), %2 the
// clearance in mm.
inline constexpr TTexto CampoPletina{"pletina", "flat conductor"};
inline constexpr TTexto CampoRedondo{"hilo redondo", "round wire"};
inline constexpr TTexto CampoAjustes{"%1, holgura %2 mm", "%1, clearance %2 mm"};

// The batch tool's field check.
inline constexpr TTexto LoteUsoCampo{
    "\n"
    "Comprobación en 2-D (gmsh y GetDP):\n"
    "  --campo N         en lugar del CSV, resuelve en 2-D la combinación N del conjunto (el\n"
    "                    numero de su fila en el CSV) y escribe sus magnitudes en 1-D y en 2-D,\n"
    "                    la diferencia y el cambio al partir la malla\n"
    "  --campo optimas   lo mismo con cada combinación óptima (las de --pareto) y dice cuáles\n"
    "                    siguen siendo óptimas con los valores 2-D y a cuáles dominan\n"
    "  --forma F         forma de los conductores: pletina (por omisión) o redondo\n"
    "  --holgura MM      aire entre las capas y el núcleo, arriba y abajo, en mm (0.5)\n"
    "  --csv             la tabla en CSV (magnitud,unidad,valor_1d,valor_2d,diferencia_pct,\n"
    "                    cambio_malla_pct), con punto decimal\n"
    "Cada combinación se resuelve con un proceso por núcleo; Ctrl+C los detiene.\n",
    "\n"
    "2-D field check (gmsh and GetDP):\n"
    "  --campo N         instead of the CSV, solves combination N of the set (the numero of its\n"
    "                    row in the CSV) in 2-D and writes its quantities in 1-D and in 2-D,\n"
    "                    the difference and the change when the mesh is halved\n"
    "  --campo optimas   the same for every optimal combination (those of --pareto), and says\n"
    "                    which stay optimal with the 2-D values and which ones they dominate\n"
    "  --forma F         conductor shape: pletina (flat, the default) or redondo (round wire)\n"
    "  --holgura MM      air between the layers and the core, above and below, in mm (0.5)\n"
    "  --csv             the table as CSV (magnitud,unidad,valor_1d,valor_2d,diferencia_pct,\n"
    "                    cambio_malla_pct), with a decimal point\n"
    "The combinations are solved with one process per core; Ctrl+C stops them.\n"};
inline constexpr TTexto LoteFaltaCampo{"Falta el número de combinación de --campo, o \"optimas\"",
                                       "--campo needs a combination number, or \"optimas\""};
// %1 the value as typed.
inline constexpr TTexto LoteCampoMalEscrito{
    "--campo %1: debe ser un número de combinación o \"optimas\"",
    "--campo %1: it must be a combination number or \"optimas\""};
inline constexpr TTexto LoteFormaMalEscrita{"--forma %1: debe ser pletina o redondo",
                                            "--forma %1: it must be pletina or redondo"};
inline constexpr TTexto LoteHolguraMalEscrita{
    "--holgura %1: debe ser un número de milímetros mayor que 0",
    "--holgura %1: it must be a number of millimetres greater than 0"};
// %1 the option given without --campo.
inline constexpr TTexto LoteSoloConCampo{"%1 solo vale con --campo", "%1 needs --campo"};
// %1 the option that cannot go with --campo.
inline constexpr TTexto LoteCampoY{"--campo y %1 no pueden ir juntas",
                                   "--campo and %1 cannot be used together"};
// The head of an order's table: %1 its number in the set, %2 its layers, %3 the settings
// (CampoAjustes).
inline constexpr TTexto CampoCombinacion{"Combinación %1: %2 (%3)", "Combination %1: %2 (%3)"};
// An order whose check did not complete: %1 its number, %2 why.
inline constexpr TTexto LoteCampoSinTabla{"Combinación %1: %2", "Combination %1: %2"};
// What the 2-D values say of an optimal order: %1 numbers of the set, "3, 7".
inline constexpr TTexto LoteCampoSigueOptima{"Con los valores 2-D sigue siendo óptima",
                                             "With the 2-D values it stays optimal"};
inline constexpr TTexto LoteCampoDominada{"Con los valores 2-D la dominan: %1",
                                          "With the 2-D values it is dominated by: %1"};
inline constexpr TTexto LoteCampoDomina{"Con los valores 2-D domina a: %1",
                                        "With the 2-D values it dominates: %1"};
// The closing line of --campo optimas: %1 the orders still optimal, %2 those checked.
inline constexpr TTexto LoteCampoResumen{
    "Siguen siendo óptimas con los valores 2-D %1 de las %2 combinaciones comprobadas",
    "%1 of the %2 combinations checked stay optimal with the 2-D values"};
inline constexpr TTexto LoteCampoInterrumpido{
    "Comprobación en 2-D interrumpida; las combinaciones ya resueltas se han escrito",
    "2-D check interrupted; the combinations already solved have been written"};

// The heads of the table's columns.
inline constexpr TTexto CampoColMagnitud{"Magnitud", "Quantity"};
inline constexpr TTexto CampoColUnidad{"Unidad", "Unit"};
inline constexpr TTexto CampoColValor1D{"Valor 1-D", "1-D value"};
inline constexpr TTexto CampoColValor2D{"Valor 2-D", "2-D value"};
inline constexpr TTexto CampoColDiferencia{"Diferencia %", "Difference %"};
inline constexpr TTexto CampoColCambio{"Cambio de malla %", "Mesh change %"};

// Every text above but the arrays of texts listed above them, for the checks of the catalogue.
inline constexpr const TTexto* Catalogo[] = {
    &TituloError,
    &TituloAdvertencia,
    &TituloMutua,
    &TituloPropia,
    &TituloParasita,
    &TituloResistencia,
    &NombreMutua,
    &NombrePropia,
    &NombreParasita,
    &NombreResistencia,
    &MutuaMinusculas,
    &PropiaMinusculas,
    &ParasitaMinusculas,
    &ResistenciaMinusculas,
    &MenuMutua,
    &MenuPropia,
    &MenuParasita,
    &MenuResistencia,
    &CalculandoMutuas,
    &CalculandoPropias,
    &CalculandoParasitas,
    &CalculandoResistencias,
    &OrdenarPor,
    &CampoMinimo,
    &CampoMaximo,
    &CampoPorcentaje,
    &NoNumericos,
    &VueltasPrimario,
    &VueltasSecundario,
    &FrecuenciaPositiva,
    &TemperaturaCobre,
    &CampoAnchoVentana,
    &CampoEspesorCobre,
    &CampoEspesorAislante,
    &CampoPermisividadRelAislante,
    &CampoLongMediaEspira,
    &CampoAnchoColCentral,
    &CampoLongColCentral,
    &CampoVin,
    &CapaPrimarioNoCabe,
    &CapaSecundarioNoCabe,
    &UnaVuelta,
    &Vueltas,
    &AumenteAnchoOReduzca,
    &AumenteAncho,
    &SumaPrimarioCero,
    &SumaPrimarioGrande,
    &SumaSecundarioCero,
    &SumaSecundarioGrande,
    &PropiaRelacionCero,
    &PropiaVoutIgualVin,
    &PropiaSinLimite,
    &ParasitaAncho,
    &ParasitaColumna,
    &ResistenciaPrimarioCero,
    &ResistenciaSecundarioCero,
    &ResistenciaAncho,
    &ResistenciaFrecuencia,
    &ResistenciaFrecuenciaGrande,
    &ResistenciaTemperatura,
    &DemasiadasCombinaciones,
    &SinMemoriaCombinaciones,
    &FalloGeneracion,
    &FalloMutua,
    &FalloPropia,
    &FalloParasita,
    &FalloResistencia,
    &SinMemoriaOrden,
    &SinMemoriaReducido,
    &NoSeAbre,
    &NoSeGuarda,
    &NoSeGuardaNuevo,
    &NoSeCompleta,
    &PreguntaSobreescribir,
    &NoEsNumero,
    &NoCabe,
    &ArchivoNoValido,
    &ArchivoUtf16,
    &ArchivoSoloCr,
    &ArchivoLineas,
    &ArchivoUnaLinea,
    &ArchivoEnLinea,
    &LineaNoTexto,
    &LineaNoNumero,
    &LineaAlternaMalEscrita,
    &LineaAlternaIncompleta,
    &CampoAncho,
    &CampoCobre,
    &CampoAislante,
    &CampoEpsilon,
    &CampoEspira,
    &CampoAnchoColumna,
    &CampoLongColumna,
    &CampoVinNombre,
    &CampoVoutNombre,
    &CampoPmaxNombre,
    &CampoFrecuencia,
    &CampoTemperatura,
    &LineaLarga,
    &LineaCapasPrimario,
    &LineaCapasSecundario,
    &ZoomNoEntero,
    &ZoomNoValido,
    &ZoomDemasiadoGrande,
    &LineaCombinacion,
    &SpiceModelo,
    &SpiceModeloSinNombre,
    &SpiceCapas,
    &SpiceVueltas,
    &SpiceCampo,
    &SpiceMutua,
    &SpicePropia,
    &SpiceParasita,
    &SpiceNoCalculada,
    &SpiceAlterna,
    &SpiceContinua,
    &SpiceSinResistencia,
    &SpiceFuera,
    &SpiceTerminales,
    &SpiceSinRelacion,
    &SpiceSinSerie,
    &SpiceSinParasita,
    &SpiceSinPropia,
    &SpiceSinMutua,
    &ProgramaDescripcion,
    &ProgramaArgumento,
    &ProgramaDescripcionArgumento,
    &ProgramaDescripcionAyuda,
    &ProgramaDescripcionVersion,
    &ProgramaUso,
    &ProgramaOpciones,
    &ProgramaArgumentos,
    &ProgramaOpcionesQt,
    &ProgramaFaltaValor,
    &OpcionDesconocida,
    &SobraArgumento,
    &LoteUso,
    &LoteUsoFlujo,
    &LoteBobinados,
    &LoteSpiceYResumen,
    &LotePrimerasYResumen,
    &LotePrimerasYSpice,
    &LoteFaltaValor,
    &LoteNumeroFueraDeRango,
    &LoteNumeroMalEscrito,
    &LoteFaltaCombinacion,
    &LoteCombinacionMalEscrita,
    &LoteFaltaPrimeras,
    &LotePrimerasMalEscrita,
    &LoteFaltaCriterio,
    &LoteRangoMalEscrito,
    &LoteMediaMalEscrita,
    &LoteDosCriterios,
    &LoteCriterioMalEscrito,
    &LoteCriterioFueraDeRango,
    &LotePorcentaje,
    &LoteFaltaOrden,
    &LoteOrdenMalEscrito,
    &LoteOpcionRepetida,
    &LoteDosOrdenes,
    &LoteListaMalEscrita,
    &LoteO,
    &LoteLaMutua,
    &LoteLaPropia,
    &LoteLaParasita,
    &LoteLaResistencia,
    &LoteNoCalcula,
    &LoteSinValores,
    &LoteGeneracion,
    &LoteMutuas,
    &LotePropias,
    &LoteParasitas,
    &LoteResistencias,
    &LoteFueraDeRango,
    &LoteSinMemoriaTrabajo,
    &LoteFalloSistema,
    &LoteFueraDelConjunto,
    &LoteConjuntoVacio,
    &LoteNoSeEscribe,
    &LoteSinMemoria,
    &LoteErrorSistema,
    &LoteInterrumpido,
    &LoteSalidaIncompleta,
    &LoteSinMemoriaFlujo,
    &LoteMasDeUnDia,
    &AvanceCombinaciones,
    &AvancePasada,
    &DuracionDias,
    &DuracionUnDia,
    &DuracionHoras,
    &DuracionMinutos,
    &DuracionSegundos,
    &ResumenCombinaciones,
    &ResumenMinimo,
    &ResumenMaximo,
    &ResumenMedia,
    &ResumenContinua,
    &CampoHolgura,
    &CampoMargen,
    &CampoMargenAncho,
    &CampoFactorMalla,
    &CampoDatos,
    &CampoPletinaPrimario,
    &CampoPletinaSecundario,
    &CampoHiloPrimario,
    &CampoHiloSecundario,
    &CampoFaltaPrograma,
    &CampoCarpeta,
    &CampoNoArranca,
    &CampoFalloGmsh,
    &CampoFalloGetdp,
    &CampoSinResultado,
    &CampoEstado,
    &CampoSenal,
    &CampoSinMensaje,
    &CampoCancelada,
    &CampoY,
    &CampoAvance,
    &CampoMallado,
    &CampoMallaGruesa,
    &CampoMallaFina,
    &CampoColMagnitud,
    &CampoColUnidad,
    &CampoColValor1D,
    &CampoColValor2D,
    &CampoColDiferencia,
    &CampoColCambio,
    &CampoPletina,
    &CampoRedondo,
    &CampoAjustes,
    &LoteUsoCampo,
    &LoteFaltaCampo,
    &LoteCampoMalEscrito,
    &LoteFormaMalEscrita,
    &LoteHolguraMalEscrita,
    &LoteSoloConCampo,
    &LoteCampoY,
    &CampoCombinacion,
    &LoteCampoSinTabla,
    &LoteCampoSigueOptima,
    &LoteCampoDominada,
    &LoteCampoDomina,
    &LoteCampoResumen,
    &LoteCampoInterrumpido,
};

}  // namespace kavrel::mensajes
