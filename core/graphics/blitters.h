// Row blitters: fill and copy runs of bytes, one row or rows whose starts
// lie a step apart (negative for images addressed bottom-up). Widths and row
// counts of 0 or less do nothing.
#pragma once

#include <cstdint>

void FillPixelRows(uint8_t* dest, int32_t step, int32_t width, int32_t rows, uint8_t colour);
void FillPixelRow(uint8_t* dest, int32_t width, uint8_t colour);
void CopyPixelRows(const uint8_t* src, int32_t srcStep, uint8_t* dest, int32_t destStep,
                   int32_t width, int32_t rows);
// Copies only the source bytes that are not 0.
void CopyPixelRowsTransparent(const uint8_t* src, int32_t srcStep, uint8_t* dest, int32_t destStep,
                              int32_t width, int32_t rows);
void CopyPixelRowTransparent(const uint8_t* src, uint8_t* dest, int32_t width);

// The rows of the other draw modes, shared by memory ports and screen pages.
// The screen is read at `from` and written at `to`, which differ where a card
// reads and writes through separate windows.
// Every byte XORed with the colour.
void XorPixelRow(const uint8_t* from, uint8_t* to, int32_t width, uint8_t colour);
// The colour where the source is not 0.
void ColourPixelRow(const uint8_t* src, uint8_t* dest, int32_t width, uint8_t colour);
// The colour XORed in where the source is not 0.
void XorColourPixelRow(const uint8_t* src, const uint8_t* from, uint8_t* to, int32_t width,
                       uint8_t colour);
