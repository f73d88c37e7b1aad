#pragma once
// Which language class the timing keys write: one of the document's classes
// (sami/DocumentClasses.h), or every class at once. The choice belongs to the
// open document: a new or opened one starts on its first class, and when the
// document's classes are read again the choice stays on its class while the
// document still has it.
#include <string>
#include <vector>

#include "sami/DocumentClasses.h"

namespace cw {

class ClassChoice {
public:
    // The default document's one class, chosen.
    ClassChoice();

    // A new or opened document: its classes, the first chosen.
    void Reset(std::vector<DocumentClass> classes);
    // The same document's classes read again.
    void Update(std::vector<DocumentClass> classes);

    const std::vector<DocumentClass>& Classes() const { return classes_; }
    // One choice per class, in the document's order, then "every class" when
    // there are two or more.
    int ChoiceCount() const;
    int Chosen() const { return chosen_; }
    bool All() const { return static_cast<std::size_t>(chosen_) == classes_.size(); }
    bool IsAllChoice(int index) const { return index >= 0 && static_cast<std::size_t>(index) == classes_.size(); }
    // Out of range: nothing changes.
    void Choose(int index);
    // The next choice, the first after the last.
    void Next();

    // The names the timing keys write, in the document's order: the chosen
    // class's, or every class's.
    const std::vector<std::string>& Written() const { return written_; }
    // The one class the preview shows; empty for every class (the choice of
    // all, or a document of one class, whose preview stays as it was).
    std::string PreviewClass() const;

private:
    void Refresh();

    std::vector<DocumentClass> classes_;
    int chosen_ = 0;
    std::vector<std::string> written_;
};

}  // namespace cw
