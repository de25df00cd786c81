#!/usr/bin/env python3
"""Draws the bitmaps the program ships: the four sort-button glyphs (15 x 15) and the three layer
pictures (46 x 14), as 16-colour Windows bitmaps, into this folder.

    python3 assets/genera_mapas.py
"""
import os
import struct

# The 16-colour palette of Windows (red, green, blue).
PALETA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NEGRO, VERDE, AZUL_MARINO, PLATA, GRIS, ROJO, BLANCO = 0, 2, 4, 7, 8, 9, 15


def escribe_bmp(nombre, pixeles):
    """Writes rows of palette indices (top row first) as a 4-bit bitmap."""
    alto = len(pixeles)
    ancho = len(pixeles[0])
    bytes_fila = ((ancho + 1) // 2 + 3) // 4 * 4
    datos = bytearray()
    for fila in reversed(pixeles):  # bitmaps are stored bottom-up
        empaquetada = bytearray()
        for x in range(0, ancho, 2):
            alto_nibble = fila[x]
            bajo_nibble = fila[x + 1] if x + 1 < ancho else 0
            empaquetada.append(alto_nibble << 4 | bajo_nibble)
        empaquetada.extend(b"\0" * (bytes_fila - len(empaquetada)))
        datos.extend(empaquetada)
    paleta = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETA)
    desplazamiento = 14 + 40 + len(paleta)
    cabecera = struct.pack("<2sIHHI", b"BM", desplazamiento + len(datos), 0, 0, desplazamiento)
    info = struct.pack("<IiiHHIIiiII", 40, ancho, alto, 1, 4, 0, len(datos), 2835, 2835, 16, 16)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre), "wb") as f:
        f.write(cabecera + info + paleta + datos)


def capa(relleno, diagonal=False):
    """A 46 x 14 layer picture: a black frame around a fill, optionally crossed from the
    lower-left to the upper-right corner."""
    ancho, alto = 46, 14
    p = [[relleno] * ancho for _ in range(alto)]
    for x in range(ancho):
        p[0][x] = p[alto - 1][x] = NEGRO
    for y in range(alto):
        p[y][0] = p[y][ancho - 1] = NEGRO
    if diagonal:
        for x in range(ancho):
            y = alto - 1 - round(x * (alto - 1) / (ancho - 1))
            p[y][x] = NEGRO
    return p


def flecha(arriba, color):
    """A 15 x 15 sort glyph on the button face: an arrow head over a stem, pointing up for
    ascending and down for descending, outlined in black when active."""
    n = 15
    p = [[PLATA] * n for _ in range(n)]
    # Head: rows 2..7 widening from the tip; stem: columns 6..8, rows 8..12.
    for i in range(6):
        y = 2 + i
        for x in range(7 - i, 8 + i):
            p[y][x] = color
    for y in range(8, 13):
        for x in range(6, 9):
            p[y][x] = color
    if color != GRIS:
        # A dark edge on the head's two slanted sides and the stem, for contrast.
        for i in range(6):
            p[2 + i][7 - i] = NEGRO
            p[2 + i][7 + i] = NEGRO
        for x in range(2, 13):
            p[7][x] = NEGRO if p[7][x] == color else p[7][x]
        for y in range(8, 13):
            p[y][6] = p[y][8] = NEGRO
        for x in range(6, 9):
            p[12][x] = NEGRO
    if not arriba:
        p = p[::-1]
    return p


if __name__ == "__main__":
    escribe_bmp("PRIMARIO.BMP", capa(VERDE))
    escribe_bmp("SECUNDARIO.BMP", capa(ROJO))
    escribe_bmp("INDEFINIDO.BMP", capa(GRIS, diagonal=True))
    escribe_bmp("ASCENACTIVO.BMP", flecha(True, AZUL_MARINO))
    escribe_bmp("ASCENINACTIVO.BMP", flecha(True, GRIS))
    escribe_bmp("DESCENACTIVO.BMP", flecha(False, AZUL_MARINO))
    escribe_bmp("DESCENINACTIVO.BMP", flecha(False, GRIS))
