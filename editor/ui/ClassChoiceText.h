#pragma once
// How the status bar and its menu name a choice of the class the timing keys
// write: "모든 언어", or the class with its language, "KRCC (한국어)".
#include <QString>

namespace cw {

class ClassChoice;

QString ClassChoiceText(const ClassChoice& choice, int index);
// The current choice.
QString ClassChoiceText(const ClassChoice& choice);

}  // namespace cw
