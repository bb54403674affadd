// Books, scrolls and parchments: a document's text is written by its text
// script into the document text, then read in a document window.
#pragma once

#include <cstddef>
#include <cstdint>

// The text the book-text built-ins write: at most kDocumentTextSize - 1
// characters, filled anew before each document is opened.
constexpr size_t kDocumentTextSize = 4096;
extern char documentText[kDocumentTextSize];

// Appends what fits of a text; null appends nothing.
void appendDocumentText(const char* text);
// Fills the document text for a text script: a note for script 0, else
// what the script writes, after the version line for the credits' script.
void prepareDocumentText(int16_t textScript);
