#pragma once
// Marks a text for the translation file without translating it where it is
// written: the text stays itself, and lupdate, told of the name, files it
// under the context. Whoever shows it translates it in that context.
#define CW_TR_NOOP(context, text) text
